/*
 * Keeps one popup manager reachable, places the shade among the popup siblings and passes a close
 * request to the top of the stack. Instance finds or makes the manager, while Awake remembers it
 * and records the canvas order that ResetOrder later restores.
 */
#include "online/plugin/PopupManagerQov.h"

#include "engine/gui/Canvas.h"
#include "engine/object/Scene.h"

namespace QOVPlugins {

namespace {
constexpr int kShadeBelowClosing = 2;
constexpr int kChildrenForAShadeBetween = 3;
} // namespace

PopupManagerQov* PopupManagerQov::Instance() {
    if (mInstance)
        return mInstance.get();
    if (PopupManagerQov* found = engine::FindObjectOfType<PopupManagerQov>())
        return found;
    return LoadResource<PopupManagerQov>(kTemplate);
}

void PopupManagerQov::Awake() {
    mInstance = this;
    // The extra templates are copied once here, so an entry must be added before this runs to be
    // in this manager's list.
    for (const PopupTemplate& entry : extraTemplates())
        popupTemplates.push_back(entry);
    if (transparent)
        mTransparentTrans = transparent->transform();
    if (canvas)
        defaultSortingOrder = canvas->sortingOrder;
    engine::DontDestroyOnLoad(gameObject());
}

// Showing puts the shade one index before the popup: a popup at 4 gives 3. Closing steps back two,
// to 2, or switches the shade off when the parent has fewer than three children.
void PopupManagerQov::ChangeTransparentOrder(engine::Transform* topPopupTransform, bool active) {
    if (!mTransparentTrans || !topPopupTransform)
        return;
    if (active) {
        mTransparentTrans->SetSiblingIndex(std::max(0, topPopupTransform->GetSiblingIndex() - 1));
        transparent->SetActive(usingDefaultTransparent);
        return;
    }
    if (parent && parent->childCount() >= kChildrenForAShadeBetween)
        mTransparentTrans->SetSiblingIndex(
            std::max(0, topPopupTransform->GetSiblingIndex() - kShadeBelowClosing));
    else
        transparent->SetActive(false);
}

// The result tells whether the stack still holds popups after the call, not whether one was
// hidden.
bool PopupManagerQov::SequenceHidePopup() {
    if (popupStacks.empty()) {
        if (transparent)
            transparent->SetActive(false);
    } else if (BasePopup* top = popupStacks.back().get()) {
        top->Hide();
    }
    return !popupStacks.empty();
}

void PopupManagerQov::SetSortingOrder(int order) {
    if (canvas)
        canvas->sortingOrder = order;
}

void PopupManagerQov::ResetOrder() {
    SetSortingOrder(defaultSortingOrder);
}

} // namespace QOVPlugins
