#pragma once

#include "ShipScene.h"

#include <string>

class BaseShip;

// The ship scene with any ship type flown in: guns live, the ship invulnerable.
class ShipTypeScene : public ShipScene {
protected:
    // Sets the ship of that record up at level 1 and plays its entry to the end; held guns do not
    // fire until a test gives them a cool-down and an interval.
    void FlyInShip(const std::string& shipId, int evolve, bool holdGuns = false);
    static void HoldGuns(BaseShip& type);
    static constexpr float kHeld = 1e9f;
    // Active player shots and special-weapon objects outside the rig.
    static int ShotsInPlay();
};
