#pragma once

#include "arena/HeatSeekingMissile.h"

// The Roach's homing rocket: a missile that is done as soon as it leaves the screen, homing or not.
class RoachRocket : public HeatSeekingMissile {
public:
    void OnBecameInvisible() override;
};
