/*
 * Drives a canvas group's alpha with a routine that steps from one value to another; FadeIn and
 * FadeOut first stop a running fade, so two never write alpha in turn.
 */
#include "core/ui/UIFader.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <algorithm>

using namespace engine;

CanvasGroup* UIFader::Group() {
    auto* group = GetComponent<CanvasGroup>();
    return group ? group : gameObject()->AddComponent<CanvasGroup>();
}

void UIFader::FadeIn() {
    Group()->alpha = 0;
    gameObject()->SetActive(true);
    StopAllRoutines();
    StartRoutine(Fade(0, 1, kFadeInSeconds, false));
}

void UIFader::FadeOut() {
    if (!gameObject()->activeInHierarchy())
        return;
    StopAllRoutines();
    // Starting from the current alpha avoids a jump: a fade-in interrupted at 0.5 goes from 0.5 to
    // 0.
    StartRoutine(Fade(Group()->alpha, 0, kFadeOutSeconds, false));
}

Routine UIFader::Fade(float from, float to, float duration, bool destroyAtEnd) {
    double start = Time::timeAsDouble();
    CanvasGroup* group = Group();
    while (true) {
        co_await WaitForFixedUpdate();
        float t = static_cast<float>((Time::timeAsDouble() - start) / duration);
        // The last step can overshoot, say t = 1.3; the cap still ends alpha exactly on the
        // target.
        group->alpha = from + (to - from) * std::min(t, 1.f);
        if (t >= 1)
            break;
    }
    if (destroyAtEnd)
        Destroy(gameObject());
}
