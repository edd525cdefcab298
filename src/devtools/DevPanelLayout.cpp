/*
 * Builds the two developer panels node by node under a given canvas and wires them in the same
 * pass. In both, the panel component sits on a root node, its fields receive the controls as they
 * are made, and the listeners hold a Ref that they test before calling a handler. The handlers
 * live in ConfigTestPanel and TestPanel; nothing here reads or changes game state. Each builder
 * hides its panel as the last step and returns the component through which the caller shows it
 * later.
 */
#include "devtools/DevPanelLayout.h"

#include "core/ui/UIBuilder.h"
#include "devtools/ConfigTestPanel.h"
#include "devtools/TestController.h"
#include "devtools/TestPanel.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
// Makes one row: a caption 150 left of the middle and an input box 150 right of it, both at height
// y. The label node takes the field's name plus "Label", so "goldIF" gives "goldILabel"-style
// siblings with distinct names, and the returned field is what the panel component keeps.
Ref<InputField> Field(RectTransform* panel, const char* name, const char* caption, float y) {
    UIBuilder::AddText(
        UIBuilder::Node(std::string(name) + "Label", panel, UIBuilder::kTop, {-150, y}, {280, 70}), caption,
        30, TextAnchor::MiddleLeft)
        ->raycastTarget = false;
    RectTransform* rect = UIBuilder::Node(name, panel, UIBuilder::kTop, {150, y}, {300, 70});
    UIBuilder::AddImage(rect, "dev_field");
    auto* field = rect->gameObject()->AddComponent<InputField>();
    // The typed text is drawn by a child stretched over the box. It takes no raycasts, so a press
    // on the text lands on the box that carries the InputField.
    field->textComponent = UIBuilder::AddText(UIBuilder::Stretch("Text", rect), "", 30);
    field->textComponent->raycastTarget = false;
    return field;
}
} // namespace

// The component goes on the full-canvas root, not on the inner panel, so switching its object off
// takes the dimmer and the panel away together.
ConfigTestPanel* DevPanelLayout::ConfigPanel(RectTransform* canvas) {
    RectTransform* root = UIBuilder::Stretch("ConfigTestPanel", canvas);
    UIBuilder::AddImage(root, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", root, UIBuilder::kCenter, {0, 0}, {680, 860});
    UIBuilder::AddImage(panel, "popup_panel");
    UIBuilder::AddText(UIBuilder::Node("Title", panel, UIBuilder::kTop, {0, -20}, {640, 80}),
                       "Developer save", 44)
        ->fontStyle = FontStyle::Bold;
    auto* config = root->gameObject()->AddComponent<ConfigTestPanel>();
    // Rows step down by 90 with boxes 70 high, which leaves 20 between them: -120, -210, -300 and
    // so on to -570. A row added or removed means moving the ones below it.
    config->goldIF = Field(panel, "goldIF", "Gold", -120);
    config->crystalIF = Field(panel, "crystalIF", "Crystals", -210);
    config->levelUnlockIF = Field(panel, "levelUnlockIF", "Level", -300);
    config->shipUnlockIF = Field(panel, "shipUnlockIF", "Ships (0,3,...)", -390);
    config->pilotCardIF = Field(panel, "pilotCardIF", "Pilot cards", -480);
    config->allPieceIF = Field(panel, "allPieceIF", "Pieces", -570);
    Ref<ConfigTestPanel> ref = config;
    // The new text passed by the event is ignored; the handler works from the component's own
    // field, so levelUnlockIF must be assigned before this line.
    config->levelUnlockIF->onValueChanged.AddListener([ref](const std::string&) {
        if (ref)
            ref->OnLevelUnlockIFValueChange();
    });
    Button* apply =
        UIBuilder::AddButton(UIBuilder::Node("btnApply", panel, UIBuilder::kBottom, {-150, 40}, {260, 90}),
                             "button_secondary", "Apply", 34);
    apply->onClick.AddListener([ref] {
        if (ref)
            ref->ApplyButton();
    });
    Button* load =
        UIBuilder::AddButton(UIBuilder::Node("btnLoad", panel, UIBuilder::kBottom, {150, 40}, {260, 90}),
                             "button_primary", "Load", 34);
    load->onClick.AddListener([ref] {
        if (ref)
            ref->LoadButton();
    });
    root->gameObject()->SetActive(false);
    return config;
}

namespace {
// Captionless of state, the action gets the panel as an argument when the button is pressed. The
// Ref is tested first, so the actions themselves can use the reference without a null check.
template <typename F>
void PanelButton(RectTransform* parent, const char* name, const char* caption, Vector2 position,
                 Ref<TestPanel> panel, F action) {
    Button* button = UIBuilder::AddButton(UIBuilder::Node(name, parent, UIBuilder::kTop, position, {150, 60}),
                                          "button_secondary", caption, 24);
    button->onClick.AddListener([panel, action] {
        if (panel)
            action(*panel);
    });
}

// The text starts empty; TestPanel::Init writes the first value when the panel is shown.
Text* PanelText(RectTransform* parent, const char* name, float y) {
    Text* text = UIBuilder::AddText(UIBuilder::Node(name, parent, UIBuilder::kTop, {-120, y}, {220, 50}), "",
                                    26, TextAnchor::MiddleLeft);
    text->raycastTarget = false;
    return text;
}

// Only whole steps are allowed because TestPanel casts the value to int for both the ship and the
// label. The range is left to TestPanel::Init, which knows the ship's limits.
Slider* PanelSlider(RectTransform* parent, const char* name, float y) {
    RectTransform* rect = UIBuilder::Node(name, parent, UIBuilder::kTop, {110, y}, {220, 30});
    UIBuilder::AddImage(rect, "progress_back");
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    slider->wholeNumbers = true;
    return slider;
}
} // namespace

// Three nested objects have separate jobs: the holder carries the controller and stays active, the
// root carries TestPanel and is switched by the controller, and the body holds the controls and is
// switched by showToggle. The holder's name matters, since TestController::OnShipIn compares it
// with "TestController" before it shows anything.
TestController* DevPanelLayout::LevelPanel(RectTransform* canvas) {
    RectTransform* holder = UIBuilder::Node("TestController", canvas, {0, 1}, {10, -160}, {460, 620});
    auto* controller = holder->gameObject()->AddComponent<TestController>();
    RectTransform* root = UIBuilder::Stretch("TestPanel", holder);
    auto* panel = root->gameObject()->AddComponent<TestPanel>();
    controller->testPanel = panel;
    Ref<TestPanel> ref = panel;

    // The toggle hangs on the root beside the body, not inside it, so it can still be pressed
    // while the body is hidden.
    RectTransform* show = UIBuilder::Node("showToggle", root, {0, 1}, {0, 0}, {60, 60});
    UIBuilder::AddImage(show, "dev_field");
    panel->showToggle = show->gameObject()->AddComponent<Toggle>();
    panel->showToggle->onValueChanged.AddListener([ref](bool) {
        if (ref)
            ref->OnShowToggleChangeValue();
    });

    RectTransform* body = UIBuilder::Node("Body", root, {0, 1}, {0, -70}, {460, 550});
    UIBuilder::AddImage(body, "popup_panel");
    // The field testPanel of TestPanel is the body object, whereas the controller's field of the
    // same name is the TestPanel component.
    panel->testPanel = body->gameObject();
    RectTransform* immortal = UIBuilder::Node("immortalToggle", body, UIBuilder::kTop, {-180, -20}, {60, 60});
    UIBuilder::AddImage(immortal, "dev_field");
    panel->immortalToggle = immortal->gameObject()->AddComponent<Toggle>();
    panel->immortalToggle->onValueChanged.AddListener([ref](bool) {
        if (ref)
            ref->OnImmortalToggleChangeValue();
    });
    panel->powerLevelText = PanelText(body, "powerLevelText", -100);
    panel->powerLevelSlider = PanelSlider(body, "powerLevelSlider", -110);
    panel->powerLevelSlider->onValueChanged.AddListener([ref](float) {
        if (ref)
            ref->SetPowerValue();
    });
    panel->evolveText = PanelText(body, "evolveText", -170);
    panel->evolveSlider = PanelSlider(body, "evolveSlider", -180);
    panel->evolveSlider->onValueChanged.AddListener([ref](float) {
        if (ref)
            ref->OnEvolveChange();
    });
    panel->levelText = PanelText(body, "levelText", -240);
    // The lambdas capture nothing and receive the live panel from PanelButton. Paired buttons sit
    // 80 to either side of the middle; at 150 wide they leave a gap of 10.
    PanelButton(body, "btnLevelDown", "Level -", {-80, -320}, ref, [](TestPanel& p) { p.LevelDown(); });
    PanelButton(body, "btnLevelUp", "Level +", {80, -320}, ref, [](TestPanel& p) { p.LevelUp(); });
    PanelButton(body, "btnPrevShip", "< Ship", {-80, -400}, ref, [](TestPanel& p) { p.PrevShip(); });
    PanelButton(body, "btnNextShip", "Ship >", {80, -400}, ref, [](TestPanel& p) { p.NextShip(); });
    PanelButton(body, "btnChangeBG", "Map", {0, -480}, ref, [](TestPanel& p) { p.ChangeBG(); });
    // Both levels are switched off. When the controller later activates the root, the body stays
    // hidden until showToggle is turned on, which matches the off state that Init gives the
    // toggle.
    body->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    return controller;
}
