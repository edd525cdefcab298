/*
 * Gives the buff handlers empty bodies, so calling them changes nothing, and DelayHideToolTip
 * finishes without a wait.
 */
#include "progression/BuffController.h"

void BuffController::Start() {}
void BuffController::OnDisable() {}
void BuffController::UpdateViewBuff(const std::any&) {}
void BuffController::OpenPopupDetailBuff(int) {}
void BuffController::OpenDetailBuff(int) {}
void BuffController::ClosePopupDetailBuff(int) {}
engine::Routine BuffController::DelayHideToolTip() {
    co_return;
}
