#include "ui/ItemUI.h"

#include "match/GameController.h"

#include "engine/gui/Image.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

using namespace engine;

void ItemUI::Awake() {
    current = this;
}

void ItemUI::OnDestroy() {
    if (current.get() == this)
        current = nullptr;
}

void ItemUI::Start(Dial& dial, float time, bool reset, bool scaledByMatch) {
    dial.time = time;
    if (!reset) {
        if (dial.coolDown)
            dial.coolDown->gameObject()->SetActive(true);
        // One routine per dial: a new start replaces the one running.
        StopRoutine(dial.routine);
        dial.routine = StartRoutine(CoolDown(dial, scaledByMatch));
    }
    if (dial.coolDown)
        dial.coolDown->SetAsFirstSibling();
}

void ItemUI::Cancel(Dial& dial) {
    dial.time = 0;
    if (dial.coolDown)
        dial.coolDown->gameObject()->SetActive(false);
}

Routine ItemUI::CoolDown(Dial& dial, bool scaledByMatch) {
    float full = dial.time;
    while (dial.time > 0 && full > 0) {
        if (dial.image)
            dial.image->setFillAmount(dial.time / full);
        GameController* match = GameController::Instance();
        // The magnet runs on between waves; the match holds the other power-ups' timers there.
        float rate = scaledByMatch && match ? match->powerupCountDownRate : 1;
        dial.time -= (scaledByMatch ? Time::deltaTime() : Time::unscaledDeltaTime()) * rate;
        co_await NextFrame();
    }
    // A full time of zero or less has nothing to show.
    if (dial.coolDown)
        dial.coolDown->gameObject()->SetActive(false);
}

void ItemUI::MagnetCoolDown(float time, bool reset) {
    Start(magnet, time, reset, false);
}

void ItemUI::OverLoadCoolDown(float time, bool reset) {
    Start(overLoad, time, reset, true);
}

void ItemUI::ShieldCoolDown(float time, bool reset) {
    Start(shield, time, reset, true);
}

void ItemUI::CancelMagnetCoolDown() {
    Cancel(magnet);
}

void ItemUI::CancelOverloadCoolDown() {
    Cancel(overLoad);
}
