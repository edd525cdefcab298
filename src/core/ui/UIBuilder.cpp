/*
 * Makes UI objects from small steps that build on each other: Node and Stretch create a placed
 * rectangle, AddImage and AddText put a graphic on it, and the label and button helpers combine
 * these. They return the new rectangle or component, so callers can nest calls or adjust the
 * result.
 */
#include "core/ui/UIBuilder.h"

#include "core/LocalizedText.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <memory>

using namespace engine;

namespace UIBuilder {

// The factory gives the root a RectTransform in place of a plain Transform, which is what lets
// RootRect's cast succeed inside build.
void RegisterUI(const std::string& path, std::function<void(GameObject&)> build) {
    Templates::Register(path, std::move(build), [] { return std::make_unique<RectTransform>(); });
}

RectTransform* RootRect(GameObject& root) {
    return dynamic_cast<RectTransform*>(root.transform());
}

// Null when the root has no rect transform, in which case no size is set.
RectTransform* RootRect(GameObject& root, Vector2 size) {
    RectTransform* rect = RootRect(root);
    if (rect)
        rect->setSizeDelta(size);
    return rect;
}

// The root must have a rect transform, as templates registered through RegisterUI do.
RectTransform* StretchedRoot(GameObject& root) {
    RectTransform* rect = RootRect(root);
    rect->StretchToParent();
    return rect;
}

RectTransform* Canvas(const std::string& name, int sortingOrder) {
    RectTransform* root = RectTransform::CreateObject(name);
    // Written with its namespace because this function's own name hides the engine type here.
    auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
    canvas->setSortingLayerName("UI");
    canvas->sortingOrder = sortingOrder;
    return root;
}

// Position moves the shared anchor and pivot point: with kTop, {0, -20} puts the rectangle's top
// edge 20 units below its parent's top edge.
RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    RectTransform* rect = RectTransform::CreateObject(name, parent);
    rect->setAnchors(anchor, anchor);
    rect->setPivot(anchor);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return rect;
}

RectTransform* Stretch(const std::string& name, Transform* parent) {
    RectTransform* rect = RectTransform::CreateObject(name, parent);
    rect->StretchToParent();
    return rect;
}

Image* AddImage(RectTransform* rect, const std::string& sprite, Color color) {
    auto* image = rect->gameObject()->AddComponent<Image>(sprite);
    image->color = color;
    return image;
}

Text* AddText(RectTransform* rect, const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    auto* label = rect->gameObject()->AddComponent<Text>(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    return label;
}

// With raycastTarget off, presses pass through the text to what lies behind it, such as the image
// of a button.
Text* PlainText(RectTransform* rect, const std::string& text, int fontSize, TextAnchor alignment,
                Color color) {
    Text* label = AddText(rect, text, fontSize, alignment, color);
    label->raycastTarget = false;
    return label;
}

Text* TextNode(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
               int fontSize, TextAnchor alignment, Color color) {
    return PlainText(Node(name, parent, anchor, position, size), "", fontSize, alignment, color);
}

// Returns the same text, so the call can wrap the one that creates it, as LocalizedLabel does.
Text* Localize(Text* text, const std::string& key) {
    text->gameObject()->AddComponent<Localization::LocalizedText>()->key = key;
    return text;
}

Text* LocalizedLabel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                     Vector2 size, int fontSize, const std::string& key) {
    return Localize(TextNode(name, parent, anchor, position, size, fontSize), key);
}

// The text gets a child object of its own, leaving the parent free to carry an image.
Text* Label(Transform* parent, const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    return PlainText(Stretch("Label", parent), text, fontSize, alignment, color);
}

Button* AddButton(RectTransform* rect, const std::string& sprite, const std::string& caption, int fontSize) {
    AddImage(rect, sprite);
    // An empty caption adds no child at all. Otherwise the label covers the button without
    // catching presses, so they land on the image added above.
    if (!caption.empty())
        Label(rect, caption, fontSize)->fontStyle = FontStyle::Bold;
    return rect->gameObject()->AddComponent<engine::Button>();
}

// Only the tints are set here; the screen itself switches which tab is interactable.
void TabLook(Button* tab) {
    tab->normalColor = Color{0.5f, 0.55f, 0.7f, 1};
    tab->pressedColor = Color{0.7f, 0.75f, 0.85f, 1};
    tab->disabledColor = Color::white();
}

} // namespace UIBuilder
