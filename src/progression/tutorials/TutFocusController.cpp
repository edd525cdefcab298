/*
 * Shows a pointer on a control when the saved tutorial state says it is that control's turn, and
 * moves the state on when the control is used. UpdateState decides from the keeper's tutorial
 * switch, queue head, finished list and step; it runs on creation, on enabling and on
 * UPDATE_STATE_TUTORIAL. ChangeTutorialStep saves the next step and posts that event, so the focus
 * point whose stepCurrent equals the new step can show itself.
 */
#include "progression/tutorials/TutFocusController.h"

#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "progression/ProgressionTemplates.h"

#include "engine/gui/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

using namespace engine;

namespace {
bool Holds(const std::vector<TutorialData>& list, TutorialData entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}
} // namespace

TutFocusController* TutFocusController::Create(Transform* control, std::vector<TutorialData> condition,
                                               int stepCurrent, int stepNext, bool isFinalFocus) {
    const Template* source = Templates::Load(ProgressionTemplates::kTutFocus);
    if (!source || !control)
        return nullptr;
    auto* focus = Instantiate(*source, control)->GetComponent<TutFocusController>();
    focus->condition = std::move(condition);
    focus->stepCurrent = stepCurrent;
    focus->stepNext = stepNext;
    focus->isFinalFocus = isFinalFocus;
    // The template starts with an empty condition, which matches no tutorial, so the state has to
    // be worked out again once the real values are in.
    focus->UpdateState({});
    return focus;
}

void TutFocusController::PlacePointer(Vector2 anchor, Vector2 pivot, Vector2 offset, float degrees) {
    auto* pointer = focusObject ? dynamic_cast<RectTransform*>(focusObject->transform()) : nullptr;
    if (!pointer)
        return;
    // Both anchors are the same point, so the pointer keeps its size whatever the control's size,
    // and the offset is measured from that point.
    pointer->setAnchors(anchor, anchor);
    pointer->setPivot(pivot);
    pointer->setAnchoredPosition(offset);
    pointer->setLocalRotationZ(degrees);
}

// Listening from the moment it is made, so that a change posted before its first frame reaches it.
void TutFocusController::Awake() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::UPDATE_STATE_TUTORIAL, EventDispatcher::Callback(this, &TutFocusController::UpdateState));
}

void TutFocusController::Start() {
    ResetStepCurrent();
}

void TutFocusController::OnEnable() {
    UpdateState({});
    ResetStepCurrent();
}

void TutFocusController::OnDisable() {
    ResetStepCurrent();
}

void TutFocusController::Update() {
    if (!IsShowing())
        return;
    timeResetAnimi += Time::deltaTime();
    if (timeResetAnimi > kAnimationRestartSeconds) {
        timeResetAnimi = 0;
        // A pulse cut off halfway would leave an odd scale for the next one to start from, so the
        // old tween is killed and the scale set back first. Four yoyo loops of 0.4 s go 1, 1.2, 1,
        // 1.2, 1 and end at normal size after 1.6 s.
        Tweens::Kill(focusObject.get());
        focusObject->transform()->setLocalScale({1, 1, 1});
        Tweens::Scale(focusObject->transform(), 1.2f, 0.4f)
            .SetLoops(4, LoopType::Yoyo)
            .SetTarget(focusObject.get());
    }
}

bool TutFocusController::IsShowing() const {
    return focusObject && focusObject->activeSelf();
}

void TutFocusController::UpdateState(const std::any&) {
    // Hidden first, so that every early return below leaves the pointer off.
    if (focusObject)
        focusObject->SetActive(false);
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || !keeper->GetEnableTutorial() || keeper->GetTutorialQueue().empty())
        return;
    if (!Holds(condition, keeper->GetTutorialQueue().front()))
        return;
    // One finished entry of the condition is enough to keep the pointer hidden, even when the
    // queue's head is a different one.
    for (TutorialData entry : condition)
        if (Holds(keeper->GetTutorialSuccess(), entry))
            return;
    if (keeper->GetTutorialStep() == stepCurrent && focusObject) {
        focusObject->SetActive(true);
        timeResetAnimi = 0;
    }
}

void TutFocusController::ChangeTutorialStep() {
    DataKeeper* keeper = GameData::Keeper();
    if (!IsShowing() || !keeper)
        return;
    if (isFinalFocus) {
        auto& queue = keeper->GetTutorialQueue();
        if (!queue.empty()) {
            // Copied out, so that the second call still has the entry after the first has changed
            // the queue.
            TutorialData head = queue.front();
            keeper->ChangeTutorialQueue(head, false);
            keeper->AddTutorialSuccess(head);
        }
        keeper->SetTutorialStep(0);
    } else {
        keeper->SetTutorialStep(stepNext);
        EventDispatcher::Instance()->PostEvent(EventID::UPDATE_STATE_TUTORIAL, {});
    }
    if (focusObject)
        focusObject->SetActive(false);
}

void TutFocusController::ResetStepCurrent() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || keeper->GetTutorialQueue().empty())
        return;
    // Only the focus point of step 0 rewinds its tutorial: with step 2 saved, enabling the step 0
    // control sets it back to 0, while the step 2 control leaves it alone.
    if (Holds(condition, keeper->GetTutorialQueue().front()) && stepCurrent == 0)
        keeper->SetTutorialStep(0);
}

Routine TutFocusController::DelayAction(float dTime, std::function<void()> callback) {
    co_await WaitForSeconds(dTime);
    if (callback)
        callback();
}
