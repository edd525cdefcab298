/*
 * Turns the frame's touches, mouse and wheel into events for UI components. Process refreshes the
 * root canvases, then feeds each touch to Press, Move or Release; these find the element with
 * Raycast, the taking object on or above it with Handler, and deliver with Send. A press fixes the
 * takers of its later events in the pointer's record, which State keeps between frames, so a drag
 * keeps its target wherever the pointer goes.
 */
#include "engine/gui/EventSystem.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/EventHandlers.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <vector>

namespace engine {

namespace {
struct State {
    std::vector<PointerEventData> pointers;
    Ref<GameObject> selected;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

PointerEventData& PointerFor(int id) {
    for (auto& p : S().pointers)
        if (p.pointerId == id)
            return p;
    // Adding a record may move the others, so a reference from an earlier call mustn't be kept
    // across this one.
    S().pointers.push_back({});
    S().pointers.back().pointerId = id;
    return S().pointers.back();
}

// The nearest enabled component taking that event, on the object or above it.
template <typename H> H* Handler(GameObject* from, GameObject** owner = nullptr) {
    // A disabled handler is passed over and the search goes on upwards. owner stays untouched when
    // nothing is found, so callers set it to null first.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        for (auto& slot : t->gameObject()->slots())
            if (slot.component->isActiveAndEnabled())
                if (auto* h = dynamic_cast<H*>(slot.component.get())) {
                    if (owner)
                        *owner = t->gameObject();
                    return h;
                }
    return nullptr;
}

// Sends to every handler of that kind on exactly that object (it may have gone since the press).
template <typename H, typename F> void Send(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy())
        return;
    Ref<GameObject> alive = go;
    // Goes by index and checks alive at each step, because a handler may add or remove components
    // or destroy the object.
    for (size_t i = 0; alive && i < go->slots().size(); ++i) {
        Component* c = go->slots()[i].component.get();
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c))
                call(*h);
    }
}
template <typename H, typename F> void Send(const Ref<GameObject>& object, F&& call) {
    Send<H>(object.get(), std::forward<F>(call));
}

bool Within(GameObject* object, GameObject* ancestor) {
    return object && ancestor &&
           (object == ancestor || object->transform()->IsChildOf(ancestor->transform()));
}

void UpdateHover(PointerEventData& p, GameObject* hit) {
    p.hovered = hit;
    GameObject* owner = nullptr;
    Handler<IPointerEnterHandler>(hit, &owner);
    // Compares takers, not elements, so moving between two children of one taker sends no exit or
    // enter.
    if (owner == p.enterHandler.get())
        return;
    Send<IPointerExitHandler>(p.enterHandler, [&](auto& h) { h.OnPointerExit(p); });
    p.enterHandler = owner;
    Send<IPointerEnterHandler>(p.enterHandler, [&](auto& h) { h.OnPointerEnter(p); });
}

void Press(PointerEventData& p, Vector2 position) {
    p.pressed = true;
    p.position = p.pressPosition = position;
    p.delta = {};
    p.pressTime = Time::unscaledTime();
    p.dragging = false;
    p.eligibleForClick = true;
    p.holdSent = false;
    GameObject* hit = EventSystem::Raycast(position);
    UpdateHover(p, hit);
    p.pressRaw = hit;
    // The selection is cleared before the call, so that a handler asking for it finds none. A
    // press inside the selected object keeps it.
    if (GameObject* selected = S().selected.get(); selected && !Within(hit, selected)) {
        S().selected.reset();
        Send<IDeselectHandler>(selected, [&](auto& h) { h.OnDeselect(); });
    }
    GameObject *down = nullptr, *click = nullptr, *drag = nullptr, *hold = nullptr;
    Handler<IPointerDownHandler>(hit, &down);
    Handler<IPointerClickHandler>(hit, &click);
    Handler<IDragHandler>(hit, &drag);
    Handler<IPointerHoldHandler>(hit, &hold);
    // When nothing takes the press itself, the click taker stands in, so that it still gets the
    // matching release.
    p.pointerPress = down ? down : click;
    p.clickHandler = click;
    p.pointerDrag = drag;
    p.holdHandler = hold;
    Send<IPointerDownHandler>(p.pointerPress, [&](auto& h) { h.OnPointerDown(p); });
}

// Process calls this each frame for a held touch, even a still one, which is what lets the hold
// time run out.
void Move(PointerEventData& p, Vector2 position) {
    p.delta = position - p.position;
    p.position = position;
    UpdateHover(p, EventSystem::Raycast(position));
    if (p.pointerDrag && !p.dragging &&
        (position - p.pressPosition).magnitude() >= EventSystem::dragThreshold) {
        // A drag is never a click: a swipe across a page of buttons presses none of them. A press
        // taken by another object than the drag ends here.
        p.dragging = true;
        p.eligibleForClick = false;
        Send<IBeginDragHandler>(p.pointerDrag, [&](auto& h) { h.OnBeginDrag(p); });
        // Forgetting the press taker here keeps Release from sending it a second release. When it
        // is also the drag taker, it gets its one release at the end.
        if (p.pointerPress != p.pointerDrag) {
            Send<IPointerUpHandler>(p.pointerPress, [&](auto& h) { h.OnPointerUp(p); });
            p.pointerPress.reset();
        }
    }
    if (p.dragging && p.delta != Vector2{})
        Send<IDragHandler>(p.pointerDrag, [&](auto& h) { h.OnDrag(p); });
    if (!p.holdSent && !p.dragging && p.holdHandler &&
        Time::unscaledTime() - p.pressTime >= EventSystem::holdSeconds &&
        Within(p.hovered.get(), p.holdHandler.get())) {
        // eligibleForClick stays set, so letting go after a hold still clicks unless a drag
        // follows or a handler clears it.
        p.holdSent = true;
        Send<IPointerHoldHandler>(p.holdHandler, [&](auto& h) { h.OnPointerHold(p); });
    }
}

void Release(PointerEventData& p, Vector2 position, bool canceled) {
    // The last movement counts first: it may start a drag, which rules out the click, and it
    // updates hovered for the check below.
    Move(p, position);
    Send<IPointerUpHandler>(p.pointerPress, [&](auto& h) { h.OnPointerUp(p); });
    GameObject* clickNow = nullptr;
    Handler<IPointerClickHandler>(p.hovered.get(), &clickNow);
    // The element now under the pointer must lead to the same click taker as at the press. Being
    // canceled skips the click but not the release or the end of a drag.
    if (!canceled && p.eligibleForClick && clickNow && clickNow == p.clickHandler.get())
        Send<IPointerClickHandler>(p.clickHandler, [&](auto& h) { h.OnPointerClick(p); });
    if (p.dragging)
        Send<IEndDragHandler>(p.pointerDrag, [&](auto& h) { h.OnEndDrag(p); });
    p.pressed = p.dragging = p.eligibleForClick = false;
    p.pressRaw.reset();
    p.pointerPress.reset();
    p.clickHandler.reset();
    p.pointerDrag.reset();
    p.holdHandler.reset();
    if (p.pointerId != 0)
        UpdateHover(p, nullptr); // a lifted finger hovers over nothing
}
} // namespace

void EventSystem::EnsureHooked() {
    auto& s = S();
    if (s.hooked)
        return;
    s.hooked = true;
    // Reading Input first makes it hook in before us, so its events are in place when we run.
    Input::touchCount();
    Application::AddHook(FramePhase::Input, [] { Process(); });
}

void EventSystem::Process() {
    // Comes before the raycasts below, so hits are tested against this frame's rectangles.
    for (Canvas* canvas : Canvas::Sorted())
        canvas->Refresh();
    auto& s = S();
    std::vector<PointerEventData>& pointers = s.pointers;
    int count = Input::touchCount();
    bool mouseTouching = false;
    for (int i = 0; i < count; ++i) {
        Touch t = Input::GetTouch(i);
        mouseTouching |= t.fingerId == 0;
        PointerEventData& p = PointerFor(t.fingerId);
        // A touch first seen after its start is pressed as well. A new start on a pointer still
        // held closes the old press without a click.
        if (t.phase == TouchPhase::Began || !p.pressed) {
            if (p.pressed)
                Release(p, p.position, true);
            // Pressed where the touch was before this frame's movement: at x = 110 with a delta of
            // 10 it presses at 100, and the Move that follows sees 10.
            Press(p, t.position - t.deltaPosition);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            Release(p, t.position, t.phase == TouchPhase::Canceled);
        else
            Move(p, t.position);
    }
    // A pointer whose touch has gone without an end (input reset) is let go.
    for (auto& p : pointers) {
        if (!p.pressed)
            continue;
        bool present = false;
        for (int i = 0; i < count; ++i)
            present |= Input::GetTouch(i).fingerId == p.pointerId;
        if (!present)
            Release(p, p.position, true);
    }
    if (!mouseTouching) {
        PointerEventData& mouse = PointerFor(0);
        // The delta needs the old position, so it is taken before the new one is stored.
        mouse.delta = Input::mousePosition() - mouse.position;
        mouse.position = Input::mousePosition();
        UpdateHover(mouse, Raycast(mouse.position));
    }
    if (float notches = Input::mouseScrollDelta(); notches != 0) {
        PointerEventData wheel;
        wheel.position = Input::scrollPosition();
        wheel.scrollDelta = notches;
        GameObject* owner = nullptr;
        Handler<IScrollHandler>(Raycast(wheel.position), &owner);
        Send<IScrollHandler>(owner, [&](auto& h) { h.OnScroll(wheel); });
    }
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    const auto& canvases = Canvas::Sorted();
    // Both lists run back to front, so going backwards meets the front-most element first. The
    // graphic's own switches are read again, since a handler may have changed them after the
    // refresh.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto& entries = (*c)->entries();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->raycastable || !e->graphic->raycastTarget || !e->graphic->isActiveAndEnabled())
                continue;
            if (e->clipped && !e->clip.Contains(screen))
                continue;
            RectTransform* rt = e->graphic->rectTransform();
            if (rt && rt->ContainsScreenPoint(screen))
                return e->graphic->gameObject();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* p = pointer(pointerId);
    return p && p->hovered;
}

// Null for an id not seen yet; the result points into the list, which a new pointer may move.
const PointerEventData* EventSystem::pointer(int pointerId) {
    for (auto& p : S().pointers)
        if (p.pointerId == pointerId)
            return &p;
    return nullptr;
}

GameObject* EventSystem::currentSelected() {
    return S().selected.get();
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = S().selected.get();
    if (old == object)
        return;
    // Stored first, so the old object's handler already sees the new selection; null just clears
    // it.
    S().selected = object;
    Send<IDeselectHandler>(old, [&](auto& h) { h.OnDeselect(); });
}

} // namespace engine
