#pragma once

#include "engine/gui/CanvasElement.h"
#include "engine/math/Vector.h"
#include "engine/render/Drawable.h"

#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectTransform;
class Transform;

// The root of a screen-space UI. The game lays its screens out on a 720x1280 portrait reference;
// the canvas scales that to the screen, matching its width, its height or a blend (in log space, so
// 0.5 sits between a too-wide and a too-tall screen). The canvas draws its subtree in sibling order,
// over the world, ordered against other canvases by sorting layer and order. A canvas below another
// one is part of it unless it overrides sorting.
class Canvas : public Drawable {
public:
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
    // Rebuilds when something in the tree has changed since the last rebuild (an object shown or
    // hidden, a UI component added, switched or removed, a child moved, a rectangle reshaped, a
    // layout's settings, the screen), then brings the groups' fades and locks and the masks'
    // rectangles, which may move every frame, up to date.
    void Refresh();
    int rebuildCount() const { return rebuildCount_; }
    // Marks every canvas above a changed UI object (the object's own included) for a rebuild.
    static void TreeChanged(Transform* changed);

    struct Entry {
        Graphic* graphic;
        Rect clip;
        float alpha;
        bool clipped;
        bool raycastable;
        int scope; // the groups and masks around the graphic, in scopes_
    };
    // What the last rebuild gathered, back to front, as of the last refresh.
    const std::vector<Entry>& entries() const { return entries_; }

    bool screenSpace() const override { return true; }
    void Draw(Painter& painter, const Camera* camera) override;

    // Root canvases that are active, back to front.
    static const std::vector<Canvas*>& Sorted();

private:
    // A subtree's canvas group or mask (or the whole canvas, scope 0) and what it and the scopes around
    // it make of the graphics inside: the fade, the presses let through, the lock and the clip.
    struct Scope {
        int parent;
        const CanvasGroup* group;
        const RectTransform* mask;
        Rect clip;
        float alpha;
        bool clipped;
        bool raycastable;
        bool interactable;
    };
    void Visit(RectTransform* node, int scope, bool isRoot);
    bool Changed();
    void RefreshScopes();

    void MakeRoom() override;

    std::vector<Entry> entries_;
    std::vector<Scope> scopes_;
    std::vector<LayoutGroup*> layouts_;
    bool dirty_ = true;
    bool sortedOnItsOwn_ = false; // overrideSorting as the trees were last gathered
    Vector2Int builtScreen_;
    float builtScale_ = 0;
    int rebuildCount_ = 0;
};

} // namespace engine
