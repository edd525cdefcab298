#pragma once

#include "bosses/BossBullet.h"

#include "engine/loop/Routine.h"

// The ring of the Golem's roar, moved by the shot that fired it: once in view it grows for half a
// second, hurting only while it grows, then fades in a blink and is gone.
class GolemShockWave : public BossBullet {
public:
    bool isScaleMoved = true;
    bool isRandomScale = false;

    // The ring's growth: from kStartScale to kFullScale in kGrowTime, then on to kFadeScale at the
    // same pace five times over while it fades.
    static constexpr float kStartScale = 0.3f;
    static constexpr float kFullScale = 1.55f;
    static constexpr float kFadeScale = 1.8f;
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kFadeTime =
        (kFadeScale - kFullScale) / ((kFullScale - kStartScale) / kGrowTime / 0.2f);

    void Start() override;
    void OnBecameVisible() override;
    void SetRandomScale();
    void StartScaler();
    engine::Routine DoActionSoundWave();
};
