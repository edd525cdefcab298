#pragma once

#include "support/ThreatField.h"

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

// A test pilot that flies the player's ship the way a player does: through pointer input, never by
// moving the ship itself. Each frame it drags the ship towards a low line under the nearest enemy on
// screen, weaving a little (the guns fire by themselves); in ram mode it flies into that enemy instead. Put
// it in a level scene with Fly(); it lives as long as the scene. In dodge mode it hunts too, but reads
// the enemy shots, bodies and beams (warning lines included) as a player does, keeps the ship out of
// their way over the next 0.8 s, and flies to the coins and pick-ups that fall.
class ScriptedPilot : public engine::Component {
public:
    enum class Mode { Hunt, Ram, StandStill, Dodge };

    static ScriptedPilot* Fly(Mode mode = Mode::Hunt);

    Mode mode = Mode::Hunt;
    float lowLine = -4.2f; // world height of the hunting line
    // Half the width of the side-to-side weave while hunting: a player does not sit still under a
    // target, so shots aimed at the ship (some of which stop bullets) leave the guns' column.
    float weave = 0.6f;
    int presses = 0; // how often it had to put its finger down (after a death, a pause...)

    void Update() override;

private:
    engine::Vector2 Aim() const;
    // Where the dodging pilot heads: the nearest falling pick-up, else the hunting aim.
    engine::Vector2 Goal(engine::Vector2 ship) const;
    // Where to head now: the goal when the way there is clear, else the best of a fan of ways out
    // around the ship (each judged over the next moments against what the threats will do), weighed
    // against how far each leaves the ship from the goal and from the open middle of the screen.
    engine::Vector2 Dodge(engine::Vector2 ship);
    bool fingerDown_ = false;
    engine::Vector2 aim_; // where the finger was sent last
    ThreatField threats_;
};
