/*
 * Fills in and fades in a question, keeping the callback until a button calls Answer.
 */
#include "core/ui/QuestionPopup.h"

#include "core/ui/UIFader.h"

#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

void QuestionPopup::Show(const std::string& titleText, const std::string& messageText, bool overlay,
                         std::function<void(bool)> callback) {
    OnButtonClickCallback = std::move(callback);
    if (title)
        title->setText(titleText);
    if (message)
        message->setText(messageText);
    // An overlay question comes in front of whatever else is showing.
    if (overlay)
        transform()->SetAsLastSibling();
    // The fader is added when the object has none, and later shows reuse it.
    auto* fader = GetComponent<UIFader>();
    if (!fader)
        fader = gameObject()->AddComponent<UIFader>();
    fader->FadeIn();
}

void QuestionPopup::Answer(bool yes) {
    // The callback runs while the popup is still active, and it stays stored until the next Show
    // replaces it.
    if (OnButtonClickCallback)
        OnButtonClickCallback(yes);
    gameObject()->SetActive(false);
}
