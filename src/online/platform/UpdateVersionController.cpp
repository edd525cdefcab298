/*
 * Shows and hides the update prompt and keeps the action to run when it closes.
 */
#include "online/platform/UpdateVersionController.h"

#include "online/platform/StorePage.h"

#include "engine/object/GameObject.h"

void UpdateVersionController::Show(std::function<void()> action) {
    gameObject()->SetActive(true);
    closeAction = std::move(action);
}

void UpdateVersionController::PlayClick() {
    if (SoundManager* sound = SoundManager::Instance(); sound && buttonClickSound)
        sound->PlaySound(buttonClickSound, 1, 1);
}

void UpdateVersionController::CloseButton() {
    PlayClick();
    // Hidden before the action runs, so an action that shows the prompt again is not undone. The
    // action stays stored until the next Show replaces it.
    gameObject()->SetActive(false);
    if (closeAction)
        closeAction();
}

void UpdateVersionController::UpdateButton() {
    PlayClick();
    StorePage::Open();
}
