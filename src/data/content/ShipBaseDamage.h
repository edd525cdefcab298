#pragma once

#include "data/content/ContentJson.h"

// Base weapon values of a ship at one evolve stage. Damages are per shot at level 1; attack speeds
// are seconds between shots. A value: copied on every read.
struct ShipBaseDamage {
    float cannonBaseDamage = 0;
    float turretBaseDamage = 0;
    float subTurretBaseDamage = 0;
    float cannonAttackSpeed = 0;
    float turretAttackSpeed = 0;
    float subTurretAttackSpeed = 0;

    ShipBaseDamage() = default;
    explicit ShipBaseDamage(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
