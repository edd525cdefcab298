#include "core/ui/LoadingAnimation.h"

#include "engine/gui/Image.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"

using namespace engine;

void LoadingAnimation::SetProgress(float progress) {
    if (progressFill)
        progressFill->setFillAmount(progress);
}

void LoadingAnimation::Update() {
    // Real time: loading carries on whatever the game clock does.
    if (playing_ && spinner)
        spinner->Rotate(degreesPerSecond * Time::unscaledDeltaTime());
}
