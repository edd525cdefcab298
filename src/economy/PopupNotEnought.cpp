/*
 * Fills the shortage popup and carries out its button presses. The setters store an action for
 * each button, and the three click handlers all go through Press, which runs the stored one.
 * ShowShortage does the usual sequence in one call. It sets neither the title nor the side
 * buttons, so a caller wanting those uses the popup it returns.
 */
#include "economy/PopupNotEnought.h"

#include "core/UILocalization.h"
#include "shell/widgets/BackKey.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

void PopupNotEnought::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        gameObject()->SetActive(false);
}

void PopupNotEnought::SetTextHeader(const std::string& text) {
    if (txt_title)
        txt_title->setText(text);
}

void PopupNotEnought::SetTextContent(const std::string& key) {
    if (txt_content)
        txt_content->setText(UILocalization::Instance()->GetLocalizedValue(key, txt_content.get()));
}

// slot is the member that the matching click handler later passes to Press. The button is made
// visible even when the action is empty.
void PopupNotEnought::SetAction(Button* button, Action& slot, Action action) {
    slot = std::move(action);
    if (button)
        button->gameObject()->SetActive(true);
}

void PopupNotEnought::SetActionCenterButton(Action action) {
    SetAction(btnCenter.get(), actCenterBtn, std::move(action));
}
void PopupNotEnought::SetActionLeftButton(Action action) {
    SetAction(btnLeft.get(), actLeftBtn, std::move(action));
}
void PopupNotEnought::SetActionRightButton(Action action) {
    SetAction(btnRight.get(), actRightBtn, std::move(action));
}

// Only the first child is searched for a Text. A button with no children, or whose first child has
// none, keeps its label as it is.
void PopupNotEnought::SetLabel(Button* button, const std::string& key) {
    if (!button || button->transform()->childCount() == 0)
        return;
    if (auto* label = button->transform()->GetChild(0)->gameObject()->GetComponent<Text>())
        label->setText(UILocalization::Instance()->GetLocalizedValue(key, label));
}

void PopupNotEnought::SetTextCenterButton(const std::string& key) {
    SetLabel(btnCenter.get(), key);
}
void PopupNotEnought::SetTextLeftButton(const std::string& key) {
    SetLabel(btnLeft.get(), key);
}
void PopupNotEnought::SetTextRightButton(const std::string& key) {
    SetLabel(btnRight.get(), key);
}

void PopupNotEnought::Press(const Action& action) {
    // A button with no action leaves the popup open, since the removal below is not reached.
    if (!action)
        return;
    // The action may open another screen or this popup again: it runs on a copy, after the removal.
    Action run = action;
    // action refers to a member of the popup being removed, so from here on only the local copy is
    // used. Press is static and needs no other member.
    if (LayerManager* manager = LayerManager::instance())
        manager->RemoveLayer<PopupNotEnought>();
    run();
}

void PopupNotEnought::Switch_Center_OnClick() {
    Press(actCenterBtn);
}
void PopupNotEnought::Switch_Left_OnClick() {
    Press(actLeftBtn);
}
void PopupNotEnought::Switch_Right_OnClick() {
    Press(actRightBtn);
}

// Returns null when no popup could be created. The action is then dropped without being run, so
// callers must check the result before using it.
PopupNotEnought* PopupNotEnought::ShowShortage(const std::string& bodyKey, const std::string& buttonKey,
                                               Action action) {
    PopupNotEnought* popup = LayerManager::CreateLayer<PopupNotEnought>();
    if (!popup)
        return nullptr;
    popup->Show(LAYER_TYPE::POPUP);
    popup->SetTextContent(bodyKey);
    popup->SetTextCenterButton(buttonKey);
    // Setting the action is also what makes the centre button visible.
    popup->SetActionCenterButton(std::move(action));
    return popup;
}
