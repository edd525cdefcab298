/*
 * Runs the Angel's fight as coroutines: a phase routine plays its opening, calls StartPhase and
 * then loops over its sword attacks, one at a time. The loop and the attacks share `swording`,
 * which an attack lowers near its end to let the next one start. Inside an attack, the clip's
 * animation events raise a gate through the small receiver methods, and the armed gate clears the
 * matching wait flag, so that blade moves follow the clip. PhaseEnd stops the routines and lowers
 * the sword attacks' flags itself, because a stopped routine no longer can.
 */
#include "bosses/Angel/BossAngelBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/Angel/AngelSword.h"
#include "bosses/framework/BossSequences.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>

namespace {
// Both blades: the slash and stab lengths, their spacing, and the stub a blade is undrawn to.
constexpr float kSpacing = 0.55f;
constexpr int kSlashPieces = 12;
constexpr int kStabPieces = 7;
constexpr int kStub = 1;
// The opening and the transformation show the blades at a wider spacing.
constexpr int kShowPieces = 5;
constexpr float kShowSpacing = 0.7f;
constexpr float kImpaleSpeed = 18;
// The hands turn back to rest in this time after an aimed attack.
constexpr float kHandRest = 0.5f;
// The dive: never further out than this, always to this height, in this time each way.
constexpr float kDiveMaxX = 2;
constexpr float kDiveY = -1.5f;
constexpr float kDiveTime = 1;
constexpr float kStabDuration = 0.2f;
constexpr float kAfterStab = 0.2f;
// The first phase's spread shot: its rest after each burst, and its wait before the first.
constexpr float kSpreadCoolDown = 2;
constexpr float kSpreadStartDelay = 1;

// Null while there is no current match. It is looked up again for each sword attack and each
// spread burst, so neither starts with a transform fetched for an earlier one.
engine::Transform* Ship() {
    const MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}

// Without a target the point is x 0 at Static::MinY(), so the aim and the dive still have
// somewhere to go.
engine::Vector3 TargetOf(const engine::Transform* target) {
    return target ? target->position() : engine::Vector3{0, Static::MinY(), 0};
}
} // namespace

void BossAngelBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    // The overrides go in before the animator is switched on, so it starts with idle1 in its
    // "Idle" slot.
    SetPhase1Animation();
    if (animator)
        animator->setEnabled(true);
}

void BossAngelBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
}

engine::Routine BossAngelBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void BossAngelBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // The sword attacks, the spread shot and AimHand's time-out are started as routines of their
    // own, so ending the attack loop alone would leave them running.
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    waitForCrossSlash = swording = waitForStabAnim = waitForPullBack = waitForSingleSlash = false;
    // The swords' own sequences go on; only their pieces are taken back.
    if (leftSword)
        leftSword->BrokeAllPieces();
    if (rightSword)
        rightSword->BrokeAllPieces();
}

// Called from the clip: it does not wait itself but releases the routine waiting on phaseChanging.
void BossAngelBehavior::WaitForPhaseChanging() {
    phaseChanging.Raise();
}

void BossAngelBehavior::EndStabAnim(bool /*rightHand*/) {
    stabEnd.Raise();
}

void BossAngelBehavior::EndPullBackAnim(bool /*rightHand*/) {
    pullBackEnd.Raise();
}

// The three single slash events raise the same gate, so Attack1 tells them apart by order alone:
// the first one it waits for draws the blade, and the one it waits for after the undraw ends the
// attack.
void BossAngelBehavior::DrawSingleSlash(bool /*rightHand*/) {
    singleSlash.Raise();
}

void BossAngelBehavior::WithDrawSingleSlash(bool /*rightHand*/) {
    singleSlash.Raise();
}

void BossAngelBehavior::EndSingleSlash(bool /*rightHand*/) {
    singleSlash.Raise();
}

// The cross slash events share a gate too. Attack2 waits on it three times: the first event draws
// both blades, the second undraws them and the third ends the attack.
void BossAngelBehavior::DrawCrossSlash() {
    crossSlash.Raise();
}

void BossAngelBehavior::WithDrawCrossSlash() {
    crossSlash.Raise();
}

void BossAngelBehavior::EndCrossSlash() {
    crossSlash.Raise();
}

void BossAngelBehavior::SetPhase1Animation() {
    SetAnimation(idle1);
}

void BossAngelBehavior::SetPhase2Animation() {
    SetAnimation(idle2);
}

// Each change builds a whole new override set, so the default clips have to be filled in again
// along with the new idle.
void BossAngelBehavior::SetAnimation(const engine::AnimationClip& idle) {
    if (!animator)
        return;
    auto overrides = std::make_shared<engine::AnimatorOverrides>();
    SetDefaultAnim(*overrides, idle);
    animator->setOverrides(std::move(overrides));
}

void BossAngelBehavior::SetDefaultAnim(engine::AnimatorOverrides& overrides,
                                       const engine::AnimationClip& idle) const {
    // Both arrays have the same length by declaration and are paired by index: defaultAnims[0]
    // goes to "Action2", defaultAnims[9] to "Stunned". "Idle" is not among these slots and is set
    // on its own.
    for (size_t i = 0; i < kDefaultSlots.size(); ++i)
        overrides.clips[kDefaultSlots[i]] = defaultAnims[i];
    overrides.clips["Idle"] = idle;
}

void BossAngelBehavior::ChooseSwordAttack(int number) {
    // Raised before the attack's routine starts, so SwordAttackLoop's wait holds from the first
    // check. An unknown number lowers it again, and the loop moves on to its next entry.
    swording = true;
    engine::Transform* ship = Ship();
    switch (number) {
    case 1:
        StartRoutine(Attack1());
        break;
    case 2:
        StartRoutine(Attack2());
        break;
    case 3:
        StartRoutine(Attack3(ship));
        break;
    case 4:
        StartRoutine(Attack4(ship, skewerStabCount, kStabDuration));
        break;
    default:
        swording = false;
        break;
    }
}

// `order` is a view of the phase's member array, which outlives the routine; a view of a local
// array would dangle across the waits. It must not be empty, as order[0] is read before the size
// is looked at.
engine::Routine BossAngelBehavior::SwordAttackLoop(std::span<int> order) {
    Static::Shuffle(order);
    for (size_t i = 0;;) {
        ChooseSwordAttack(order[i]);
        co_await engine::WaitWhile([this] { return swording; });
        // With phase1Attacks, i runs 0, 1 and then reaches 2, the size, which shuffles the array
        // and starts again at 0.
        if (++i == order.size()) {
            // Nothing keeps the next shuffle from opening with the attack that just ended.
            Static::Shuffle(order);
            i = 0;
        }
    }
}

// `gate` and `flag` are used across the wait by reference, so callers pass members and not locals.
// `slot` does not choose the event; it only sets the time-out, which keeps an event that never
// comes from holding up the attack.
engine::Routine BossAngelBehavior::WaitForEvent(AnimationEventWait& gate, bool& flag, std::string_view slot) {
    flag = true;
    bool* cleared = &flag;
    gate.Arm([cleared] { *cleared = false; });
    co_await gate.Wait(AnimationEventWait::TimeoutFor(animator, slot));
}

// Starts the same action on the left and the right sword and skips one that is missing. It does
// not wait, so the caller times what follows.
void BossAngelBehavior::BothSwords(void (AngelSword::*action)(float, int, float), float duration,
                                   int pieceCount, float spacing) {
    for (AngelSword* sword : {leftSword.get(), rightSword.get()})
        if (sword)
            (sword->*action)(duration, pieceCount, spacing);
}

engine::Routine BossAngelBehavior::ToPhase1() {
    // The draw is given 0.65 s of the 1 s wait, which leaves 0.35 s before the undraw begins.
    BothSwords(&AngelSword::DrawSword, 0.65f, kShowPieces, kShowSpacing);
    co_await engine::WaitForSeconds(1);
    BothSwords(&AngelSword::UndrawSword, 1, kStub, kSpacing);
    co_await engine::WaitForSeconds(1);
}

engine::Routine BossAngelBehavior::ToPhase2() {
    co_await engine::WaitForSeconds(2);
    baseEnemy->PlayAnimationState(AnimatorState::Action, 2, false, false, false);
    // The same clip is waited on three times, and each wait arms the gate again for its next
    // event: the first brings out the one-piece stub, the second the show blades, the third ends
    // the transformation.
    co_await WaitForEvent(phaseChanging, waitForPhaseChanging, "Action2");
    BothSwords(&AngelSword::DrawSword, 0.1f, kStub, kSpacing);
    co_await WaitForEvent(phaseChanging, waitForPhaseChanging, "Action2");
    BothSwords(&AngelSword::DrawSword, 0.65f, kShowPieces, kShowSpacing);
    co_await engine::WaitForSeconds(1);
    BothSwords(&AngelSword::UndrawSword, 1, kStub, kSpacing);
    co_await WaitForEvent(phaseChanging, waitForPhaseChanging, "Action2");
    // Changed only after the last wait, so the transformation itself still runs with the first
    // phase's override set.
    SetPhase2Animation();
}

engine::Routine BossAngelBehavior::Phase1Action() {
    co_await ToPhase1();
    StartPhase();
    co_await engine::WaitForSeconds(1);
    // Started, not awaited, so that the spread shot runs alongside the sword attacks. With the
    // start delay its first burst comes about 2 s after StartPhase.
    StartRoutine(Attack5(kSpreadCoolDown, kSpreadStartDelay));
    co_await SwordAttackLoop(phase1Attacks);
}

engine::Routine BossAngelBehavior::Phase2Action() {
    co_await Stunned(0);
    co_await ToPhase2();
    StartPhase();
    co_await engine::WaitForSeconds(1);
    co_await SwordAttackLoop(phase2Attacks);
}

engine::Routine BossAngelBehavior::Phase3Action() {
    co_await Stunned(1);
    StartPhase();
    co_await engine::WaitForSeconds(1);
    co_await SwordAttackLoop(phase3Attacks);
}

// Index 0 is the stun before the second phase and 1 the one before the third; stunAnims has no
// other entry.
engine::Routine BossAngelBehavior::Stunned(int stunIndex) {
    co_await BossSequences::Stun(*this, {stunAnims[static_cast<size_t>(stunIndex)].length, 0.5f, stunIndex});
}

engine::Routine BossAngelBehavior::Attack1() {
    swording = true;
    const bool right = engine::Random::value() < 0.5f;
    AngelSword* sword = (right ? rightSword : leftSword).get();
    // The slot has to name the clip of the attack number played below, 2 for the right hand and 3
    // for the left, as the time-outs are taken from it.
    const char* slot = right ? "Attack2" : "Attack3";
    baseEnemy->PlayAnimationState(AnimatorState::Attack, right ? 2 : 3, false, false, false);
    co_await WaitForEvent(singleSlash, waitForSingleSlash, slot);
    if (sword) {
        sword->DrawSword(0.2f, kSlashPieces, kSpacing);
        // The undraw follows the sword's own `attacking` flag and not an event of the clip.
        co_await engine::WaitWhile([sword] { return sword->attacking; });
        sword->UndrawSword(0.2f, kStub, kSpacing);
    }
    co_await WaitForEvent(singleSlash, waitForSingleSlash, slot);
    swording = false;
}

engine::Routine BossAngelBehavior::Attack2() {
    swording = true;
    baseEnemy->PlayAnimationState(AnimatorState::Attack, 1, false, false, false);
    co_await WaitForEvent(crossSlash, waitForCrossSlash, "Attack1");
    BothSwords(&AngelSword::DrawSword, 0.3f, kSlashPieces, kSpacing);
    co_await WaitForEvent(crossSlash, waitForCrossSlash, "Attack1");
    BothSwords(&AngelSword::UndrawSword, 0.5f, kStub, kSpacing);
    co_await WaitForEvent(crossSlash, waitForCrossSlash, "Attack1");
    swording = false;
}

engine::Vector2 BossAngelBehavior::AimStep(engine::Vector2 aim, engine::Vector2 toTarget,
                                           engine::Vector2 down, float turnLimit, bool rightHand) {
    // Taking the smaller of the two angles keeps the aim from swinging past the target: with a
    // limit of 1 degree, a target 30 degrees away gives a turn of 1, and one 0.4 away a turn of
    // 0.4.
    const float turn = std::min(engine::Vector2::Angle(aim, toTarget), turnLimit);
    aim = Static::VectorByRotateAngle(Static::AngleDir(toTarget, aim) < 0 ? -turn : turn, aim);
    // The right hand may not reach far past its down direction counter-clockwise, the left clockwise.
    const float side = Static::AngleDir(down, aim);
    // Only the outer side is limited. A right hand 25 degrees out is set back to exactly 10, while
    // one 25 degrees inwards stays as it is.
    const bool outward = rightHand ? side < 0 : side > 0;
    if (outward && engine::Vector2::Angle(down, aim) > kAimLimit)
        aim = Static::VectorByRotateAngle(rightHand ? kAimLimit : -kAimLimit, down);
    return aim;
}

// A target at x 3.4 gives {2, -1.5, 0} and one at -0.7 gives {-0.7, -1.5, 0}; its height is not
// read.
engine::Vector3 BossAngelBehavior::DivePoint(engine::Vector3 target) {
    return {std::clamp(target.x, -kDiveMaxX, kDiveMaxX), kDiveY, 0};
}

engine::Routine BossAngelBehavior::AimHand(bool right, engine::Transform* target) {
    engine::Transform* hand = right ? rightHand : leftHand;
    if (!hand)
        co_return;
    // A hand still turning back from the last stab is aimed from where it is now.
    engine::Tweens::Kill(hand);
    // The blade side of a hand is opposite its up direction, so the aim starts from the negated up
    // vector.
    engine::Vector2 aim = engine::Vector2(hand->up()) * -1.f;
    const float turnLimit = kAimTurnRate * engine::Time::deltaTime();
    waitForStabAnim = true;
    stabEnd.Arm([this] { waitForStabAnim = false; });
    // The time-out runs as a routine of its own because the loop below has to turn the hand in
    // every frame; awaiting it here would hold the hand still.
    StartRoutine(stabEnd.Wait(AnimationEventWait::TimeoutFor(animator, right ? "Attack4" : "Attack5")));
    aimTarget_ = target;
    while (waitForStabAnim) {
        const engine::Vector3 from = hand->position();
        // Read again every frame, so the hand follows a moving ship and turns to the fallback
        // point if the Ref is empty.
        const engine::Vector3 to = TargetOf(aimTarget_.get());
        const engine::Vector2 toTarget = engine::Vector2{to.x - from.x, to.y - from.y}.normalized();
        const engine::Transform* parent = hand->parent();
        // The limit is measured from the parent's current down direction and so turns with it; a
        // hand without a parent uses the world's down.
        const engine::Vector2 down = parent ? engine::Vector2(parent->up()) * -1.f : engine::Vector2::down();
        aim = AimStep(aim, toTarget, down, turnLimit, right);
        Static::LookAtDirection2DPlus90(hand, from + engine::Vector3{aim.x, aim.y, 0});
        co_await engine::NextFrame{};
    }
}

// Opens an attack that needs a steady body, and MoveOn closes it. The tweens are paused, not
// killed, so MoveOn can let the same ones go on.
void BossAngelBehavior::HoldStill() {
    engine::Tweens::Pause(transform());
    baseEnemy->Bob(false, true);
    swording = true;
}

void BossAngelBehavior::MoveOn() {
    swording = false;
    engine::Tweens::Play(transform());
    baseEnemy->Bob(true, true);
}

engine::Routine BossAngelBehavior::MoveBody(engine::Vector3 to) {
    engine::Tweens::Move(transform(), to, kDiveTime).SetEase(engine::Ease::OutQuad);
    // The wait uses the tween's own time, so the two must change together for the caller to go on
    // as the body arrives.
    co_await engine::WaitForSeconds(kDiveTime);
}

engine::Routine BossAngelBehavior::Attack3(engine::Transform* target) {
    HoldStill();
    const bool right = engine::Random::value() < 0.5f;
    engine::Transform* hand = right ? rightHand : leftHand;
    AngelSword* sword = (right ? rightSword : leftSword).get();
    baseEnemy->PlayAnimationState(AnimatorState::Attack, right ? 4 : 5, true, true, false);
    co_await AimHand(right, target);
    if (sword) {
        sword->Impale(kImpaleSpeed, target, kSpacing);
        co_await engine::WaitWhile([sword] { return sword->attacking; });
    }
    // Leaving the attack loop comes before the wait, whose time-out is that of the following
    // "AttackEnd" clip.
    baseEnemy->ExitAttackLoop();
    co_await WaitForEvent(pullBackEnd, waitForPullBack, right ? "AttackEnd4" : "AttackEnd5");
    if (hand)
        engine::Tweens::LocalRotate(hand, 0, kHandRest);
    MoveOn();
}

engine::Routine BossAngelBehavior::Attack4(engine::Transform* target, int stabCount, float stabDuration) {
    HoldStill();
    // The paused tweens are resumed by MoveOn, so the dive first has to bring the body back to
    // this point.
    const engine::Vector3 origin = transform()->position();
    co_await MoveBody(DivePoint(TargetOf(target)));
    bool right = engine::Random::value() < 0.5f;
    for (int stab = 0; stab < stabCount; ++stab) {
        baseEnemy->PlayAnimationState(AnimatorState::Attack, right ? 4 : 5, true, true, false);
        co_await AimHand(right, target);
        AngelSword* sword = (right ? rightSword : leftSword).get();
        if (sword)
            sword->DrawSword(stabDuration, kStabPieces, kSpacing);
        // With the 0.2 s stab this waits 0.4 s, so the blade stays out for a moment before it is
        // undrawn.
        co_await engine::WaitForSeconds(stabDuration + kAfterStab);
        baseEnemy->ExitAttackLoop();
        if (sword)
            sword->UndrawSword(0.5f, kStub, kSpacing);
        co_await WaitForEvent(pullBackEnd, waitForPullBack, right ? "AttackEnd4" : "AttackEnd5");
        if (engine::Transform* hand = right ? rightHand : leftHand)
            engine::Tweens::LocalRotate(hand, 0, kHandRest);
        // The hands take turns after the random first one: five stabs that start on the right go
        // right, left, right, left, right.
        right = !right;
    }
    co_await MoveBody(origin);
    MoveOn();
}

engine::Routine BossAngelBehavior::Attack5(float coolDown, float startDelay) {
    if (startDelay > 0)
        co_await engine::WaitForSeconds(startDelay);
    for (;;) {
        shooting = true;
        if (spreadShot) {
            spreadShot->targetTransform = Ship();
            FireWithMuzzle(spreadShot.get());
            engine::BaseShot* shot = spreadShot.get();
            // The rest is counted from the end of the burst, so a burst of 0.6 s repeats every 2.6
            // s with a rest of 2.
            co_await engine::WaitWhile([shot] { return shot->shooting(); });
        }
        shooting = false;
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine BossAngelBehavior::DeadAnimation() {
    co_await BossSequences::BossDeath(*this, {});
}
