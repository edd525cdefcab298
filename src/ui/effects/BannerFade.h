#pragma once

#include "engine/object/Component.h"
#include "engine/render/Animator.h"

// The look of an announcement banner: it fades in each time it is switched on and, when its clip
// sends the text out, fades away and switches itself off, so that no announcement stays over the play.
class BannerFade : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr float kFadeSeconds = 0.25f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
