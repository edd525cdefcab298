/*
 * Composes the home screens' widgets from UIBuilder nodes. Texts with a language key end up in
 * ShowKey, which names and tags the label's object before it fills in the text; KeyText, KeyLabel,
 * KeyButton, PopupPanel and ShowItemName lead there. The builders return the component or panel
 * they made, so callers can go on styling it or hang more under it.
 */
#include "shell/widgets/UIKit.h"

#include "core/UILocalization.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

// The key's text on the label; named after the key and tagged, a change of language relabels it.
void UIKit::ShowKey(Text* label, const std::string& key) {
    // This replaces the name the node was built with: an "ItemName" label can no longer be found
    // under that name once an item is shown on it.
    label->gameObject()->setName(key);
    label->gameObject()->setTag("Localize");
    label->setText(UILocalization::Instance()->GetLocalizedValue(key, label));
}

Text* UIKit::KeyText(RectTransform* rect, const std::string& key, int fontSize, Color color) {
    Text* text = UIBuilder::AddText(rect, "", fontSize, TextAnchor::MiddleCenter, color);
    ShowKey(text, key);
    text->raycastTarget = false;
    return text;
}

Text* UIKit::KeyLabel(Transform* parent, const std::string& key, int fontSize, Color color) {
    return KeyText(UIBuilder::Stretch(key, parent), key, fontSize, color);
}

Text* UIKit::ItemNameLabel(Transform* cell, Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
    Text* label = UIBuilder::AddText(UIBuilder::Node("ItemName", cell, anchor, position, size), "", fontSize,
                                     TextAnchor::UpperCenter);
    label->raycastTarget = false;
    label->lineSpacing = 0.9f;
    return label;
}

void UIKit::ShowItemName(Text* label, ITEM_NAME item) {
    ShowKey(label, ItemNameKey(item));
}

Button* UIKit::KeyButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, const std::string& sprite, const std::string& key, int fontSize) {
    RectTransform* rect = UIBuilder::Node(name, parent, anchor, position, size);
    Button* button = UIBuilder::AddButton(rect, sprite, "");
    if (!key.empty())
        KeyLabel(rect, key, fontSize)->fontStyle = FontStyle::Bold;
    return button;
}

RectTransform* UIKit::PopupPanel(GameObject& root, Vector2 size, const std::string& titleKey) {
    // The root must already have a RectTransform: for a plain Transform the cast gives null, and
    // the next line uses the result.
    auto* rect = dynamic_cast<RectTransform*>(root.transform());
    rect->StretchToParent();
    UIBuilder::AddImage(rect, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", rect, UIBuilder::kCenter, {0, 0}, size);
    UIBuilder::AddImage(panel, "popup_panel");
    // The title keeps 20 free on either side: a panel 680 wide gets a title 640 wide.
    RectTransform* title = UIBuilder::Node("Title", panel, UIBuilder::kTop, {0, -20}, {size.x - 40, 80});
    KeyText(title, titleKey, 44)->fontStyle = FontStyle::Bold;
    return panel;
}
