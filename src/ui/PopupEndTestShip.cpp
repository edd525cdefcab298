/*
 * Builds the end panel once, hidden, and answers its two buttons and the back key. Quit and Replay
 * both pass through FirstPress, whose flag stays set until the panel is enabled again, so one
 * showing leads to one scene change at most. Build leaves the captions empty; each enabling fills
 * them, which ties the order of texts to that of kTextKeys.
 */
#include "ui/PopupEndTestShip.h"

#include "core/ui/UIBuilder.h"
#include "ui/ingame/ResultPopup.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

void PopupEndTestShip::OnEnable() {
    buttonClicked = false;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i])
            texts[i]->setText(UiCalls::Localized(kTextKeys[i]));
}

void PopupEndTestShip::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetKeyDown(engine::Key::Back))
        Quit();
}

// Set before the sound and the scene change, the flag is shared by both buttons: a Replay pressed
// right after Quit gets false and does nothing.
bool PopupEndTestShip::FirstPress(bool replay) {
    if (buttonClicked)
        return false;
    buttonClicked = true;
    ResultPopup::PressSound(replay);
    return true;
}

void PopupEndTestShip::Quit() {
    // The home scene opens on the upgrade tab, where the ship was being looked at.
    if (FirstPress(false))
        ResultPopup::OpenUpgradeTab();
}

void PopupEndTestShip::Replay() {
    if (FirstPress(true))
        UiCalls::GotoScreen(SCREEN_NAME::TESTSHIP);
}

PopupEndTestShip* PopupEndTestShip::Build(engine::RectTransform* canvas) {
    engine::RectTransform* panel =
        UIBuilder::Node("PopupEndTestShip", canvas, UIBuilder::kCenter, {0, 80}, {600, 300});
    UIBuilder::AddImage(panel, "hud_panel");
    auto* popup = panel->gameObject()->AddComponent<PopupEndTestShip>();
    popup->texts[0] =
        UIBuilder::AddText(UIBuilder::Node("Title", panel, UIBuilder::kTop, {0, -30}, {560, 70}), "", 40);
    popup->texts[0]->fontStyle = engine::FontStyle::Bold;
    popup->texts[0]->raycastTarget = false;
    // Hands back the label rather than the button, since the caption is all that OnEnable needs
    // later. The press is a member pointer, so one lambda serves both buttons.
    auto button = [panel](const char* name, float x, void (PopupEndTestShip::*press)(),
                          PopupEndTestShip* owner) {
        engine::RectTransform* rect = UIBuilder::Node(name, panel, UIBuilder::kCenter, {x, -40}, {240, 90});
        UIBuilder::AddButton(rect, "button_blue", "")->onClick.AddListener([owner, press] {
            (owner->*press)();
        });
        return UIBuilder::Label(rect, "", 34);
    };
    popup->texts[1] = button("Quit", -140, &PopupEndTestShip::Quit, popup);
    popup->texts[2] = button("Replay", 140, &PopupEndTestShip::Replay, popup);
    panel->gameObject()->SetActive(false);
    return popup;
}
