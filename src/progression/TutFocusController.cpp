/*
 * Gives the tutorial focus controller methods that do nothing: Create returns null, so callers
 * must check its result, and IsShowing is false at all times.
 */
#include "progression/TutFocusController.h"

TutFocusController* TutFocusController::Create(engine::Transform*, std::vector<TutorialData>, int, int,
                                               bool) {
    return nullptr;
}
void TutFocusController::Start() {}
void TutFocusController::OnEnable() {}
void TutFocusController::OnDisable() {}
void TutFocusController::Update() {}
void TutFocusController::ChangeTutorialStep() {}
void TutFocusController::UpdateState(const std::any&) {}
void TutFocusController::ResetStepCurrent() {}
// Finishes without waiting for the delay or calling the function.
engine::Routine TutFocusController::DelayAction(float, std::function<void()>) {
    co_return;
}
bool TutFocusController::IsShowing() const {
    return false;
}
