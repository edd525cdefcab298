/*
 * Ties a banner's CanvasGroup to its life: fade in on enable, fade out on the clip's PlayWaveOut
 * event, with the object switched off once that fade completes.
 */
#include "ui/effects/BannerFade.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void BannerFade::Awake() {
    OnAnimationEvent("PlayWaveOut", [this](const AnimationEvent&) {
        if (auto* group = GetComponent<CanvasGroup>()) {
            GameObject* banner = gameObject();
            Tweens::Fade(group, 0, kFadeSeconds).OnComplete([banner] { banner->SetActive(false); });
        }
    });
}

void BannerFade::OnEnable() {
    if (auto* group = GetComponent<CanvasGroup>()) {
        // Zeroed first, so the fade starts from clear wherever the last one stopped.
        group->alpha = 0;
        Tweens::Fade(group, 1, kFadeSeconds);
    }
}

void BannerFade::OnDisable() {
    // Shown again before it went: the new showing starts from nothing left over.
    Tweens::Kill(GetComponent<CanvasGroup>());
}
