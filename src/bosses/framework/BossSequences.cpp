/*
 * Runs the stun and the deaths as coroutines that play animations, sounds and effects between
 * timed waits. They work on the behaviour's baseEnemy and, where there is one, its bossMovement.
 * The behaviour is held by reference across the waits, so it must outlive the routine, while the
 * settings are the routine's own copy. Both deaths take the body off the live list as their last
 * step.
 */
#include "bosses/framework/BossSequences.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/MobBehavior.h"
#include "bosses/minibosses/MinibossBehavior.h"
#include "core/CameraShake.h"
#include "core/InGameSound.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/Transform.h"

namespace {
void Shake(float duration, float amount) {
    if (duration <= 0)
        return;
    if (CameraShake* shake = CameraShake::Instance())
        shake->Shake(duration, amount);
}

// The body's gold falls where it stands.
void DropGold(BaseEnemy& body) {
    if (MatchFace* match = MatchFace::Current())
        match->DropGold(&body, body.transform()->position());
}

// The body leaves the live list, which may end the wave.
void Remove(BaseEnemy& body) {
    if (MatchFace* match = MatchFace::Current())
        match->RemoveEnemy(&body, true);
}
} // namespace

namespace BossSequences {

engine::Routine Stun(MobBehavior& boss, StunSettings settings) {
    // Paused rather than stopped, so the same leg of the swing carries on after the stun.
    if (boss.bossMovement)
        boss.bossMovement->PauseMovement();
    BaseEnemy& body = *boss.baseEnemy;
    body.Bob(false, true);
    // Reads currentPhase before the first wait, so it must already be the new phase.
    for (const std::string& name : boss.currentPhase->hitBoxNames)
        boss.ActiveInvulnerableHitBox(name);
    body.PlayAnimationState(AnimatorState::Stunned, settings.animIndex, false, false, false);
    boss.PlayEffect(boss.bossExplodePhase, boss.transform()->position());
    co_await engine::WaitForSeconds(settings.stunTime);
    body.PlayAnimationState(AnimatorState::Idle);
    // With the default settings the boss moves again 1.5 s after the stun began.
    co_await engine::WaitForSeconds(settings.idleWait);
    if (boss.bossMovement)
        boss.bossMovement->PlayMovement();
    body.Bob(true, true);
}

engine::Routine BossDeath(MobBehavior& boss, BossDeathSettings settings) {
    // An empty function must not be called. Capturing by reference works because the settings live
    // in the coroutine's frame until it ends.
    if (settings.waitFirst)
        co_await engine::WaitUntil([&settings] { return settings.waitFirst(); });
    BaseEnemy& body = *boss.baseEnemy;
    // Kills the swing's tween; a leg still running would pull the body away from parkedAt later.
    if (boss.bossMovement)
        boss.bossMovement->StopMovement();
    body.PlayAnimationState(AnimatorState::Dead);
    Shake(settings.firstShake, settings.firstShakeAmount);
    boss.PlayEffect(boss.bossExplodeDie1, boss.transform()->position());
    co_await engine::WaitForSeconds(settings.soundWait);
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossExplodeDead();
    // By default 0.55 + 3.85 = 4.4 s, the length of the first shake, so the second shake follows
    // as the first ends.
    co_await engine::WaitForSeconds(settings.secondWait);
    Shake(settings.secondShake, settings.secondShakeAmount);
    const float effectTime = boss.PlayEffect(boss.bossExplodeDie2, boss.transform()->position());
    // Must come before the body is parked, because DropGold reads its position at the call.
    DropGold(body);
    boss.transform()->setPosition(settings.parkedAt);
    co_await engine::WaitForSeconds(effectTime);
    // Removed after the effect's time has passed, so the wave cannot end through this removal
    // while the explosion still plays.
    Remove(body);
}

engine::Routine MiniBossDeath(MinibossBehavior& miniBoss, MiniBossDeathSettings settings) {
    BaseEnemy& body = *miniBoss.baseEnemy;
    if (settings.stopMoving) {
        body.Bob(false, false);
        if (miniBoss.bossMovement)
            miniBoss.bossMovement->StopMovement();
    }
    body.PlayAnimationState(AnimatorState::Dead);
    Shake(settings.firstShake, settings.firstShakeAmount);
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossDie();
    miniBoss.PlayEffect(miniBoss.bossExplodeDie1, miniBoss.transform()->position());
    co_await engine::WaitForSeconds(settings.secondWait);
    Shake(1, 0.2f);
    // The effect's length is not waited for here: gold, beforeRemove and removal follow in the
    // same step.
    miniBoss.PlayEffect(miniBoss.bossExplodeDie2, miniBoss.transform()->position());
    DropGold(body);
    if (settings.beforeRemove)
        settings.beforeRemove();
    Remove(body);
}

} // namespace BossSequences
