#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

// An orthographic camera looking down the z axis. orthographicSize is half the view's height in world
// units; the aspect is the screen's.
class Camera : public Component {
public:
    float orthographicSize = 6.4f;
    Color backgroundColor = Color::FromBytes(8, 10, 28);

    // The camera drawn through: the first active one tagged "MainCamera", else the first active one.
    static Camera* main();

    float aspect() const;
    Rect viewRect() const; // the world rectangle in view

    // Screen points are pixels from the bottom-left corner; z is kept as the world z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    float pixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
