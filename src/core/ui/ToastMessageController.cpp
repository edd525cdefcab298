/*
 * Sizes the toast to its message, then counts down in Update and closes through
 * CreateToastMessage, which owns the object.
 */
#include "core/ui/ToastMessageController.h"

#include "core/ui/CreateToastMessage.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <algorithm>

using namespace engine;

void ToastMessageController::ShowMessage(const std::string& message, float dTime) {
    if (content)
        content->setText(message);
    // The text is set first because its preferred size is read here: 300 by 40 gives a background
    // of 520 by 160, while a width above 500 is capped, giving 720.
    if (bg && content)
        if (auto* rect = dynamic_cast<RectTransform*>(bg->transform()))
            rect->setSizeDelta({std::min(content->preferredWidth(), kTextWidth) + kPadding.x,
                                content->preferredHeight() + kPadding.y});
    countTime = dTime;
}

void ToastMessageController::Update() {
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) {
        CreateToastMessage::Instance().Close();
        return;
    }
    // Zero or less means no countdown runs, so a toast shown with 0 waits for the back key.
    if (countTime <= 0)
        return;
    countTime -= Time::deltaTime();
    if (countTime <= 0)
        CreateToastMessage::Instance().Close();
}
