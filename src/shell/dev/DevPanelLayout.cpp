/*
 * Builds the developer save panel in code: a full-screen dimmer as the root, a centred panel on
 * it, and on that a title, six labelled inputs and two buttons. The ConfigTestPanel component sits
 * on the root and is handed the inputs, while the listeners on the level field and the buttons
 * call back into it. The finished tree is returned switched off, so whoever wants it has to
 * activate the root object.
 */
#include "shell/dev/DevPanelLayout.h"

#include "core/UIBuilder.h"
#include "shell/dev/ConfigTestPanel.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
// One row is one y value: the caption sits 150 left and the box 150 right of the panel's top
// centre. The callers step y by 90 for boxes 70 high, which leaves 20 between rows.
Ref<InputField> Field(RectTransform* panel, const char* name, const char* caption, float y) {
    UIBuilder::AddText(
        UIBuilder::Node(std::string(name) + "Label", panel, UIBuilder::kTop, {-150, y}, {280, 70}), caption,
        30, TextAnchor::MiddleLeft)
        ->raycastTarget = false;
    RectTransform* rect = UIBuilder::Node(name, panel, UIBuilder::kTop, {150, y}, {300, 70});
    UIBuilder::AddImage(rect, "dev_field");
    auto* field = rect->gameObject()->AddComponent<InputField>();
    field->textComponent = UIBuilder::AddText(UIBuilder::Stretch("Text", rect), "", 30);
    // Presses pass through the text to the field's image beneath it.
    field->textComponent->raycastTarget = false;
    return field;
}
} // namespace

ConfigTestPanel* DevPanelLayout::ConfigPanel(RectTransform* canvas) {
    RectTransform* root = UIBuilder::Stretch("ConfigTestPanel", canvas);
    UIBuilder::AddImage(root, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", root, UIBuilder::kCenter, {0, 0}, {680, 860});
    UIBuilder::AddImage(panel, "popup_panel");
    UIBuilder::AddText(UIBuilder::Node("Title", panel, UIBuilder::kTop, {0, -20}, {640, 80}),
                       "Developer save", 44)
        ->fontStyle = FontStyle::Bold;
    auto* config = root->gameObject()->AddComponent<ConfigTestPanel>();
    config->goldIF = Field(panel, "goldIF", "Gold", -120);
    config->crystalIF = Field(panel, "crystalIF", "Crystals", -210);
    config->levelUnlockIF = Field(panel, "levelUnlockIF", "Level", -300);
    config->shipUnlockIF = Field(panel, "shipUnlockIF", "Ships (0,3,...)", -390);
    config->pilotCardIF = Field(panel, "pilotCardIF", "Pilot cards", -480);
    config->allPieceIF = Field(panel, "allPieceIF", "Pieces", -570);
    // The listeners hold a Ref instead of the bare pointer, so one that fires after the component
    // is gone finds it empty and does nothing.
    Ref<ConfigTestPanel> ref = config;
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
