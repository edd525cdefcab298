/*
 * Fights with looping attack routines that share three flags. Each loop waits in TakeTurns until
 * the other two flags are down, raises its own, runs one attack and rests. Phase1 starts the spray
 * and the volleys; when CheckChangePhase finds the stage reached, it stops both and Phase2 starts
 * them afresh together with the egg. The egg takes a detour: EggThrow arms eggThrow, and the
 * clip's event or a timeout then leads to ShootEgg.
 */
#include "bosses/minibosses/Coral/CoralBehavior.h"

#include "arena/EventAniCatcher.h"
#include "arena/MatchFace.h"
#include "bosses/minibosses/Coral/BubbleBullet.h"
#include "bosses/minibosses/Coral/CoralBullet.h"
#include "bosses/minibosses/Coral/EggBullet.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kDamage = 10;
constexpr float kAimedSpeed = 8;
constexpr float kEggSpeed = 3;
constexpr float kEggBurstTime = 2;
constexpr float kEggFragmentSpeed = 5;
constexpr int kMuzzles = 4;
constexpr const char* kEggClip = "Action1";
} // namespace

void CoralBehavior::Start() {
    MinibossBehavior::Start();
    baseEnemy->SetPreference();
    if (animator)
        animator->setEnabled(true);
    // Child 0 passes its clip's event on to eggThrow. Without a catcher there, the throw depends
    // on the timeout started in EggThrow.
    if (transform()->childCount() > 0)
        if (auto* catcher = transform()->GetChild(0)->GetComponent<EventAniCatcher>())
            catcher->CallBackDoAction1([this] { eggThrow.Raise(); });
}

void CoralBehavior::OnEnable() {
    if (animator)
        animator->setEnabled(true);
}

void CoralBehavior::StartBehavior() {
    MinibossBehavior::StartBehavior();
    baseEnemy->PlayAnimationState(AnimatorState::Idle, true);
}

void CoralBehavior::StartNewPhase() {
    // Only index 0 starts routines; the second stage comes from CheckChangePhase, not from the
    // phase index.
    if (currentPhaseIndex != 0)
        return;
    StartRoutine(Phase1());
    StartRoutine(CheckChangePhase());
    StartRoutine(MiniBossRoutines::PatrolLaps(*this));
}

engine::Routine CoralBehavior::Phase1() {
    StartPhase();
    co_await engine::WaitForSeconds(1);
    // Raised ahead of the loops to settle who goes first: the spray's loop waits for this flag to
    // drop, while the aimed loop does not look at its own flag and starts at once.
    isAttackAimed = true;
    corBubbleAttack = StartRoutine(StartBubbleShooting(5));
    corAimedAttack = StartRoutine(StartAimedShooting(2));
}

engine::Routine CoralBehavior::CheckChangePhase() {
    co_await MiniBossRoutines::PollStage(*this, {0.6f, 2, 2, 0}, [this] {
        // A loop stopped in mid-attack never reaches the line in TakeTurns that lowers its flag.
        // Both flags are therefore cleared by hand below, or the loops of Phase2 would wait on
        // them forever.
        StopRoutine(corBubbleAttack);
        StopRoutine(corAimedAttack);
        isAttackBubble = isAttackAimed = false;
        StartRoutine(Phase2());
    });
}

engine::Routine CoralBehavior::Phase2() {
    // Gives the egg the first turn in the same way as Phase1 does for the volleys: the other two
    // loops wait for this flag, the egg's own loop ignores it.
    isAttackEgg = true;
    StartRoutine(StartEggShooting(5));
    StartRoutine(StartBubbleShooting(5));
    StartRoutine(StartAimedShooting(2));
    co_await engine::NextFrame{};
}

engine::Routine CoralBehavior::StartBubbleShooting(float coolDown) {
    co_await TakeTurns(isAttackBubble, isAttackEgg, isAttackAimed, &CoralBehavior::BubbleSpray, coolDown);
}

engine::Routine CoralBehavior::StartAimedShooting(float coolDown) {
    co_await TakeTurns(isAttackAimed, isAttackEgg, isAttackBubble, &CoralBehavior::AimedVolleys, coolDown);
}

engine::Routine CoralBehavior::StartEggShooting(float coolDown) {
    co_await TakeTurns(isAttackEgg, isAttackAimed, isAttackBubble, &CoralBehavior::EggThrow, coolDown - 1);
}

// The flags come by reference because the loop must see changes made by the other loops; they have
// to outlive the routine, which is why they are members. The flag is raised right after the wait,
// with no suspension between, so that another loop finds the turn taken. It is lowered before the
// rest, so the others can attack during this one's cooldown.
engine::Routine CoralBehavior::TakeTurns(bool& flag, const bool& otherA, const bool& otherB,
                                         engine::Routine (CoralBehavior::*attack)(), float coolDown) {
    while (true) {
        co_await engine::WaitUntil([&otherA, &otherB] { return !otherA && !otherB; });
        flag = true;
        co_await (this->*attack)();
        flag = false;
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Vector2 CoralBehavior::TowardsShip(engine::Vector3 from) const {
    MatchFace* match = MatchFace::Current();
    // Without a match or a ship the target is the starting point itself, and the vector to
    // normalise is zero.
    const engine::Vector3 ship = match && match->ShipTransform() ? match->ShipTransform()->position() : from;
    return engine::Vector2{ship.x - from.x, ship.y - from.y}.normalized();
}

engine::Routine CoralBehavior::BubbleSpray() {
    baseEnemy->PlayAnimationState(AnimatorState::Action, 2, false, false, false);
    co_await engine::WaitForSeconds(0.13f);
    Pooling* pool = Pooling::Instance();
    // Holds the turn for about 1.5 seconds: the 0.13 lead-in plus 15 waits of 0.09.
    for (int i = 0; i < kBubbles; ++i) {
        auto* bubble = pool->SpawnBullet<BubbleBullet>("BossBullet/BubbleBullet");
        const engine::Vector3 mouth = bubblePoint->position();
        bubble->transform()->setPosition(mouth);
        // Aimed anew for each bubble from where the mouth is now, then turned by up to about 30
        // degrees either way, so the spray follows both boss and ship.
        const engine::Vector2 aim = Static::VectorByRotateAngle(
            static_cast<float>(engine::Random::Range(-30, 30)), TowardsShip(mouth));
        // Varies the speed by up to about 30 percent around 4, from 2.8 to 5.2, which spreads the
        // bubbles out along their way.
        const float speed = 4 * (1 + static_cast<float>(engine::Random::Range(-30, 30)) / 100);
        bubble->Setup(aim, speed, kDamage);
        // Through the bullet store, which hands out only what it parked; a bubble handed out again
        // before then is not taken from its new use.
        pool->ReturnBullet(bubble, kBubbleLife);
        co_await engine::WaitForSeconds(0.09f);
    }
}

// A volley takes 4 waits of 0.15 plus a pause of 0.5, or 1.1 seconds, so the turn lasts 2.2. Each
// shot is aimed when it leaves, not once per volley.
engine::Routine CoralBehavior::AimedVolleys() {
    Pooling* pool = Pooling::Instance();
    for (int volley = 0; volley < 2; ++volley) {
        baseEnemy->PlayAnimationState(AnimatorState::Action, 2, false, false, false);
        for (int j = 0; j < kMuzzles; ++j) {
            // The effect may be an empty reference, but both lists need at least four entries, and
            // each muzzle point must be set.
            if (fx_shooting[static_cast<size_t>(j)])
                fx_shooting[static_cast<size_t>(j)]->Play();
            auto* shot = pool->SpawnBullet<CoralBullet>("BossBullet/CoralBullet");
            const engine::Vector3 muzzle = pointShooting[static_cast<size_t>(j)]->position();
            shot->transform()->setPosition(muzzle);
            shot->Setup(TowardsShip(muzzle), kAimedSpeed, kDamage);
            co_await engine::WaitForSeconds(0.15f);
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}

engine::Routine CoralBehavior::EggThrow() {
    if (fx_bubble)
        fx_bubble->SetActive(true);
    co_await engine::WaitForSeconds(1);
    // Without the clip's event the egg would never leave: the wait throws it when the clip is over.
    eggThrow.Arm([this] { ShootEgg(); });
    // Played only after arming, so that an event early in the clip already finds the throw ready.
    baseEnemy->PlayAnimationState(AnimatorState::Action, 1, false, false, false);
    // Runs as a routine of its own, so the turn ends after the one-second wait below, however long
    // the timeout is.
    StartRoutine(eggThrow.Wait(AnimationEventWait::TimeoutFor(animator, kEggClip)));
    co_await engine::WaitForSeconds(1);
}

void CoralBehavior::ShootEgg() {
    // Ends the effect that EggThrow switched on, at the moment the egg leaves.
    if (fx_bubble)
        fx_bubble->SetActive(false);
    auto* egg = Pooling::Instance()->SpawnBullet<EggBullet>("BossBullet/EggBullet");
    const engine::Vector3 mouth = bubblePoint->position();
    egg->transform()->setPosition(mouth);
    egg->Setup(TowardsShip(mouth), kEggSpeed, kDamage);
    // Starts the countdown on the placed egg. The burst position is read only when the 2 seconds
    // are over, so the fragments leave from wherever the egg has got to.
    egg->SetUpBulletEgg(kEggBurstTime, kEggFragmentSpeed);
}

// Takes no health off here and ignores the amount; the change of stage is found by polling in
// CheckChangePhase.
void CoralBehavior::TakeDamage(float /*damage*/) {
    MiniBossRoutines::HitSound();
}

void CoralBehavior::BossDie() {
    MinibossBehavior::BossDie();
    isAttackBubble = isAttackAimed = isAttackEgg = false;
    // Ends tweens on the boss's transform before the death sequence begins, so they do not run on
    // into it.
    engine::Tweens::Kill(transform());
    MiniBossRoutines::Die(*this);
}
