/*
 * Turns pointer events into calls on the credits controller; leaving the area closes the credits
 * unless a drag happened since the pointer last entered.
 */
#include "ui/screens/ScrollViewCreditsEvent.h"

#include "ui/screens/CreditsController.h"

#include "engine/io/Log.h"

using namespace engine;

void ScrollViewCreditsEvent::Pause() {
    if (creditsController)
        creditsController->ResetAutoMove(false);
}

void ScrollViewCreditsEvent::OnBeginDrag(PointerEventData&) {
    Pause();
}

void ScrollViewCreditsEvent::OnDrag(PointerEventData&) {
    Pause();
    isDrag = true;
}

void ScrollViewCreditsEvent::OnEndDrag(PointerEventData&) {
    Pause();
}

// Entering starts a fresh visit, so a drag from an earlier one no longer blocks the close.
void ScrollViewCreditsEvent::OnPointerEnter(PointerEventData&) {
    isDrag = false;
    Pause();
}

void ScrollViewCreditsEvent::OnPointerExit(PointerEventData&) {
    if (isDrag) {
        Log::Info("__________________IS Drag");
        return;
    }
    if (creditsController)
        creditsController->CloseButton();
}
