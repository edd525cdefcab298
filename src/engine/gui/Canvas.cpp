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
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
} // namespace

Canvas::Canvas() {
    Registry().push_back(this);
    EventSystem::EnsureHooked();
}

Canvas::Canvas(const Canvas& other)
    : Drawable(other), matchWidthOrHeight(other.matchWidthOrHeight), overrideSorting(other.overrideSorting) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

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
    return dynamic_cast<RectTransform*>(transform());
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

void Canvas::Rebuild() {
    entries_.clear();
    RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled())
        return;
    rt->Apply(true);
    Vector2Int screen = Device::ScreenSize();
    Visit(rt, {{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)}, 1, false, true, true},
          true);
}

void Canvas::Visit(RectTransform* node, Walk walk, bool isRoot) {
    GameObject* go = node->gameObject();
    if (!go->activeInHierarchy())
        return;
    if (!isRoot)
        node->Apply(false);
    Graphic* graphics[4];
    int graphicCount = 0;
    for (auto& slot : go->slots()) {
        Component* c = slot.component.get();
        auto* element = c->enabled() ? dynamic_cast<CanvasElement*>(c) : nullptr;
        if (!element)
            continue;
        switch (element->canvasRole()) {
        case CanvasElement::Role::Canvas:
            if (!isRoot && static_cast<Canvas*>(element)->overrideSorting)
                return;
            break;
        case CanvasElement::Role::Group: {
            auto* group = static_cast<CanvasGroup*>(element);
            walk.alpha = group->ignoreParentGroups ? group->alpha : walk.alpha * group->alpha;
            walk.raycastable = (group->ignoreParentGroups || walk.raycastable) && group->blocksRaycasts;
            walk.interactable = (group->ignoreParentGroups || walk.interactable) && group->interactable;
            break;
        }
        case CanvasElement::Role::Mask: {
            Rect r = node->screenRect();
            walk.clip = walk.clipped ? Intersect(walk.clip, r) : r;
            walk.clipped = true;
            break;
        }
        case CanvasElement::Role::Layout:
            static_cast<LayoutGroup*>(element)->LayoutIfChanged();
            break;
        case CanvasElement::Role::Graphic:
            if (graphicCount < 4)
                graphics[graphicCount++] = static_cast<Graphic*>(element);
            break;
        }
    }
    for (int i = 0; i < graphicCount; ++i) {
        graphics[i]->groupsInteractable = walk.interactable;
        entries_.push_back({graphics[i], walk.clip, walk.alpha, walk.clipped, walk.raycastable});
    }
    for (Transform* child : node->children())
        if (auto* rt = dynamic_cast<RectTransform*>(child))
            Visit(rt, walk, false);
}

void Canvas::Draw(Painter& painter, const Camera*) {
    if (!isRootCanvas())
        return;
    Rebuild();
    bool clipping = false;
    Rect current;
    for (const Entry& e : entries_) {
        if (e.alpha <= 0)
            continue;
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
    static std::vector<Canvas*> sorted;
    sorted.clear();
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            sorted.push_back(c);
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
