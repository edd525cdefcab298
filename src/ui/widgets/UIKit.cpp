/*
 * Builds labels, buttons and popup panels whose wording comes from the language table. The wording
 * is set in KeyText, which turns an existing node into a localized text. KeyLabel first makes a
 * stretched child for it, while KeyButton and PopupPanel lay out the nodes around it.
 */
#include "ui/widgets/UIKit.h"

#include "core/UILocalization.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

// The node is renamed to the key, so the title node of PopupPanel does not stay "Title". The text
// starts empty because the lookup needs the component to style it.
Text* UIKit::KeyText(RectTransform* rect, const std::string& key, int fontSize, Color color) {
    rect->gameObject()->setName(key);
    rect->gameObject()->setTag("Localize");
    Text* text = UIBuilder::AddText(rect, "", fontSize, TextAnchor::MiddleCenter, color);
    text->setText(UILocalization::Instance()->GetLocalizedValue(key, text));
    // The label takes no pointer hits, so a press reaches the button beneath it.
    text->raycastTarget = false;
    return text;
}

Text* UIKit::KeyLabel(Transform* parent, const std::string& key, int fontSize, Color color) {
    return KeyText(UIBuilder::Stretch(key, parent), key, fontSize, color);
}

Button* UIKit::KeyButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, const std::string& sprite, const std::string& key, int fontSize) {
    RectTransform* rect = UIBuilder::Node(name, parent, anchor, position, size);
    Button* button = UIBuilder::AddButton(rect, sprite, "");
    if (!key.empty())
        KeyLabel(rect, key, fontSize)->fontStyle = FontStyle::Bold;
    return button;
}

// `root` must already have a RectTransform. A panel 600 wide gets a title 560 wide.
RectTransform* UIKit::PopupPanel(GameObject& root, Vector2 size, const std::string& titleKey) {
    auto* rect = dynamic_cast<RectTransform*>(root.transform());
    rect->StretchToParent();
    UIBuilder::AddImage(rect, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", rect, UIBuilder::kCenter, {0, 0}, size);
    UIBuilder::AddImage(panel, "popup_panel");
    RectTransform* title = UIBuilder::Node("Title", panel, UIBuilder::kTop, {0, -20}, {size.x - 40, 80});
    KeyText(title, titleKey, 44)->fontStyle = FontStyle::Bold;
    return panel;
}
