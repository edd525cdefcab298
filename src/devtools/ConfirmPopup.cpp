/*
 * Keeps the caller's action from Show until OK is pressed, then runs it before hiding, so the
 * popup is still up during the action.
 */
#include "devtools/ConfirmPopup.h"

#include "engine/gui/Text.h"

void ConfirmPopup::Show(const std::string& titleText, const std::string& messageText, bool overlay,
                        std::function<void()> callback) {
    OnOKClickCallback = std::move(callback);
    if (title)
        title->setText(titleText);
    if (message)
        message->setText(messageText);
    BasePopup::Show({}, overlay, {});
}

void ConfirmPopup::OnOKClick() {
    if (OnOKClickCallback)
        OnOKClickCallback();
    Hide();
}
