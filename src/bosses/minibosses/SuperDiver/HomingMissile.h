#pragma once

#include "arena/HeatSeekingMissile.h"

// The SuperDiver's homing missile. Unlike the player's, it is done the moment it leaves the screen,
// even while it still chases the ship, so missiles that miss are recycled at once.
class HomingMissile : public HeatSeekingMissile {
public:
    void OnBecameInvisible() override;
};
