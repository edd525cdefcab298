#pragma once

#include <array>

// One row of enemy behaviour multipliers of the balance asset, looked up by behaviour difficulty.
class MobBehaviorDifficult {
public:
    float difficulty = 1;
    float initialSpeed = 1;
    float acceleration = 1;
    float diveMaxNumber = 1;
    float diveCoolDown = 1;
    float diveTurnRate = 1;
    float bulletSpeed = 1;
    float bulletMaxNumber = 1;
    float bulletCoolDown = 1;
    float formationSpeed = 1; // factor on the slot path speeds of the wave
    float stalkCoolDown = 1;
    float stalkAccel = 1;
    float fastAsteroidSpeed = 1;

    // The twelve multipliers, in declaration order, with their names in the balance asset.
    static const std::array<float MobBehaviorDifficult::*, 12>& Multipliers();
    static const std::array<const char*, 12>& MultiplierNames();

    MobBehaviorDifficult() = default;
    // A new row with the twelve multipliers of diff; its difficulty stays 1.
    static MobBehaviorDifficult From(const MobBehaviorDifficult& diff);

    // Fills the multipliers from two rows by this row's difficulty: exactly one of them when the
    // difficulty equals theirs, else linear between them (and beyond, unclamped).
    void CalculateDifficult(const MobBehaviorDifficult& lower, const MobBehaviorDifficult& higher,
                            int mobCount);
};
