/*
 * Runs a repeating cycle in Update, told apart by isAuto and two timers: a wait, a rise of
 * contentView's top edge, a second wait, then ResetAutoMove, which starts DelayAction to rewind
 * the block between a fade out and a fade in. CloseButton, also reached by the back key, ends it.
 */
#include "ui/screens/CreditsController.h"

#include "core/OutGameSound.h"
#include "core/ui/UIFader.h"
#include "shell/widgets/BackKey.h"

#include "engine/gui/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
RectTransform* RectOf(GameObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
}
} // namespace

void CreditsController::Start() {
    ResetAutoMove(true);
}

// With false only the flag and the timers are cleared, so after 2.5 seconds Update goes on rising
// from the present position.
void CreditsController::ResetAutoMove(bool resetPosStart) {
    isAuto = false;
    countTimeStart = 0;
    countTimeEnd = 0;
    if (!resetPosStart || !contentView)
        return;
    if (contentView->activeInHierarchy())
        if (auto* fader = contentView->GetComponent<UIFader>())
            fader->FadeOut();
    StartRoutine(DelayAction());
}

Routine CreditsController::DelayAction() {
    // Update's 2.5 second wait is already running, so this 0.5 second delay is over before the
    // rise begins.
    co_await WaitForSeconds(kRewindDelay);
    if (RectTransform* rect = RectOf(contentView.get()))
        rect->setOffsetMax({kOffsetX, kStartY});
    if (contentView)
        if (auto* fader = contentView->GetComponent<UIFader>())
            fader->FadeIn();
}

void CreditsController::Update() {
    float dt = Time::deltaTime();
    RectTransform* rect = RectOf(contentView.get());
    if (!isAuto) {
        countTimeStart += dt;
        if (countTimeStart > kWaitSeconds) {
            isAuto = true;
            countTimeStart = 0;
        }
    } else if (rect && rect->offsetMax().y <= kEndY) {
        // From 280 to 1590 at 50 a second takes about 26 seconds.
        rect->setOffsetMax({kOffsetX, rect->offsetMax().y + kRiseSpeed * dt});
    } else {
        countTimeEnd += dt;
        if (countTimeEnd > kWaitSeconds)
            ResetAutoMove(true);
    }
    if (BackKey::Down())
        CloseButton();
}

void CreditsController::CloseButton() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    if (auto* fader = GetComponent<UIFader>())
        fader->FadeOut();
    else
        Destroy(gameObject());
}
