#pragma once

// The behaviour preset of a wave, stored as its number in the level table. What each preset does is
// the wave behaviours' business.
enum class BehaviorScript {
    MixedBalance = 0,
    MixedDiveFocus = 1,
    MixedShootFocus = 2,
    ShootOnlyStraight = 3,
    ShootOnlyAim = 4,
    DiveOnlyStraight = 5,
    DiveOnlyHoming = 6,
    StalkWave = 7,
    FreeWave = 8,
    AsteroidWave = 9,
    BossWave = 10,
    StaticWave = 11,
    FastAsteroidWave = 12,
    FloatingWave = 13,
    MixedBalanceWeak = 14,
    AimedShotOnlyWeak = 15,
};
