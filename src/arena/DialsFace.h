#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The cool-down dials of the ship's timed power-ups (magnet, overload, shield) as the ship drives
// them. The display's row of dials implements it and registers itself as the current one.
class DialsFace : public engine::Component {
public:
    // The dials of the current scene, or null where there are none.
    static DialsFace* Current() { return current.get(); }

    // With reset false the dial shows and starts from the full time; with reset true only the time
    // left changes.
    virtual void MagnetCoolDown(float time, bool reset) = 0;
    virtual void OverLoadCoolDown(float time, bool reset) = 0;
    virtual void ShieldCoolDown(float time, bool reset) = 0;
    virtual void CancelMagnetCoolDown() = 0;
    virtual void CancelOverloadCoolDown() = 0;

protected:
    static inline engine::Ref<DialsFace> current;
};
