#include "ui/effects/TimedNotice.h"

#include "engine/object/GameObject.h"

void TimedNotice::OnEnable() {
    // A routine ends with its object: switched on again, the notice starts a full period.
    StartRoutine(HideLater());
}

engine::Routine TimedNotice::HideLater() {
    co_await engine::WaitForSeconds(showSeconds);
    gameObject()->SetActive(false);
}
