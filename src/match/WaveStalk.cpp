/*
 * Orders the free creeps that can stalk to do so, one after another with a fixed gap. SetSkillRate
 * sets the cooldown and hands the accelerations to the enemies listed at that time; Action gathers
 * the creeps and starts the routine.
 */
#include "match/WaveStalk.h"

#include "match/GameController.h"

#include "data/content/DifficultScaling.h"
#include "enemies/Stalk.h"

#include "engine/object/GameObject.h"

#include <any>

void WaveStalk::SetSkillRate(const MobBehaviorDifficult& difficult, const DifficultScaling& diffScaling,
                             BehaviorScript /*behaviorScript*/) {
    // Dividing by the row's value means a larger one brings stalks closer together: 6 over 1.5
    // gives 4.
    defaultCoolDown = diffScaling.stalkCoolDown / difficult.stalkCoolDown;
    const float s = difficult.stalkAccel * diffScaling.stalkAccel;
    for (auto& enemy : GameController::Instance()->enemies) {
        if (!enemy)
            continue;
        auto it = enemy->behaviors.find(BehaviorType::Stalk);
        // The leading colons are needed because the member function Stalk hides the class of that
        // name here.
        if (auto* stalk = it != enemy->behaviors.end() ? dynamic_cast<::Stalk*>(it->second.get()) : nullptr)
            stalk->SetAccels({s * kLowAccelFactor, s * kHighAccelFactor});
    }
}

// No limit is applied: each eligible creep gets its turn, in list order.
void WaveStalk::Action() {
    candidates.clear();
    for (auto& enemy : GameController::Instance()->enemies)
        if (enemy && enemy->enemyType == EnemyType::Creep && enemy->behaviors.contains(BehaviorType::Stalk) &&
            enemy->isFree())
            candidates.push_back(enemy.get());
    coolDown = defaultCoolDown;
    StartRoutine(Stalk(candidates));
}

engine::Routine WaveStalk::Stalk(EnemyPick enemies) {
    for (const auto& enemy : enemies) {
        if (enemy && enemy->gameObject()->activeInHierarchy()) {
            auto it = enemy->behaviors.find(BehaviorType::Stalk);
            if (it != enemy->behaviors.end() && it->second) {
                std::any order[] = {ActionType::Stalk};
                it->second->Action(order);
            }
        }
        // The gap also follows a skipped enemy, so later orders keep their timing.
        co_await engine::WaitForSeconds(kOrderGap);
    }
}
