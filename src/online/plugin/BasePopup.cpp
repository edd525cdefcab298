/*
 * Takes a popup through its life on a stack shared with the others: Show puts it there and starts
 * the show clip, hiding plays the hide clip, and Destroy takes it off the stack, removes the
 * object and reports back. The stack belongs to PopupManagerQov and is merely pointed to here, so
 * Awake has to run before Show for anything to appear. The end of a clip is not observed but
 * timed, by an Invoke of the clip's length. A popup without a usable clip goes straight on to the
 * next step.
 */
#include "online/plugin/BasePopup.h"

#include "online/plugin/PopupManagerQov.h"
#include "online/plugin/ZelDebug.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace QOVPlugins {

namespace {
constexpr const char* kShowFinish = "OnShowFinish";
constexpr const char* kAnimateShow = "AnimateShow";
constexpr const char* kDestroy = "Destroy";
} // namespace

void BasePopup::Awake() {
    isShowed = false;
    animator = gameObject()->GetComponent<engine::Animator>();
    mTransform = transform();
    mSortOrder = transform()->GetSiblingIndex();
    PopupManagerQov* manager = PopupManagerQov::Instance();
    // Without a manager the pointer stays null, and the methods that use the stack test for that.
    refStacks = manager ? &manager->popupStacks : nullptr;
    if (!animator || showAnimationClip.empty() || hideAnimationClip.empty())
        ZelDebug::LogMessage(
            std::string("Chưa gán Animator hoặc showAnimationClip, hideAnimationClip  cho popup ") +
                TypeName(),
            true);
}

std::string BasePopup::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the deleter has to be free rather than
    // delete.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    // Falls back to the mangled name when demangling fails, so the log message still names some
    // type.
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // The plug-in's namespace is not part of a popup's name.
    if (size_t colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

bool BasePopup::HasClip(const std::string& clip) const {
    return animator && !clip.empty() && animator->ClipInSlot(clip);
}

// Gives 0 for an empty or unknown clip, which callers can add to a wait without a test of their
// own.
float BasePopup::GetAnimationClipDuration(const std::string& clip) const {
    if (!HasClip(clip))
        return 0;
    return animator->ClipInSlot(clip)->length;
}

// A popup already on show is replayed and, if needed, raised. The callbacks passed in that case
// are dropped and those of the first Show stay in force.
void BasePopup::Show(Callback showCompleted, bool overlayOthers, Callback hideCompleted) {
    float waitTime = 0;
    if (isShowed) {
        Reshow();
        // With fewer than two entries, or with this popup's order already at the top, there is
        // nothing to rearrange.
        if (refStacks && refStacks->size() >= 2 && refStacks->back() &&
            mSortOrder != refStacks->back()->mSortOrder)
            MoveElementToTopStack(*refStacks, mSortOrder);
        return;
    }
    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);
    isShowed = true;
    overlay = overlayOthers;
    if (!refStacks)
        return;
    // A popup that does not overlay the others replaces them, and waitTime comes back as the sum
    // of their hide times. If two popups add 0.3 each, AnimateShow is put off by 0.6.
    if (!overlay && !refStacks->empty())
        ForceHideAllCurrent(waitTime);
    engine::Ref<BasePopup> self(this);
    // The search keeps a popup from standing on the stack twice.
    if (std::find(refStacks->begin(), refStacks->end(), self) == refStacks->end())
        refStacks->push_back(self);
    if (!refStacks->empty() && refStacks->back())
        ChangeSortOrder(refStacks->back()->mSortOrder + 1);
    if (waitTime <= 0)
        AnimateShow();
    else
        Invoke(kAnimateShow, waitTime, [this] { AnimateShow(); });
}

// With a clip the completion callback waits for the clip's length; without one it runs at once,
// before the transparent order is changed.
void BasePopup::AnimateShow() {
    if (HasClip(showAnimationClip)) {
        Invoke(kShowFinish, GetAnimationClipDuration(showAnimationClip), [this] { OnShowFinish(); });
        animator->Play(showAnimationClip);
    } else if (showCompletedCallback) {
        showCompletedCallback();
    }
    if (PopupManagerQov* manager = PopupManagerQov::Instance())
        manager->ChangeTransparentOrder(mTransform.get(), true);
}

// OnShowFinish is scheduled again, so the stored completion callback runs once more after a
// replay. Without a show clip it is not called here.
void BasePopup::Reshow() {
    if (HasClip(showAnimationClip)) {
        animator->Play(showAnimationClip, 0);
        Invoke(kShowFinish, GetAnimationClipDuration(showAnimationClip), [this] { OnShowFinish(); });
    }
    if (PopupManagerQov* manager = PopupManagerQov::Instance())
        manager->ChangeTransparentOrder(mTransform.get(), true);
}

void BasePopup::OnShowFinish() {
    if (showCompletedCallback)
        showCompletedCallback();
}

void BasePopup::BaseHide() {
    if (!isShowed)
        return;
    // Cleared before the animation starts, so a second Hide during the hide clip does not start it
    // again.
    isShowed = false;
    AnimateHide();
}

void BasePopup::Hide() {
    BaseHide();
}

// Replaces the callback given to Show. If the hide clip is already running, the new callback is
// the one Destroy will run.
void BasePopup::Hide(Callback hideCompleted) {
    hideCompletedCallback = std::move(hideCompleted);
    BaseHide();
}

void BasePopup::AnimateHide() {
    if (PopupManagerQov* manager = PopupManagerQov::Instance())
        manager->ChangeTransparentOrder(mTransform.get(), false);
    if (HasClip(hideAnimationClip)) {
        animator->Play(hideAnimationClip);
        Invoke(kDestroy, GetAnimationClipDuration(hideAnimationClip), [this] { Destroy(); });
    } else {
        Destroy();
    }
}

void BasePopup::DropFromStack() {
    if (!refStacks)
        return;
    engine::Ref<BasePopup> self(this);
    refStacks->erase(std::remove(refStacks->begin(), refStacks->end(), self), refStacks->end());
}

void BasePopup::Destroy() {
    // Leaves the stack before the callback runs, so code in the callback no longer finds this
    // popup there.
    DropFromStack();
    // Gone from sight now; the object itself goes at the end of the frame, outside this call.
    if (gameObject()->activeSelf()) {
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
    }
    // Moved to a local first, so the callback runs once and may itself store a new one in the
    // member.
    Callback done = std::move(hideCompletedCallback);
    if (done)
        done();
    if (PopupManagerQov* manager = PopupManagerQov::Instance())
        manager->ResetOrder();
}

// An order of -1 means leave the position as it is. Otherwise the sibling index and mSortOrder
// change together, since the stack methods compare popups by mSortOrder.
void BasePopup::ChangeSortOrder(int newSortOrder) {
    if (newSortOrder == -1)
        return;
    transform()->SetSiblingIndex(newSortOrder);
    mSortOrder = newSortOrder;
}

void BasePopup::ForceHideAllCurrent(float& waitTime) {
    while (refStacks && !refStacks->empty()) {
        engine::Ref<BasePopup> top = refStacks->back();
        // Popped before Hide, because a popup without a hide clip is destroyed inside that call
        // and edits the same stack.
        refStacks->pop_back();
        if (!top)
            continue;
        waitTime += top->GetAnimationClipDuration(hideAnimationClip);
        top->Hide();
    }
}

// Raises the popup with the given order and renumbers the rest without gaps. For orders 2, 3, 4
// from the bottom and order 3, the others keep their sequence as 2 and 3, and the chosen popup
// gets 4. Empty references are dropped on the way.
void BasePopup::MoveElementToTopStack(Stack& stack, int order) {
    engine::Ref<BasePopup> setAside;
    Stack others;
    int nextOrder = 0;
    while (!stack.empty()) {
        engine::Ref<BasePopup> popup = stack.back();
        stack.pop_back();
        if (!popup)
            continue;
        if (popup->mSortOrder == order) {
            setAside = popup;
            continue;
        }
        others.push_back(popup);
        // The stack is emptied from the top, so the last value kept is that of the lowest
        // remaining popup, where renumbering starts.
        nextOrder = popup->mSortOrder;
    }
    while (!others.empty()) {
        engine::Ref<BasePopup> popup = others.back();
        others.pop_back();
        popup->ChangeSortOrder(nextOrder++);
        stack.push_back(popup);
    }
    if (setAside) {
        setAside->ChangeSortOrder(nextOrder);
        stack.push_back(setAside);
    }
}

} // namespace QOVPlugins
