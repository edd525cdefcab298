#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
} // namespace engine

// The building blocks that the templates of the upgrade, loot-box and shop screens share.
class EconomyWidgets {
public:
    static inline const engine::Color kGold = engine::Color::FromBytes(0xff, 0xd5, 0x4f);
    // The home header above a tab screen's content and the tab bar below it.
    static constexpr float kContentTop = 130;
    static constexpr float kContentBottom = 140;

    // A written (not localised) text that does not catch presses.
    static engine::Text* Plain(engine::RectTransform* rect, int fontSize,
                               engine::Color color = engine::Color::white());
    static engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size, const std::string& sprite);
    // A bold text of the language tables.
    static engine::Text* KeyTitle(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size, const std::string& key,
                                  int fontSize);
    // A bar from 0 to 1 whose child 0 is the background and child 0 of child 1 the fill.
    static engine::Slider* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, const std::string& back,
                               const std::string& fill);
    // A canvas group and a fader, so the object can fade in.
    static void Fader(engine::GameObject* go);
    // A tab screen's root stretched over the scene, and its strip between the home header and the tab bar.
    static engine::RectTransform* Content(engine::GameObject& root);
};
