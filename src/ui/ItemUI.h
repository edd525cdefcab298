#pragma once

#include "arena/DialsFace.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Transform;
} // namespace engine

// The HUD's row of cool-down dials of the timed power-ups (magnet, overload, shield): each a filled
// image that empties as the time runs out and hides at zero. The dial started or retimed last moves to
// the front of the row.
class ItemUI : public DialsFace {
public:
    struct Dial {
        engine::Ref<engine::Transform> coolDown;
        engine::Ref<engine::Image> image;
        float time = 0;
        engine::RoutineHandle routine;
    };

    static ItemUI* Instance() { return static_cast<ItemUI*>(current.get()); }

    Dial magnet, overLoad, shield;

    void Awake() override;
    void OnDestroy() override;

    // With reset false the dial shows and a routine starts that holds the full time; with reset true
    // only the time left changes, so the fill jumps to time / full time.
    void MagnetCoolDown(float time, bool reset) override;
    void OverLoadCoolDown(float time, bool reset) override;
    void ShieldCoolDown(float time, bool reset) override;
    void CancelMagnetCoolDown() override;
    void CancelOverloadCoolDown() override;

private:
    void Start(Dial& dial, float time, bool reset, bool scaledByMatch);
    static void Cancel(Dial& dial);
    engine::Routine CoolDown(Dial& dial, bool scaledByMatch);
};
