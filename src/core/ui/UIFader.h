#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

namespace engine {
class CanvasGroup;
}

// Fades a panel's canvas group in and out. The fade counts game time on fixed steps, so it waits
// while the game is paused.
class UIFader : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.1f;

    // Alpha 0, object active, then up to 1.
    void FadeIn();
    // Down to 0; the object stays active.
    virtual void FadeOut();

protected:
    engine::CanvasGroup* Group();
    engine::Routine Fade(float from, float to, float duration, bool destroyAtEnd);
};
