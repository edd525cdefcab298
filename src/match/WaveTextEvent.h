#pragma once

#include "engine/object/Component.h"
#include "engine/render/Animator.h"

#include <memory>

// On the animated wave and warning banners of the in-game screen: their clips' events play the
// banner's in and out sounds and switch the boss-warning loop.
class WaveTextEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override;

    void PlayWaveIn();
    void PlayWaveOut();
    void WarningOn();
    void WarningOff();

    // The banners' state machine: "WaveIn" (in, then out) and "Warning" (in, warning on, warning
    // off, out), entered by the triggers of the same names; each clip raises its events at set times
    // and goes back to the idle state at its end.
    static std::shared_ptr<const engine::AnimatorController> BannerAnimator();
};
