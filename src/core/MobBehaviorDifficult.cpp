/*
 * Treats the enemy multipliers as a list of member pointers, so that copying a row and deriving
 * one from two others loop over the same twelve fields. The difficulty stays outside that list: it
 * decides how CalculateDifficult fills the row, so it must be set before that call.
 */
#include "core/MobBehaviorDifficult.h"

#include "core/Static.h"

const std::array<float MobBehaviorDifficult::*, 12>& MobBehaviorDifficult::Multipliers() {
    static const std::array<float MobBehaviorDifficult::*, 12> fields{
        &MobBehaviorDifficult::initialSpeed,    &MobBehaviorDifficult::acceleration,
        &MobBehaviorDifficult::diveMaxNumber,   &MobBehaviorDifficult::diveCoolDown,
        &MobBehaviorDifficult::diveTurnRate,    &MobBehaviorDifficult::bulletSpeed,
        &MobBehaviorDifficult::bulletMaxNumber, &MobBehaviorDifficult::bulletCoolDown,
        &MobBehaviorDifficult::formationSpeed,  &MobBehaviorDifficult::stalkCoolDown,
        &MobBehaviorDifficult::stalkAccel,      &MobBehaviorDifficult::fastAsteroidSpeed};
    return fields;
}

// The name at index i belongs to the field at index i of Multipliers(), so a change to one array
// needs the same change, in the same place, in the other.
const std::array<const char*, 12>& MobBehaviorDifficult::MultiplierNames() {
    static const std::array<const char*, 12> names{"initialSpeed",    "acceleration",   "diveMaxNumber",
                                                   "diveCoolDown",    "diveTurnRate",   "bulletSpeed",
                                                   "bulletMaxNumber", "bulletCoolDown", "formationSpeed",
                                                   "stalkCoolDown",   "stalkAccel",     "fastAsteroidSpeed"};
    return names;
}

// From a diff with difficulty 3 and bulletSpeed 2 comes a row with difficulty 1 and bulletSpeed 2.
MobBehaviorDifficult MobBehaviorDifficult::From(const MobBehaviorDifficult& diff) {
    MobBehaviorDifficult row;
    for (auto field : Multipliers())
        row.*field = diff.*field;
    return row;
}

void MobBehaviorDifficult::CalculateDifficult(const MobBehaviorDifficult& lower,
                                              const MobBehaviorDifficult& higher, int) {
    // Compared exactly, lower first: with rows at 2 and 4, a difficulty of 4 copies higher's
    // values without any rounding, while 3 goes on to the calculation below.
    const MobBehaviorDifficult* exact = difficulty == lower.difficulty    ? &lower
                                        : difficulty == higher.difficulty ? &higher
                                                                          : nullptr;
    if (exact) {
        difficulty = exact->difficulty;
        for (auto field : Multipliers())
            this->*field = exact->*field;
        return;
    }
    for (auto field : Multipliers())
        this->*field = Static::DifficultStatCalculate(difficulty, lower.difficulty, higher.difficulty,
                                                      lower.*field, higher.*field);
}
