/*
 * Gathers a canvas's UI tree into a flat back-to-front list and draws it. Live canvases register
 * in one shared list, from which Sorted picks the active roots in drawing order. Refresh walks the
 * tree again through Rebuild and Visit when something has changed, or else just updates the
 * scopes; both paths end in RefreshScopes, which copies each scope's clip and fade into the
 * entries. Entries name their scope by index, so the lists are cleared and filled together.
 */
#include "engine/gui/Canvas.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Device.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> all;
    return all;
}

// Rectangles that don't meet give a zero size, not a negative one: 0..10 and 20..30 give x0 = 20,
// x1 = 10 and a width of max(0, -10) = 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
} // namespace

Canvas::Canvas() {
    setCanvasRole(RoleByte(CanvasRole::Canvas));
    MakeRoom();
    Canvases().push_back(this);
    EventSystem::EnsureHooked();
}

// The gathered lists aren't copied, since they point into the other canvas's tree; dirty_ starts
// true, so the first Refresh fills them from this one.
Canvas::Canvas(const Canvas& other)
    : Drawable(other), matchWidthOrHeight(other.matchWidthOrHeight), overrideSorting(other.overrideSorting) {
    MakeRoom();
    Canvases().push_back(this);
}

void Canvas::MakeRoom() {
    // Rooms that a screen seldom outgrows, so that a popup or a group shown in play gathers into
    // them instead of growing the lists in the middle of a level.
    constexpr size_t kEntryRoom = 256, kScopeRoom = 32, kLayoutRoom = 32;
    entries_.reserve(kEntryRoom);
    scopes_.reserve(kScopeRoom);
    layouts_.reserve(kLayoutRoom);
}

Canvas::~Canvas() {
    std::erase(Canvases(), this);
}

// At 1440x1280 logW is 1 and logH is 0: matching the width gives 2, the height 1, and 0.5 gives
// 2^0.5, about 1.41. A screen without a size gives 1, which keeps the logarithms finite and size()
// from dividing by zero.
float Canvas::scaleFactor() const {
    Vector2Int screen = Device::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0)
        return 1;
    float logW = std::log2(static_cast<float>(screen.x) / kReferenceResolution.x);
    float logH = std::log2(static_cast<float>(screen.y) / kReferenceResolution.y);
    return std::exp2(logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.f, 1.f));
}

Vector2 Canvas::size() const {
    Vector2Int screen = Device::ScreenSize();
    float s = scaleFactor();
    return {static_cast<float>(screen.x) / s, static_cast<float>(screen.y) / s};
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(transform());
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting)
        return true;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || rt->parent())
        return; // a nested canvas is laid out by its parent
    Vector2 sz = size();
    float s = scaleFactor();
    // With the pivot in the middle, the position is half the screen in pixels: 1080x2400 matching
    // the width has scale 1.5 and size 720x1600, and so sits at (540, 1200).
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(sz);
    rt->setLocalPosition({sz.x * s / 2, sz.y * s / 2, 0});
    rt->setLocalRotationZ(0);
    rt->setLocalScale({s, s, 1});
}

Vector2 Canvas::WorldToScreen(Vector3 world) {
    if (Camera* camera = Camera::main())
        return Vector2(camera->WorldToScreenPoint(world));
    return Vector2(world);
}

Vector3 Canvas::ScreenToWorld(Vector2 screen, float worldZ) {
    if (Camera* camera = Camera::main()) {
        Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y, worldZ};
    }
    return {screen.x, screen.y, worldZ};
}

Vector2 Canvas::WorldToCanvas(Vector3 world) const {
    return WorldToScreen(world) / scaleFactor();
}

Vector3 Canvas::CanvasToWorld(Vector2 canvasPoint, float worldZ) const {
    return ScreenToWorld(canvasPoint * scaleFactor(), worldZ);
}

// Walks on to the top instead of stopping at the first canvas, since an outer one may have
// gathered the same object. The role byte is what makes the cast valid.
void Canvas::TreeChanged(Transform* changed) {
    for (Transform* t = changed; t; t = t->parent())
        for (const auto& slot : t->gameObject()->slots())
            if (slot.component->canvasRole() == RoleByte(CanvasRole::Canvas))
                static_cast<Canvas*>(slot.component.get())->dirty_ = true;
}

bool Canvas::Changed() {
    // A changed matchWidthOrHeight marks nothing and shows up here only as a different scale.
    if (dirty_ || Device::ScreenSize() != builtScreen_ || scaleFactor() != builtScale_)
        return true;
    for (LayoutGroup* layout : layouts_)
        if (layout->Changed())
            return true;
    return false;
}

void Canvas::Refresh() {
    if (Changed())
        Rebuild();
    else
        RefreshScopes();
}

void Canvas::Rebuild() {
    // Cleared first: a layout that places its children during the walk marks the canvas again, and
    // the next frame's walk then sees that nothing moves any more.
    dirty_ = false;
    ++rebuildCount_;
    entries_.clear();
    scopes_.clear();
    layouts_.clear();
    builtScreen_ = Device::ScreenSize();
    builtScale_ = scaleFactor();
    // Scope 0 goes in even when the canvas is inactive, as RefreshScopes reads the front one
    // without a check.
    scopes_.push_back({0, nullptr, nullptr, {}, 1, false, true, true});
    RectTransform* rt = rectTransform();
    if (rt && isActiveAndEnabled()) {
        rt->Apply(true);
        Visit(rt, 0, true);
    }
    RefreshScopes();
}

// Adds a node's graphics before its children's, which gives the back-to-front order. scope is a
// copy, so a group or mask found here covers this node and what is below it, not its siblings.
void Canvas::Visit(RectTransform* node, int scope, bool isRoot) {
    GameObject* go = node->gameObject();
    if (!go->activeInHierarchy())
        return;
    if (!isRoot)
        node->Apply(false);
    // Graphics wait until the slots have been gone through, because a group or mask listed after
    // one still applies to it. The first four are kept.
    Graphic* graphics[4];
    int graphicCount = 0;
    for (auto& slot : go->slots()) {
        Component* c = slot.component.get();
        if (!c->canvasRole() || !c->enabled())
            continue;
        switch (static_cast<CanvasRole>(c->canvasRole())) {
        case CanvasRole::Canvas:
            // A canvas sorting on its own gathers this subtree itself. Leaving before the graphics
            // are added keeps them from being drawn twice.
            if (!isRoot && static_cast<Canvas*>(c)->overrideSorting)
                return;
            break;
        case CanvasRole::Group:
            scopes_.push_back({scope, static_cast<CanvasGroup*>(c), nullptr, {}, 1, false, true, true});
            scope = static_cast<int>(scopes_.size()) - 1;
            break;
        case CanvasRole::Mask:
            scopes_.push_back({scope, nullptr, node, {}, 1, false, true, true});
            scope = static_cast<int>(scopes_.size()) - 1;
            break;
        case CanvasRole::Layout:
            // Runs before the children are visited, so that their own Apply comes after the layout
            // has placed them.
            static_cast<LayoutGroup*>(c)->LayoutIfChanged();
            layouts_.push_back(static_cast<LayoutGroup*>(c));
            break;
        case CanvasRole::Graphic:
            if (graphicCount < 4)
                graphics[graphicCount++] = static_cast<Graphic*>(c);
            break;
        case CanvasRole::None:
        case CanvasRole::Rect:
            break;
        }
    }
    for (int i = 0; i < graphicCount; ++i)
        entries_.push_back({graphics[i], {}, 1, false, true, scope});
    for (Transform* child : node->children())
        if (RectTransform* rt = RectTransform::Of(child))
            Visit(rt, scope, false);
}

void Canvas::RefreshScopes() {
    Vector2Int screen = Device::ScreenSize();
    Scope& whole = scopes_.front();
    whole.clip = {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // A scope comes after the one around it, so each reads an up-to-date parent.
    for (size_t i = 1; i < scopes_.size(); ++i) {
        Scope& s = scopes_[i];
        const Scope& around = scopes_[static_cast<size_t>(s.parent)];
        s.clip = around.clip;
        s.alpha = around.alpha;
        s.clipped = around.clipped;
        s.raycastable = around.raycastable;
        s.interactable = around.interactable;
        // Fades multiply, 0.5 inside 0.5 giving 0.25, while presses and interaction need the
        // consent of each group on the way. ignoreParentGroups drops these three from above, but
        // the clip stays inherited.
        if (const CanvasGroup* group = s.group) {
            s.alpha = group->ignoreParentGroups ? group->alpha : s.alpha * group->alpha;
            s.raycastable = (group->ignoreParentGroups || s.raycastable) && group->blocksRaycasts;
            s.interactable = (group->ignoreParentGroups || s.interactable) && group->interactable;
        }
        if (s.mask) {
            Rect r = s.mask->screenRect();
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
    }
    for (Entry& e : entries_) {
        const Scope& s = scopes_[static_cast<size_t>(e.scope)];
        e.clip = s.clip;
        e.alpha = s.alpha;
        e.clipped = s.clipped;
        e.raycastable = s.raycastable;
        // The lock is handed to the graphic itself, as Entry has no field for it.
        e.graphic->groupsInteractable = s.interactable;
    }
}

void Canvas::Draw(Painter& painter, const Camera*) {
    if (!isRootCanvas())
        return;
    Refresh();
    bool clipping = false;
    Rect current;
    for (const Entry& e : entries_) {
        if (e.alpha <= 0)
            continue;
        // Holds at most one clip at a time: scope clips are already intersected, so a new one
        // replaces the old, and neighbours with equal clips share one push.
        if (e.clipped && (!clipping || !(e.clip == current))) {
            if (clipping)
                painter.PopClip();
            painter.PushClip(e.clip);
            clipping = true;
            current = e.clip;
        } else if (!e.clipped && clipping) {
            painter.PopClip();
            clipping = false;
        }
        e.graphic->DrawGraphic(painter, e.alpha);
    }
    if (clipping)
        painter.PopClip();
}

const std::vector<Canvas*>& Canvas::Sorted() {
    // Shared by all callers and refilled on each call, so a kept reference sees the next call's
    // result.
    static std::vector<Canvas*> sorted;
    sorted.clear();
    for (Canvas* c : Canvases()) {
        // A nested canvas that starts or stops sorting on its own leaves or joins the tree above it.
        if (c->overrideSorting != c->sortedOnItsOwn_) {
            c->sortedOnItsOwn_ = c->overrideSorting;
            TreeChanged(c->transform());
        }
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            sorted.push_back(c);
    }
    // std::sort may reorder equal elements, so serial settles canvases with the same layer and
    // order.
    std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingLayerIndex() != b->sortingLayerIndex())
            return a->sortingLayerIndex() < b->sortingLayerIndex();
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return sorted;
}

} // namespace engine
