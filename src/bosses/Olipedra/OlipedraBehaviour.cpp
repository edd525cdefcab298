/*
 * Runs the three phases of the diving boss as endless attack routines that each phase starts side
 * by side. The attacks meet only through shared state: canShot holds the guns, isDiveActive makes
 * the lasers skip a turn, isLazerActive blocks a dive and delays the spread gun, and the two
 * firing times make a dive hold off after recent fire. PhaseEnd stops the routines but not the
 * tweens or lasers already under way. The next phase therefore stuns the boss, stops its movement,
 * flies it back to posInit and resets the flags before it starts its own attacks.
 */
#include "bosses/Olipedra/OlipedraBehaviour.h"

#include "arena/LaserBeam.h"
#include "arena/MatchFace.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/InGameSound.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace {
// The spread gun fires its entry 3.
constexpr size_t kSpreadGun = 3;
constexpr float kOlipedraStunTime = 2;
constexpr float kStunIdle = 0.5f;
constexpr float kReturnTime = 2;
// A held gun looks at canShot this often, so it may resume up to 0.1 s late.
constexpr float kHoldPoll = 0.1f;
constexpr float kGunSetUp = 0.5f;
constexpr float kSpreadAfter = 0.2f;
constexpr float kPairAfter = 0.05f;
// The spread gun holds this long while the side lasers burn.
constexpr float kSpreadLaserWait = 2;
constexpr float kSpreadAccel = -1;
constexpr float kLaserTime = 1.5f;
constexpr float kLaserWarning = 1;
// Equals the warning plus the burn (1 + 1.5 s), so the swing restarts as the lasers end. Change
// the three together.
constexpr float kSwingAfterLaser = 2.5f;
constexpr float kDiveSettle = 0.05f;
constexpr int64_t kGunsRecently = 1000; // milliseconds
constexpr float kGunWait = 1;
// After arriving at its dive target the guns open again once this share of a leg has passed.
constexpr float kFireAgainShare = 0.75f;
constexpr float kSwingAfterDive = 0.05f;

// A row names its value by member pointer where it can. The spread cool-downs are array elements,
// which a member pointer cannot name, so those rows return a reference from a lambda instead.
const BossScaling<OlipedraBehaviour> kOlipedraScaling{
    "Olipedra",
    {
        {"spreadshot_cooldownp1", nullptr, nullptr,
         [](OlipedraBehaviour& b) -> float& { return b.attack1CoolDowns[0]; }},
        {"spreadshot_cooldownp2", nullptr, nullptr,
         [](OlipedraBehaviour& b) -> float& { return b.attack1CoolDowns[1]; }},
        {"spreadshot_cooldownp3", nullptr, nullptr,
         [](OlipedraBehaviour& b) -> float& { return b.attack1CoolDowns[2]; }},
        {"straightshot_speed", &OlipedraBehaviour::straightShotBulletSpeed},
        {"laser_cooldown", &OlipedraBehaviour::laserCoolDown},
        {"dive_timedive", &OlipedraBehaviour::diveTimeDive},
    }};

InGameSound* Sound() {
    return InGameSound::Instance();
}

void OlipedraPlay(engine::ParticleSystem* particles) {
    if (particles)
        particles->Play();
}
} // namespace

// Rounds to the nearest millisecond: 1.2346 s becomes 1235. The clock is read as a double because
// a float holding 20000 s can only move in steps of about 2 ms.
int64_t OlipedraBehaviour::NowMs() {
    return static_cast<int64_t>(std::llround(engine::Time::timeAsDouble() * 1000));
}

// The two waits add up: a spread burst 400 ms ago and a straight pair 900 ms ago give 2 s. Exactly
// 1000 ms no longer counts as recent.
float OlipedraBehaviour::DiveDelay(int64_t sinceSpread, int64_t sinceStraight) {
    float delay = 0;
    if (sinceSpread < kGunsRecently)
        delay += kGunWait;
    if (sinceStraight < kGunsRecently)
        delay += kGunWait;
    return delay;
}

void OlipedraBehaviour::Start() {
    MobBehavior::Start();
    if (animator)
        animator->setEnabled(true);
    canShot = true;
    isDiveActive = false;
    isLazerActive = false;
}

void OlipedraBehaviour::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (animator)
        animator->setEnabled(true);
}

void OlipedraBehaviour::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    kOlipedraScaling.Apply(*this, difficultScaling, myDifficult);
}

void OlipedraBehaviour::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
    posInit = transform()->position();
}

engine::Routine OlipedraBehaviour::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void OlipedraBehaviour::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // Lasers already burning and a dive already flying finish on their own.
    StopAllRoutines();
}

void OlipedraBehaviour::ResetAttackFlags() {
    isDiveActive = false;
    isLazerActive = false;
}

// The wait is a routine of this object, so StopAllRoutines in PhaseEnd also cancels an attack that
// has not started yet. Without that, a phase's late starters could turn up in the next one.
engine::Routine OlipedraBehaviour::DelayAction(float dTime, Action callback) {
    co_await engine::WaitForSeconds(dTime);
    if (callback)
        callback();
}

engine::Routine OlipedraBehaviour::Phase1Action() {
    ResetAttackFlags();
    canShot = true;
    baseEnemy->ExitActionLoop();
    co_await engine::WaitForSeconds(3);
    StartPhase();
    StartRoutine(Attack1(attack1CoolDowns[0], 20, 20, 5, 6, 0));
    // The callback starts the attack as a routine of its own, so the delay ends while the endless
    // attack runs on.
    StartRoutine(DelayAction(2, [this] { StartRoutine(Attack4(8, 3.6f, diveTimeDive)); }));
    StartRoutine(DelayAction(1, [this] { StartRoutine(Attack2(7, 2, 1, 0, 0)); }));
}

engine::Routine OlipedraBehaviour::ReturnToStart() {
    ResetAttackFlags();
    co_await Stunned(0, 0);
    // Ends the swing and whatever dive was still under way.
    if (bossMovement)
        bossMovement->StopMovement();
    // Cleared before the tween starts, because its callback sets it. Left true from the previous
    // phase change, it would end the wait below at once and the attacks would begin in mid-flight.
    backAtStart_ = false;
    // The tween may outlive this object, so its callback keeps a Ref and tests it instead of using
    // this directly.
    engine::Ref<OlipedraBehaviour> self = this;
    engine::Tweens::Move(transform(), posInit, kReturnTime).OnComplete([self] {
        if (self)
            self->backAtStart_ = true;
    });
    co_await engine::WaitUntil([this] { return backAtStart_; });
    Arrived();
}

void OlipedraBehaviour::Arrived() {
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    // A phase that ended during a dive leaves the guns held, and the routine that would have
    // opened them was stopped with the others.
    canShot = true;
    StartPhase();
}

engine::Routine OlipedraBehaviour::Phase2Action() {
    co_await ReturnToStart();
    StartRoutine(Attack1(attack1CoolDowns[1], 25, 25, 6, 7.2f, 0));
    StartRoutine(DelayAction(1, [this] { StartRoutine(Attack2(3.6f, 3, 1, 0, 0)); }));
    StartRoutine(DelayAction(1, [this] { StartRoutine(Attack4(8, 3.6f, diveTimeDive)); }));
}

engine::Routine OlipedraBehaviour::Phase3Action() {
    co_await ReturnToStart();
    StartRoutine(Attack1(attack1CoolDowns[2], 25, 25, 6, 7.2f, 0));
    StartRoutine(Attack3(laserCoolDown));
    StartRoutine(DelayAction(1, [this] { StartRoutine(Attack2(3, 4, 1, 0, 0)); }));
    // The first lasers fire as soon as the phase opens and take 2.5 s with their warning, so a
    // first dive after 3 s finds them over.
    StartRoutine(DelayAction(3, [this] { StartRoutine(Attack4(8, 3.2f, diveTimeDive)); }));
}

engine::Routine OlipedraBehaviour::Stunned(int, int stunAnimIndex) {
    co_await BossSequences::Stun(*this, {kOlipedraStunTime, kStunIdle, stunAnimIndex});
}

engine::Routine OlipedraBehaviour::Attack1(float coolDown, int minBulletNum, int maxBulletNum,
                                           float minSpeedBullet, float maxSpeedBullet, int) {
    if (attackGunMiddle.size() <= kSpreadGun || !attackGunMiddle[kSpreadGun])
        co_return;
    engine::Ref<engine::BaseShot> gun = attackGunMiddle[kSpreadGun];
    for (;;) {
        while (!canShot)
            co_await engine::WaitForSeconds(kHoldPoll);
        // Set up whether or not it then fires: a shot held back keeps this set-up.
        gun->accelerationSpeed = kSpreadAccel;
        // The integer range leaves out its upper end, hence the + 1: 20 to 20 becomes Range(20,
        // 21) and gives exactly 20.
        gun->bulletNum = engine::Random::Range(minBulletNum, maxBulletNum + 1);
        gun->bulletSpeed = engine::Random::Range(minSpeedBullet, maxSpeedBullet + 1);
        co_await engine::WaitForSeconds(kGunSetUp);
        // Stamped whether or not the shot then goes off, so a dive may also wait on a burst that
        // was held back.
        attack1CurrentTime = NowMs();
        if (isLazerActive)
            co_await engine::WaitForSeconds(kSpreadLaserWait);
        // Tested again because a dive may have begun during the waits above.
        if (canShot && gun) {
            OlipedraPlay(particleSystemAttack1);
            gun->Shot();
            if (InGameSound* sound = Sound())
                sound->BossBulletMedium();
        }
        co_await engine::WaitForSeconds(kSpreadAfter);
        // Added to the set-up and the short wait after the shot, a cool-down of 3 s gives a burst
        // every 3.7 s, or 5.7 s when the lasers held it up.
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine OlipedraBehaviour::Attack2(float coolDown, int bulletCount, int bulletNum, float, float) {
    if (attackGuns.size() < 2)
        co_return;
    for (;;) {
        while (!canShot)
            co_await engine::WaitForSeconds(kHoldPoll);
        // Every pair has its own set-up, so a round of three takes 3 x 0.55 = 1.65 s before the
        // cool-down begins.
        for (int c = bulletCount; c > 0; --c) {
            for (size_t i = 0; i < 2; ++i)
                if (engine::BaseShot* gun = attackGuns[i]) {
                    gun->bulletNum = bulletNum;
                    gun->bulletSpeed = straightShotBulletSpeed;
                }
            co_await engine::WaitForSeconds(kGunSetUp);
            attack2CurrentTime = NowMs();
            // Read anew for each pair: a dive that begins in mid-round drops the pairs that fall
            // into it, and they are not made up later.
            if (canShot) {
                for (size_t i = 0; i < 2; ++i) {
                    OlipedraPlay(particleSystemAttack2[i]);
                    if (engine::BaseShot* gun = attackGuns[i])
                        gun->Shot();
                }
                if (InGameSound* sound = Sound())
                    sound->BossBulletMedium();
            }
            co_await engine::WaitForSeconds(kPairAfter);
        }
        co_await engine::WaitForSeconds(coolDown);
    }
}

// Runs once for each laser, and whichever ends first already clears the flag. The animation loop
// is left on the left laser's call only, so that this happens once a volley.
void OlipedraBehaviour::LaserEnded(bool left) {
    if (InGameSound* sound = Sound())
        sound->MiniBossLaser(false);
    isLazerActive = false;
    if (left)
        baseEnemy->ExitActionLoop();
}

void OlipedraBehaviour::FireLasers() {
    baseEnemy->PlayAnimationState(AnimatorState::Action, 1, true, true, false);
    // Raised before the lasers are started, since their end callbacks are what lowers it.
    isLazerActive = true;
    engine::Ref<OlipedraBehaviour> self = this;
    const auto play = [] {
        if (InGameSound* sound = Sound())
            sound->MiniBossLaser(true);
    };
    if (leftLazer)
        leftLazer->ShootLaser(kLaserTime, true, kLaserWarning, play, [self] {
            if (self)
                self->LaserEnded(true);
        });
    if (rightLazer)
        rightLazer->ShootLaser(kLaserTime, true, kLaserWarning, play, [self] {
            if (self)
                self->LaserEnded(false);
        });
    // A dive turn that meets burning lasers has already stopped the swing and then gives up its
    // dive. This restart gets the boss moving again.
    StartRoutine(SetMovementDelay(kSwingAfterLaser));
}

engine::Routine OlipedraBehaviour::Attack3(float coolDown) {
    for (;;) {
        // Not while it dives: this turn is skipped for a whole cool-down.
        if (!isDiveActive)
            FireLasers();
        // Counted from the start of the lasers: of 5 s, warning and burn take 2.5 s, which leaves
        // 2.5 s without them.
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine OlipedraBehaviour::SetMovementDelay(float dtime) {
    co_await engine::WaitForSeconds(dtime);
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
}

// Flies out and back in two chained tweens of timeDive each. isDiveActive covers only the way out,
// so lasers may fire on the way back. With legs of 2 s the boss arrives at 2 s, the guns open at
// 3.5 s, it is home at 4 s and swings again at 4.05 s.
void OlipedraBehaviour::Dive(engine::Vector3 target, float timeDive) {
    canShot = false;
    isDiveActive = true;
    engine::Ref<OlipedraBehaviour> self = this;
    engine::Transform* body = transform();
    engine::Tweens::Move(body, target, timeDive).OnComplete([self, timeDive] {
        if (!self)
            return;
        OlipedraBehaviour* me = self.get();
        me->isDiveActive = false;
        me->StartRoutine(me->DelayAction(kFireAgainShare * timeDive, [self] {
            if (self)
                self->canShot = true;
        }));
        engine::Tweens::Move(me->transform(), me->posInit, timeDive).OnComplete([self] {
            if (self)
                self->StartRoutine(self->SetMovementDelay(kSwingAfterDive));
        });
    });
}

engine::Routine OlipedraBehaviour::Attack4(float coolDown, float, float timeDive) {
    for (;;) {
        // The swing and the dive both move this body, so the swing has to end before the dive's
        // tween begins.
        if (bossMovement)
            bossMovement->StopMovement();
        co_await engine::WaitForSeconds(kDiveSettle);
        if (InGameSound* sound = Sound())
            sound->MiniBossDive();
        // Where the ship is now, not where it will be when the boss arrives.
        const MatchFace* match = MatchFace::Current();
        const engine::Transform* ship = match ? match->ShipTransform() : nullptr;
        // With no ship to aim at, the dive goes to the starting point instead.
        const engine::Vector3 target = ship ? ship->position() : posInit;
        const int64_t now = NowMs();
        if (const float wait = DiveDelay(now - attack1CurrentTime, now - attack2CurrentTime); wait > 0)
            co_await engine::WaitForSeconds(wait);
        // Tested only after the waits, because lasers may have started meanwhile. A dive given up
        // here is not made up: the next chance comes after the cool-down.
        if (!isLazerActive)
            Dive({target.x, target.y, 0}, timeDive);
        // Runs from the start of the dive, so it has to be longer than both legs and the restart
        // of the swing (4.05 s with legs of 2 s). Otherwise the next turn would cut into a dive
        // still under way.
        co_await engine::WaitForSeconds(coolDown);
    }
}

// Burning lasers survive PhaseEnd, so they are cancelled here before the death sequence plays.
engine::Routine OlipedraBehaviour::DeadAnimation() {
    if (leftLazer)
        leftLazer->CancelLaser();
    if (rightLazer)
        rightLazer->CancelLaser();
    co_await BossSequences::BossDeath(*this, {});
}
