#pragma once

#include <cstddef>

// The enemy behaviours that waves assign, stored as numbers in the enemy and level tables.
enum class BehaviorType {
    Dive = 0,
    Stalk = 1,
    Shoot = 2,
    Retreat = 3,
    SDive = 4,
    ODive = 5,
    FreeShooting = 6,
    MassDive = 7,
    AimShooting = 8,
    TrainDive = 9,
    StickDive = 10,
    DragonFlyDive = 11,
};
inline constexpr size_t kBehaviorTypeCount = static_cast<size_t>(BehaviorType::DragonFlyDive) + 1;
