#pragma once

#include "engine/gui/CanvasElement.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

class Painter;
class RectTransform;

// Anything a canvas draws in its rectangle. A graphic with raycastTarget catches presses over its
// rectangle; the event then goes to the nearest handler on its object or above it.
class Graphic : public Component {
public:
    Graphic() { setCanvasRole(RoleByte(CanvasRole::Graphic)); }
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by controls for their pressed and disabled looks, on top of the colour.
    Color stateTint = Color::white();
    // Whether the canvas groups above let controls react, as of the canvas's last rebuild.
    bool groupsInteractable = true;

    void setAlpha(float a) { color.a = a; }
    float alpha() const { return color.a; }

    RectTransform* rectTransform() const;

    // Draws with the canvas groups' alpha applied on top of the colour's.
    virtual void DrawGraphic(Painter& painter, float groupAlpha) = 0;

protected:
    // The rectangle on screen: its centre, size in pixels and rotation.
    struct ScreenBox {
        Vector2 center;
        Vector2 size;
        float rotation = 0;
        Rect rect() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
    };
    ScreenBox screenBox() const;
};

} // namespace engine
