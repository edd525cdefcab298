#include "ui/ItemUI.h"

#include "match/GameController.h"

#include "engine/gui/Text.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

#include <cmath>

void ItemUI::Awake() {
    instance = this;
}

void ItemUI::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
}

void ItemUI::Set(Dial& dial, float time, bool reset) {
    dial.time = time;
    if (!reset) {
        dial.running = true;
        if (dial.label)
            dial.label->gameObject()->SetActive(true);
    }
}

void ItemUI::Cancel(Dial& dial) {
    dial.time = 0;
    dial.running = false;
    if (dial.label)
        dial.label->gameObject()->SetActive(false);
}

void ItemUI::Run(Dial& dial, float dt) {
    if (!dial.running)
        return;
    dial.time -= dt;
    if (dial.time <= 0) {
        Cancel(dial);
        return;
    }
    if (dial.label)
        dial.label->setText(fmt::format("{:.0f}", std::ceil(dial.time)));
}

void ItemUI::Update() {
    float dt = engine::Time::deltaTime();
    GameController* match = GameController::Instance();
    float rate = match ? match->powerupCountDownRate : 1;
    Run(overload, dt * rate);
    Run(shield, dt * rate);
    Run(magnet, dt);
}

void ItemUI::OverLoadCoolDown(float time, bool reset) {
    Set(overload, time, reset);
}

void ItemUI::ShieldCoolDown(float time, bool reset) {
    Set(shield, time, reset);
}

void ItemUI::MagnetCoolDown(float time, bool reset) {
    Set(magnet, time, reset);
}

void ItemUI::CancelOverloadCoolDown() {
    Cancel(overload);
}

void ItemUI::CancelMagnetCoolDown() {
    Cancel(magnet);
}
