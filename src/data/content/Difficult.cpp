/*
 * Makes difficulty rows out of others, by copying the blended fields or by interpolating them on
 * difficulty.
 */
#include "data/content/Difficult.h"

#include "core/Static.h"

Difficult Difficult::From(const Difficult& diff) {
    // level and mobNumber are not copied and keep their default of 1.
    Difficult row;
    row.difficulty = diff.difficulty;
    row.mobHP = diff.mobHP;
    row.mobType = diff.mobType;
    row.mobBehavior = diff.mobBehavior;
    return row;
}

void Difficult::CalculateDifficult(const Difficult& lower, const Difficult& higher, int) {
    // An exact match copies the row's factors unchanged, without the blend's arithmetic. If both
    // rows match, lower wins.
    const Difficult* exact = difficulty == lower.difficulty    ? &lower
                             : difficulty == higher.difficulty ? &higher
                                                               : nullptr;
    if (exact) {
        difficulty = exact->difficulty;
        mobHP = exact->mobHP;
        mobType = exact->mobType;
        mobBehavior = exact->mobBehavior;
        return;
    }
    // difficulty is the blend's input, so it must stay untouched until all three factors are done.
    auto blend = [&](float Difficult::*field) {
        return Static::DifficultStatCalculate(difficulty, lower.difficulty, higher.difficulty, lower.*field,
                                              higher.*field);
    };
    mobHP = blend(&Difficult::mobHP);
    mobType = blend(&Difficult::mobType);
    mobBehavior = blend(&Difficult::mobBehavior);
    if (mobType < 1)
        mobType = 1;
}
