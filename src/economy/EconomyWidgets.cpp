/*
 * Builds the small interface pieces that screen templates are put together from. The helpers that
 * create nodes pass name, anchor, position and size straight to UIBuilder and fix the shared
 * choices themselves, such as centred plain text and bold titles. They keep no state between
 * calls, so a template can use them in any order.
 */
#include "economy/EconomyWidgets.h"

#include "core/ui/UIBuilder.h"
#include "core/ui/UIFader.h"
#include "shell/widgets/UIKit.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

Text* EconomyWidgets::Plain(RectTransform* rect, int fontSize, Color color) {
    return UIBuilder::PlainText(rect, "", fontSize, TextAnchor::MiddleCenter, color);
}

Image* EconomyWidgets::Picture(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                               Vector2 size, const std::string& sprite) {
    Image* image = UIBuilder::AddImage(UIBuilder::Node(name, parent, anchor, position, size), sprite);
    // The picture is decoration only: with raycasts off, a press goes through it to whatever lies
    // behind.
    image->raycastTarget = false;
    return image;
}

Text* EconomyWidgets::KeyTitle(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                               Vector2 size, const std::string& key, int fontSize) {
    Text* text = UIKit::KeyText(UIBuilder::Node(name, parent, anchor, position, size), key, fontSize);
    text->fontStyle = FontStyle::Bold;
    return text;
}

Slider* EconomyWidgets::Bar(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size, const std::string& back, const std::string& fill) {
    RectTransform* rect = UIBuilder::Node(name, parent, anchor, position, size);
    // The background must be created before the fill area, because their order decides the child
    // indices that the header promises.
    UIBuilder::AddImage(UIBuilder::Stretch("Background", rect), back)->raycastTarget = false;
    RectTransform* area = UIBuilder::Stretch("Fill Area", rect);
    RectTransform* fillRect = UIBuilder::Stretch("Fill", area);
    UIBuilder::AddImage(fillRect, fill)->raycastTarget = false;
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    slider->fillRect = fillRect;
    return slider;
}

void EconomyWidgets::Fader(GameObject* go) {
    go->AddComponent<CanvasGroup>();
    go->AddComponent<UIFader>();
}

RectTransform* EconomyWidgets::Content(GameObject& root) {
    RectTransform* strip = UIBuilder::Stretch("Content", UIBuilder::StretchedRoot(root));
    // Insets the strip by 140 at the bottom and 130 at the top, with no side margins.
    strip->StretchToParent(0, EconomyWidgets::kContentBottom, 0, EconomyWidgets::kContentTop);
    return strip;
}
