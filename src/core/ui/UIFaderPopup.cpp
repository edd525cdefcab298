/*
 * Destroys an inactive popup at once; an active one is destroyed by the fade when it ends.
 */
#include "core/ui/UIFaderPopup.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/object/GameObject.h"

using namespace engine;

void UIFaderPopup::FadeOut() {
    if (!gameObject()->activeInHierarchy()) {
        Destroy(gameObject());
        return;
    }
    StopAllRoutines();
    StartRoutine(Fade(Group()->alpha, 0, kFadeOutSeconds, true));
}
