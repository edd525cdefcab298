/*
 * Carries a shard from launch to break by polling on fixed steps. OnEnable sets two latches; the
 * first border crossing clears one and goes through Bounce to StartPin, while the boss's destroy
 * flag clears the other and breaks the shard directly. Shards share their pin count and the attack
 * flag through statics in MiniBossCheckInAttack3.
 */
#include "bosses/minibosses/Yellow/MiniBossYellowBullet.h"

#include "bosses/framework/BossBehaviorBase.h"
#include "bosses/minibosses/Yellow/MiniBossCheckInAttack3.h"
#include "core/Static.h"
#include "enemies/EnemyBullet.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/shots/BulletMover.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace {
constexpr float kEdgeInset = 0.15f;
constexpr float kGrowTime = 3;
constexpr const char* kBreakEffect = "MiniBossYellow_Shard_Destroy";
} // namespace

// On every use from the store: the shard starts watching the border and the Yellow again.
void MiniBossYellowBullet::OnEnable() {
    // With MaxX() at 3, the shard pins once |x| passes 2.85.
    xEdge = Static::MaxX() - kEdgeInset;
    yEdge = Static::MaxY() - kEdgeInset;
    checkBounce = checkBossIsDestroy = true;
    if (Grows()) {
        transform()->setLocalScale({0, 0, 1});
        engine::Tweens::Scale(transform(), {1, 1, 1}, kGrowTime);
    }
}

void MiniBossYellowBullet::FixedUpdate() {
    const engine::Vector3 at = transform()->position();
    if (checkBounce && (std::abs(at.x) > xEdge || std::abs(at.y) > yEdge)) {
        // Cleared first, since a pinned shard stays beyond the edge and would otherwise be counted
        // again on later fixed steps.
        checkBounce = false;
        Bounce({at.x, at.y});
    }
    if (checkBossIsDestroy && MiniBossCheckInAttack3::miniBossYellowIsDestroy) {
        checkBossIsDestroy = false;
        DestroyBullet();
    }
}

void MiniBossYellowBullet::Bounce(engine::Vector2 /*position*/) {
    StartPin();
}

void MiniBossYellowBullet::StartPin() {
    MiniBossCheckInAttack3::COUNT_BULLET += 1;
    if (auto* mover = GetComponent<engine::BulletMover>()) {
        // The count already includes this shard: with SUM_BULLET at 4, the fourth pin clears the
        // flag.
        if (MiniBossCheckInAttack3::COUNT_BULLET >= MiniBossCheckInAttack3::SUM_BULLET)
            MiniBossCheckInAttack3::inAttack3 = false;
        mover->Stop();
        mover->StopAllRoutines();
    }
    Setup({0, 0}, 0, 1);
    StartRoutine(DelayAction(kPinTime, [this] { DestroyBullet(); }));
}

void MiniBossYellowBullet::DestroyBullet() {
    // The pin timer and the boss's destroy flag both lead here, so an inactive shard leaves before
    // it plays another effect.
    if (!gameObject()->activeInHierarchy())
        return;
    // The break effect goes back to its folder once played: left in the scene, each break would build
    // a new one.
    BossBehaviorBase::PlayEffect(kBreakEffect, transform()->position());
    EnemyBullet::Leave(*this);
}

engine::Routine MiniBossYellowBullet::DelayAction(float dTime, std::function<void()> callback) {
    co_await engine::WaitForSeconds(dTime);
    callback();
}
