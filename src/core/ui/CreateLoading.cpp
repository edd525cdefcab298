/*
 * Opens the overlay through the inherited slots and gives its controller the time-out; a negative
 * one leaves the controller's countdown as the template made it.
 */
#include "core/ui/CreateLoading.h"

#include "core/ui/LoadingInGameController.h"

#include "engine/object/GameObject.h"

using namespace engine;

void CreateLoading::Open(float timeOut) {
    GameObject* overlay = OpenUnderUICanvas(kTemplate);
    if (!overlay || timeOut < 0)
        return;
    if (auto* controller = overlay->GetComponent<LoadingInGameController>())
        controller->SetTimeOut(timeOut);
}

void CreateLoading::Close() {
    CloseFaded();
}
