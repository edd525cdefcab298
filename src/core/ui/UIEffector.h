#pragma once

#include "engine/math/Vector.h"

#include <functional>

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine

// Small UI tweens that several screens share.
class UIEffector {
public:
    static void MoveUIEffect(engine::GameObject* object, engine::Vector3 position, float time,
                             std::function<void()> onDone = {});
    // Shows a system note for a second, then hides it.
    static void ShowTextNotiSystem(engine::Text* text);
    static void MoveBouceOutButton(engine::GameObject* object);
    static void MoveBouceInButton(engine::Transform* transform, engine::Vector3 position);
    static void ChangeSizeUIEff(engine::RectTransform* rect, engine::Vector2 size);
};
