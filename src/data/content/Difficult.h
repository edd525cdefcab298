#pragma once

// One difficulty row of the balance asset: the difficulty at a campaign level and the enemy factors
// that go with it. Rows in between are blended.
class Difficult {
public:
    int level = 1;
    float difficulty = 1;
    float mobHP = 1;        // factor on the enemies' base hit points
    float mobType = 1;      // strength target: the wave evolves enemies until its points reach this factor
    float mobBehavior = 10; // behaviour difficulty, selecting the MobBehaviorDifficult multipliers
    int mobNumber = 1;

    Difficult() = default;
    // A new row with the difficulty and the three factors of diff.
    static Difficult From(const Difficult& diff);

    // Fills this row from two rows by its own difficulty: exactly one of them when the difficulty
    // equals theirs, else linear between them (and beyond, unclamped). A mobType below 1 becomes 1.
    void CalculateDifficult(const Difficult& lower, const Difficult& higher, int mobCount);
};
