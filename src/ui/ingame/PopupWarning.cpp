#include "ui/ingame/PopupWarning.h"

#include "engine/object/GameObject.h"

void PopupWarning::OnEnable() {
    StartRoutine(HidePopup());
}

void PopupWarning::Show() {
    // A banner already showing keeps its period; the routine starts with each activation.
    gameObject()->SetActive(true);
}

engine::Routine PopupWarning::HidePopup() {
    co_await engine::WaitForSeconds(timeShow);
    gameObject()->SetActive(false);
}
