#include "shell/effects/CoinEffectController.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

const char* CoinEffectController::TargetName(REWARD_QUEST kind) {
    switch (kind) {
    case REWARD_QUEST::GOLD:
        return "icon_gold";
    case REWARD_QUEST::CRYSTAL:
        return "icon_ruby";
    case REWARD_QUEST::OTHER:
        break;
    }
    return "pos_fx_quest_to_upgrade";
}

float CoinEffectController::FlightTime(REWARD_QUEST kind) {
    return kind == REWARD_QUEST::OTHER ? 0.5f : 0.3f;
}

void CoinEffectController::OnEnable() {
    Invoke("MoveToTarget", kStartDelay, [this] { MoveToTarget(); });
}

void CoinEffectController::Start() {
    listSpGift.clear();
    for (Transform* child : transform()->children())
        listSpGift.emplace_back(child);
}

void CoinEffectController::MoveToTarget() {
    // Without its counter on screen the icons stay where they are; the effect still goes.
    if (GameObject* target = GameObject::Find(TargetName(rwQuest))) {
        Vector3 to = target->transform()->position();
        for (const auto& icon : listSpGift)
            if (icon) {
                float delay = static_cast<float>(Random::Range(10, 20)) / 100;
                Tweens::Move(icon.get(), to, FlightTime(rwQuest)).SetDelay(delay);
            }
    }
    StartRoutine(DestroyLater());
}

Routine CoinEffectController::DestroyLater() {
    co_await WaitForSeconds(kLifeAfterStart);
    // Only the effect's own object goes: its parent is the screen it was shown on.
    Destroy(gameObject());
}
