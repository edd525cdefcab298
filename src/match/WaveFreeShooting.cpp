/*
 * Lets passing creeps fire while they cross the middle band of the screen. SetSkillRate fixes the
 * bullet limit and cooldown; each Action then draws a count, picks random shooters for the bullets
 * still allowed, and hands them to a routine that orders them one by one.
 */
#include "match/WaveFreeShooting.h"

#include "match/BehaviorCount.h"
#include "match/GameController.h"

#include "core/Static.h"
#include "data/content/DifficultScaling.h"
#include "enemies/EnemyBehavior.h"

#include "engine/object/GameObject.h"

#include <any>

namespace {
constexpr float kFreeCoolDownFactor = 0.5f;
} // namespace

// Pulls both side edges in by kEdgeMargin: edges at -5 and 5 would give a band from -3.5 to 3.5.
void WaveFreeShooting::Start() {
    maxX = Static::MaxX() - kEdgeMargin;
    minX = Static::MinX() + kEdgeMargin;
}

void WaveFreeShooting::SetSkillRate(const MobBehaviorDifficult& difficult,
                                    const DifficultScaling& diffScaling, BehaviorScript /*behaviorScript*/) {
    // The dive maximum of the row, as free waves have always drawn it.
    bulletLimit = BehaviorCount::FromAmount(2 * difficult.diveMaxNumber *
                                            static_cast<float>(diffScaling.maxBulletNumber));
    coolDown = 0;
    // The factor halves the wait: 4 over 2 gives 2, then 1.
    defaultCoolDown = diffScaling.bulletCoolDown / difficult.bulletCoolDown * kFreeCoolDownFactor;
}

void WaveFreeShooting::Action() {
    GameController* match = GameController::Instance();
    // A behaviour started before its first frame has no band yet.
    if (maxX <= minX)
        Start();
    int count = BehaviorCount::Draw(bulletLimit);
    candidates.clear();
    for (auto& enemy : match->enemies) {
        if (!enemy || enemy->enemyType != EnemyType::Creep ||
            !enemy->behaviors.contains(BehaviorType::Shoot) || !enemy->isFree() || !enemy->inScreen)
            continue;
        float x = enemy->transform()->position().x;
        if (x > minX && x < maxX)
            candidates.push_back(enemy.get());
    }
    // Shuffled before the cut, otherwise the enemies listed first would be the ones to fire.
    Static::Shuffle(candidates);
    // Bullets already in flight count against the draw: 5 drawn with 3 flying leaves 2 shooters,
    // and more flying than drawn leaves none.
    int room = count - static_cast<int>(match->enemyBullets.size());
    candidates.resize(room > 0 ? static_cast<size_t>(room) : 0);
    coolDown = defaultCoolDown;
    StartRoutine(StartAttack(candidates));
}

engine::Routine WaveFreeShooting::StartAttack(EnemyPick enemies) {
    for (const auto& enemy : enemies) {
        // Checked again because the enemy may have died, become busy or left the screen during the
        // gaps.
        if (enemy && enemy->gameObject()->activeInHierarchy() && enemy->isFree() && enemy->inScreen) {
            auto it = enemy->behaviors.find(BehaviorType::Shoot);
            if (it != enemy->behaviors.end() && it->second) {
                std::any order[] = {ActionType::ShootFree};
                it->second->Action(order);
            }
        }
        co_await engine::WaitForSeconds(BehaviorCount::OrderGap());
    }
}
