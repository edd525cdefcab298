/*
 * Places, fills and hides a tooltip panel. An owner calls Show first and then picks the ways to
 * hide it: a touch notification, a timer or a release on the panel. All of them deactivate the
 * object, and OnDisable then drops the notification listener, so SetHideTouchOut has to be called
 * again for each showing.
 */
#include "shell/Tooltip.h"

#include "core/EventDispatcher.h"
#include "core/ui/SortingUI.h"
#include "shell/ButtonPressed.h"

#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
RectTransform* RectOf(Component* c) {
    return dynamic_cast<RectTransform*>(c->transform());
}
} // namespace

// With a parent 1000 wide, a panel 400 wide at x = 400 has its right edge at 600, which is 100
// past the parent's 500, so x becomes 300. Every test uses the original p, not the moved one.
Vector2 Tooltip::KeepInside(Vector2 p, Vector2 size, Vector2 parent) {
    Vector2 moved = p;
    float halfW = size.x / 2, halfH = size.y / 2, halfPW = parent.x / 2, halfPH = parent.y / 2;
    if (p.x - halfW < -halfPW)
        moved.x += -halfPW - (p.x - halfW);
    if (p.x + halfW > halfPW)
        moved.x -= (p.x + halfW) - halfPW;
    if (p.y + halfH > halfPH)
        moved.y -= (p.y + halfH) - halfPH;
    if (p.y - halfH < -halfPH)
        moved.y += -halfPH - (p.y - halfH);
    return moved;
}

void Tooltip::Show(Vector3 position) {
    // Set as a world position first; the anchored position read below is then the same point in
    // the parent's terms, which KeepInside needs.
    transform()->setPosition(position);
    gameObject()->SetActive(true);
    RectTransform* rect = RectOf(this);
    auto* parent = rect ? dynamic_cast<RectTransform*>(rect->parent()) : nullptr;
    // Without a rect transform on both the panel and its parent, it stays at the given point
    // unclamped.
    if (!rect || !parent)
        return;
    rect->setAnchoredPosition(
        KeepInside(rect->anchoredPosition(), rect->rect().size(), parent->rect().size()));
}

Text* Tooltip::TextContent() const {
    return lbContent.get();
}

void Tooltip::SetContent(const std::string& text) {
    if (lbContent)
        lbContent->setText(text);
}

void Tooltip::SetContentSize(Vector2 size) {
    if (RectTransform* rect = RectOf(this))
        rect->setSizeDelta(size);
}

void Tooltip::SetToolTipType(TOOLTIP_TYPE type) {
    if (type != TOOLTIP_TYPE::NORMAL && type != TOOLTIP_TYPE::NAVI_TIP)
        return;
    SetContentSize({420.3f, 164.9f});
    if (!lbContent)
        return;
    if (auto* textRect = dynamic_cast<RectTransform*>(lbContent->transform()))
        textRect->setSizeDelta({400, 143.4f});
    lbContent->lineSpacing = 1.1f;
    lbContent->alignment = TextAnchor::MiddleCenter;
}

void Tooltip::SetHideTouchOut() {
    // Keeps repeated calls during one showing from registering the listener twice.
    if (isHasEventHideTouchOut)
        return;
    isHasEventHideTouchOut = true;
    EventDispatcher::Instance()->RegisterListener(EventID::NOTI_HIDE_TOOL_TIP, {this, &Tooltip::HideNow});
}

void Tooltip::SetDelayHide(float delay) {
    if (!gameObject()->activeInHierarchy())
        return;
    // Only the latest delay counts: calls at 0 and 1 second with a delay of 1.5 hide the panel at
    // 2.5 seconds.
    StopRoutine(corHide);
    corHide = StartRoutine(DelayHide(delay));
}

Routine Tooltip::DelayHide(float delay) {
    co_await WaitForSeconds(delay);
    gameObject()->SetActive(false);
}

void Tooltip::SetHideSelf() {
    if (auto* own = GetComponent<ButtonPressed>())
        own->SetEventButtonUp([this](ButtonPressed*) { HideSelf(0); });
}

void Tooltip::HideNow(const std::any&) {
    gameObject()->SetActive(false);
}
void Tooltip::HideSelf(int) {
    gameObject()->SetActive(false);
}
// Also false when the panel itself is active but a parent is not.
bool Tooltip::IsShowing() const {
    return gameObject()->activeInHierarchy();
}

void Tooltip::SetHightest() {
    // The flag outlives hiding, so the sorting component is added once per tooltip.
    if (isSortHeightest)
        return;
    isSortHeightest = true;
    gameObject()->AddComponent<SortingUI>()->SetHighestSorting();
}

void Tooltip::OnDisable() {
    // Disabling can also come from a parent; switching the panel itself off keeps it from
    // reappearing when that parent is shown again.
    gameObject()->SetActive(false);
    if (isHasEventHideTouchOut)
        if (EventDispatcher::HasInstance())
            EventDispatcher::Instance()->RemoveListener(EventID::NOTI_HIDE_TOOL_TIP,
                                                        {this, &Tooltip::HideNow});
    isHasEventHideTouchOut = false;
}
