/*
 * Makes a fresh toast for each message and hands text and duration to its controller, whose Update
 * calls Close when the time runs out.
 */
#include "core/ui/CreateToastMessage.h"

#include "core/ui/ToastMessageController.h"

#include "engine/object/GameObject.h"

using namespace engine;

void CreateToastMessage::ShowMessage(const std::string& message, float dTime) {
    GameObject* toast = OpenUnderUICanvas(kTemplate);
    if (!toast)
        return;
    if (auto* controller = toast->GetComponent<ToastMessageController>())
        controller->ShowMessage(message, dTime);
}

void CreateToastMessage::Close() {
    CloseFaded();
}
