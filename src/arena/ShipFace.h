#pragma once

#include "engine/object/Component.h"

// The player ship as enemies, bosses and their shots see it: a hit, a slow-down, and the ship held
// still while a last boss dies. The ship rig implements it; the match hands it out, and whatever
// touches the ship finds it there.
class ShipFace : public engine::Component {
public:
    virtual void ShipGetHit() = 0;
    virtual void SetSlow(float value) = 0;
    virtual float SlowModifier() const = 0;
    virtual void ShipStopShooting() = 0;
    virtual void DisableAllHitBox() = 0;

    // While set, a hit does nothing: the ship starts so, and loses it once it has flown in or its
    // revive shield is gone.
    bool invulnerable = true;
};
