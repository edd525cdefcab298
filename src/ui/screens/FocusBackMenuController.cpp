/*
 * Adds up frame time and, once it passes timeResetAnimi, starts again from zero and restarts the
 * object's TouchEffect.
 */
#include "ui/screens/FocusBackMenuController.h"

#include "core/ui/TouchEffect.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

void FocusBackMenuController::Update() {
    timer_ += engine::Time::deltaTime();
    if (timer_ <= timeResetAnimi)
        return;
    timer_ = 0;
    if (auto* animation = GetComponent<TouchEffect>())
        animation->Restart();
}
