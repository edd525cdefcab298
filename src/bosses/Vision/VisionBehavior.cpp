/*
 * Runs the Vision fight with three endless loops: twin guns that follow the ship, a thrown blade
 * and an electric ball. The phase actions choose which loops run, and PhaseEnd stops them and
 * clears up what they left on. The blade loop waits on two signals, the clip's event that lets the
 * blade go and the flag that says it is ready again. The guns are turned in LateUpdate for as long
 * as the first attack's flag is set, so whatever ends that attack must clear it.
 */
#include "bosses/Vision/VisionBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/Vision/VisionBlade.h"
#include "bosses/Vision/VisionElectricBall.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"

#include <cmath>

namespace {
const char* const kLeftGun = "LRandomAimingShot";
const char* const kRightGun = "RRandomAimingShot";
const char* const kBall = "BossBullet/VisionElectricBullet";
// The blade loop's timeout is worked out from the clip of this name, so it has to match the
// animator's throwing clip.
const char* const kVisionThrowClipName = "Action2";
constexpr float kDamage = 10;
constexpr float kArcTime = 0.8f;
constexpr float kReadyGlow = 1;

const BossScaling<VisionBehavior> kVisionScaling{
    "Vision",
    {
        {"attack1_bulletnum", &VisionBehavior::attack1bulletNumber},
        {"blade_speed", &VisionBehavior::bladeSpeed},
        {"attack3_cooldown", &VisionBehavior::attack3CoolDown},
    }};

void SetActive(engine::Transform* t, bool on) {
    if (t)
        t->gameObject()->SetActive(on);
}

void SetChild(engine::Transform* t, int index, bool on) {
    if (t && t->childCount() > index)
        SetActive(t->GetChild(index), on);
}
} // namespace

void VisionBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (!baseEnemy)
        return;
    PlayEntryLoop();
}

void VisionBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    kVisionScaling.Apply(*this, difficultScaling, myDifficult);
}

void VisionBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
}

engine::Routine VisionBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void VisionBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // Stopping the routines does not clear this flag, and with it set LateUpdate would go on
    // turning the guns.
    attack1InAction = false;
    StopAllRoutines();
    // The stopped loop can no longer wait for a blade in flight, so the blade is called back here.
    if (visionBlade)
        visionBlade->TurnBack();
    if (animator)
        animator->SetBool("Flying", false);
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    // The ball attack may have been stopped while charging, with its effects still lit.
    CancelAllAttack3();
}

void VisionBehavior::BossDie() {
    attack1InAction = false;
    BossFightBehavior::BossDie();
}

engine::Routine VisionBehavior::DeadAnimation() {
    return BossSequences::BossDeath(*this, {});
}

// Turns the guns every frame, between bursts too, so they already point at the ship when the next
// burst starts. Without a ship they keep their last angle.
void VisionBehavior::LateUpdate() {
    if (!attack1InAction)
        return;
    const engine::Transform* ship = Ship();
    if (!ship)
        return;
    for (engine::Transform* gun : {leftGun, rightGun})
        if (gun)
            Static::LookAtDirection2DPlus90(gun, ship->position());
}

// The guns open 3 seconds in. The blade loop starts 1.5 seconds later and waits 1 more, so the
// first throw begins 2.5 seconds after the guns.
engine::Routine VisionBehavior::Phase1Action() {
    baseEnemy->ExitActionLoop();
    co_await engine::WaitForSeconds(3);
    StartPhase();
    StartRoutine(Attack1(0.75f));
    co_await engine::WaitForSeconds(1.5f);
    StartRoutine(Attack2(3));
}

// There is no blade in this phase. The guns and the ball charge start together as soon as the stun
// is over.
engine::Routine VisionBehavior::Phase2Action() {
    co_await Stunned();
    StartPhase();
    StartRoutine(Attack1(0.75f));
    StartRoutine(Attack3(attack3CoolDown));
}

engine::Routine VisionBehavior::Phase3Action() {
    co_await Stunned();
    StartPhase();
    StartRoutine(Attack1(1));
    co_await engine::WaitForSeconds(1.5f);
    StartRoutine(Attack2(4));
    StartRoutine(Attack3(attack3CoolDown));
}

engine::Routine VisionBehavior::Stunned() {
    co_await BossSequences::Stun(*this, {stunAnim.length, 0.5f, 0});
}

engine::Routine VisionBehavior::Attack1(float coolDown) {
    attack1InAction = true;
    // Scaling gives a float, and 12.7 becomes 12 bullets. Count and target are set once per run of
    // this routine, so a later change of scaling reaches the guns with the next phase.
    const int bullets = static_cast<int>(std::trunc(attack1bulletNumber));
    for (const char* name : {kLeftGun, kRightGun})
        if (engine::BaseShot* gun = Gun(name)) {
            gun->bulletNum = bullets;
            gun->targetTransform = Ship();
        }
    for (;;) {
        for (const auto& muzzle : particleSystemAttack1)
            if (muzzle)
                muzzle->Play();
        for (const char* name : {kLeftGun, kRightGun})
            if (engine::BaseShot* gun = Gun(name))
                gun->Shot();
        // Waits until both guns are done, so the cool-down counts from the end of the longer
        // burst.
        co_await engine::WaitWhile([this] { return GunIsShooting(kLeftGun) || GunIsShooting(kRightGun); });
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine VisionBehavior::Attack2(float coolDown) {
    co_await engine::WaitForSeconds(1);
    const float timeout = AnimationEventWait::TimeoutFor(animator, kVisionThrowClipName);
    for (;;) {
        baseEnemy->PlayAnimationState(AnimatorState::Action, 2, false, true, false);
        visionBlade->BladePrepairtoThrow(0.5f);
        if (animator)
            animator->SetBool("Flying", true);
        // Must be cleared before the throw. Left over from the previous round, a true flag would
        // let the wait below pass while the blade is still out.
        visionBlade->bladeReady = false;
        // Without the clip's event the blade would never leave, and the loop would wait for ever.
        bladeDrop.Arm([this] { visionBlade->Throw(bladeSpeed); });
        co_await bladeDrop.Wait(timeout);
        // The cool-down starts when the blade is ready again, not when it is thrown, so a slower
        // blade also means fewer throws.
        co_await engine::WaitUntil([this] { return visionBlade->bladeReady; });
        co_await engine::WaitForSeconds(coolDown);
    }
}

void VisionBehavior::DropBlade() {
    bladeDrop.Raise();
}

// With playAnim false nothing happens, and the animator's "Flying" flag stays as it was.
void VisionBehavior::BladeComeBack(bool playAnim) {
    if (!playAnim)
        return;
    if (animator)
        animator->SetBool("Flying", false);
    baseEnemy->PlayAnimationState(AnimatorState::Action, 3, false, false, false);
}

// One round charges for 0.8 seconds, glows for 1 and releases the ball at about 1.8; the cool-down
// is added after that.
engine::Routine VisionBehavior::Attack3(float coolDown) {
    for (;;) {
        SetActive(leftCharge, true);
        SetActive(rightCharge, true);
        SetChild(electricSpawnPoint, 0, true);
        const float arcsEnd = engine::Time::time() + kArcTime;
        while (engine::Time::time() < arcsEnd) {
            // Drawing at the end of the frame uses the positions the swinging boss has reached by
            // then, so the arcs do not trail behind it.
            co_await engine::WaitForEndOfFrame{};
            DrawArcs();
        }
        SetChild(electricSpawnPoint, 1, true);
        co_await engine::WaitForSeconds(kReadyGlow);
        // The charge effects go out just before the ball appears in their place.
        CancelAllAttack3();
        auto* ball = Pooling::Instance()->SpawnBullet<VisionElectricBall>(kBall);
        ball->transform()->setPosition(electricSpawnPoint->position());
        // Sent straight down from the spawn point, whatever the ship's position.
        ball->Setup({0, -1}, electricBallSpeed, kDamage);
        co_await engine::WaitForSeconds(coolDown);
    }
}

// Each charge carries its line on child 0, and the line runs from the charge to the point where
// the ball will appear. A charge that is missing or has no child is passed over.
void VisionBehavior::DrawArcs() const {
    for (engine::Transform* charge : {leftCharge, rightCharge}) {
        if (!charge || charge->childCount() == 0)
            continue;
        if (auto* arc = charge->GetChild(0)->GetComponent<engine::LineRenderer>()) {
            arc->SetPosition(0, charge->position());
            arc->SetPosition(1, electricSpawnPoint->position());
        }
    }
}

// Can be called when nothing is lit, as PhaseEnd does after the first phase, which has no ball
// attack.
void VisionBehavior::CancelAllAttack3() {
    SetActive(leftCharge, false);
    SetActive(rightCharge, false);
    SetChild(electricSpawnPoint, 0, false);
    SetChild(electricSpawnPoint, 1, false);
}

// Null when no match is current. LateUpdate asks again every frame instead of keeping the pointer.
engine::Transform* VisionBehavior::Ship() const {
    const MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}
