#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace QOVPlugins {

// A popup of the plug-in's own framework: shown on the shared stack of open popups, over them or in place
// of them, animated in and out by two clips of its animator, and destroyed when it has hidden.
class BasePopup : public engine::Component {
public:
    using Callback = std::function<void()>;
    using Stack = std::vector<engine::Ref<BasePopup>>;

    engine::Ref<engine::Animator> animator;
    // Clip slots of the animator; each state is named after its clip.
    std::string showAnimationClip;
    std::string hideAnimationClip;
    int mSortOrder = 0;
    engine::Ref<engine::Transform> mTransform;
    bool overlay = false;
    Stack* refStacks = nullptr;
    Callback hideCompletedCallback;
    Callback showCompletedCallback;

    bool IsShowed() const { return isShowed; }

    void Awake() override;
    void Show(Callback showCompleted = {}, bool overlay = false, Callback hideCompleted = {});
    void Reshow();
    virtual void Hide();
    void Hide(Callback hideCompleted);
    void OnCloseClick() { Hide(); }
    void AnimateShow();
    void AnimateHide();
    void OnShowFinish();
    void Destroy();
    int SortOrder() const { return mSortOrder; }
    void ChangeSortOrder(int newSortOrder);
    void ForceHideAllCurrent(float& waitTime);
    float GetAnimationClipDuration(const std::string& clip) const;
    static void MoveElementToTopStack(Stack& stack, int order);

protected:
    void BaseHide();
    bool isShowed = false;

private:
    std::string TypeName() const;
    bool HasClip(const std::string& clip) const;
    void DropFromStack();
};

} // namespace QOVPlugins
