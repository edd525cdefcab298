/*
 * Plays the flash from one value, elapsed_: Restart sets it to zero, Stop to the full length, and
 * Update draws whatever it says.
 */
#include "core/ui/TouchEffect.h"

#include "engine/gui/Image.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

using namespace engine;

void TouchEffect::Restart() {
    elapsed_ = 0;
}
void TouchEffect::Stop() {
    elapsed_ = kSeconds;
}

void TouchEffect::Update() {
    auto* image = GetComponent<Image>();
    if (!image)
        return;
    if (!isPlaying()) {
        image->setAlpha(0);
        return;
    }
    // Unscaled: the effect answers touches while the game is paused too.
    elapsed_ += Time::unscaledDeltaTime();
    // Halfway, t is 0.5, giving scale 0.8 and alpha 0.5. The last step can pass 1, and the next
    // Update then sets alpha to 0.
    float t = elapsed_ / kSeconds;
    transform()->setLocalScale({0.4f + 0.8f * t, 0.4f + 0.8f * t, 1});
    image->setAlpha(1 - t);
}
