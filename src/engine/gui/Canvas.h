#pragma once

#include "engine/gui/CanvasElement.h"
#include "engine/math/Vector.h"
#include "engine/render/Drawable.h"

#include <vector>

namespace engine {

class Graphic;
class RectTransform;

// The root of a screen-space UI. The game lays its screens out on a 720x1280 portrait reference;
// the canvas scales that to the screen, matching its width, its height or a blend (in log space, so
// 0.5 sits between a too-wide and a too-tall screen). The canvas draws its subtree in sibling order,
// over the world, ordered against other canvases by sorting layer and order. A canvas below another
// one is part of it unless it overrides sorting.
class Canvas : public Drawable, public CanvasElement {
public:
    Role canvasRole() const override { return Role::Canvas; }
    static constexpr Vector2 kReferenceResolution{720, 1280};

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    float matchWidthOrHeight = 0; // 0 matches the width, 1 the height
    bool overrideSorting = false; // for nested canvases: sort on their own

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units (the reference stretched to the screen's aspect).
    Vector2 size() const;
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;

    // World point (through the main camera) to a point in the canvas's space (canvas units from the
    // bottom left), and back.
    Vector2 WorldToCanvas(Vector3 world) const;
    Vector3 CanvasToWorld(Vector2 canvasPoint, float worldZ = 0) const;
    // The same between world points and screen pixels, which is where UI objects' world positions live.
    static Vector2 WorldToScreen(Vector3 world);
    static Vector3 ScreenToWorld(Vector2 screen, float worldZ = 0);

    // Sizes the root to the screen.
    void FitToScreen();
    // Places every rectangle, runs the layout groups and gathers what to draw and hit-test.
    void Rebuild();

    struct Entry {
        Graphic* graphic;
        Rect clip;
        float alpha;
        bool clipped;
        bool raycastable;
    };
    // What the last rebuild gathered, back to front.
    const std::vector<Entry>& entries() const { return entries_; }

    bool screenSpace() const override { return true; }
    void Draw(Painter& painter, const Camera* camera) override;

    // Root canvases that are active, back to front.
    static const std::vector<Canvas*>& Sorted();

private:
    struct Walk {
        Rect clip;
        float alpha;
        bool clipped;
        bool raycastable;
        bool interactable;
    };
    void Visit(RectTransform* node, Walk walk, bool isRoot);

    std::vector<Entry> entries_;
};

} // namespace engine
