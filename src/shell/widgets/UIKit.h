#pragma once

#include "core/ItemName.h"
#include "core/ui/UIBuilder.h"

#include "engine/gui/Button.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

// The home screens' building blocks, in the 720x1280 reference units: texts from the language tables,
// buttons bound to a component's handler, and popup panels over a dimmer.
class UIKit {
public:
    // A text of the language tables. Its object is named after the key and tagged "Localize", so a
    // change of language relabels it.
    static engine::Text* KeyText(engine::RectTransform* rect, const std::string& key, int fontSize,
                                 engine::Color color = engine::Color::white());
    // A caption covering its parent, from the language tables, that does not catch presses.
    static engine::Text* KeyLabel(engine::Transform* parent, const std::string& key, int fontSize,
                                  engine::Color color = engine::Color::white());
    // A good's name under its cell, small and wrapped to two lines at most; empty until shown.
    static engine::Text* ItemNameLabel(engine::Transform* cell, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size, int fontSize = 18);
    // The good's localised name on the label; it follows a change of language like every key text.
    static void ShowItemName(engine::Text* label, ITEM_NAME item);
    // The label shows a language key, in the key's style, and follows language changes.
    static void ShowKey(engine::Text* label, const std::string& key);
    // A button with a caption from the language tables (none for an empty key).
    static engine::Button* KeyButton(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                     const std::string& sprite, const std::string& key, int fontSize = 34);
    // A full-screen dimmer that takes every press, and a centred panel on it.
    static engine::RectTransform* PopupPanel(engine::GameObject& root, engine::Vector2 size,
                                             const std::string& titleKey);

    template <typename C> static void Bind(engine::Button* button, C* target, void (C::*handler)()) {
        engine::Ref<C> ref = target;
        button->onClick.AddListener([ref, handler] {
            if (ref)
                (ref.get()->*handler)();
        });
    }
};
