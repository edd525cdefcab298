/*
 * Runs the three-phase fight of the Fulguros boss as parallel attack routines. The gun attacks run
 * in all phases; the second phase adds the left shard and the third the right one, and with them
 * the shard throws and lightning. Those two exclude each other through attack3ing and attack4ing,
 * since both depend on where the shards are. PhaseEnd stops the routines and resets what they may
 * have left half done, then the next phase routine stuns the boss, swaps its idle clip and starts
 * the attacks again.
 */
#include "bosses/Fulguros/FulgurosBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/Fulguros/FulgurosShatter.h"
#include "bosses/Fulguros/LightBeam.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/InGameSound.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/shots/CircleShot.h"
#include "engine/shots/RandomAimingShot.h"

#include <memory>

namespace {
const char* const kSpiralRight = "SpiralRightShot";
const char* const kSpiralLeft = "SpiralLeftShot";
const char* const kCircle1 = "CircleShot1";
const char* const kCircle2 = "CircleShot2";
constexpr float kEntryWait = 3;
constexpr float kPhaseStartWait = 1;
constexpr float kSpiralToCharge = 0.25f;
constexpr float kFulgurosChargeTime = 1;
constexpr float kStrikeGap = 0.25f;
constexpr float kIdleWait = 0.5f;

// Some rows write straight into the shots, so circleShot1 and randomAimingShot must be assigned
// before SetBossScaling is called.
const BossScaling<FulgurosBehavior> kFulgurosScaling{
    "Fulguros",
    {
        {"circleshot_cooldown", &FulgurosBehavior::circleShotCoolDown},
        {"circleshot_bulletaccel", nullptr, nullptr,
         [](FulgurosBehavior& b) -> float& { return b.circleShot1->accelerationSpeed; }},
        {"randomshot_bulletspeedmin", nullptr, nullptr,
         [](FulgurosBehavior& b) -> float& { return b.randomAimingShot->randomSpeedMin; }},
        {"randomshot_bulletspeedmax", nullptr, nullptr,
         [](FulgurosBehavior& b) -> float& { return b.randomAimingShot->randomSpeedMax; }},
        {"shardthrow_movespeed", &FulgurosBehavior::shardThrowSpeed},
        {"shardthrow_cooldown", &FulgurosBehavior::shardThrowCoolDown},
        {"shardlightning_cooldown", &FulgurosBehavior::shardLightningCooldown},
    }};

void LightBeamSound() {
    if (InGameSound* sound = InGameSound::Instance())
        sound->FulgurosLightBeam();
}
} // namespace

void FulgurosBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    // The clips of the first phase go in before the entry loop starts to play.
    SetPhase1Animation();
    PlayEntryLoop();
}

void FulgurosBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    kFulgurosScaling.Apply(*this, difficultScaling, myDifficult);
}

void FulgurosBehavior::StartBehavior() {
    if (const MatchFace* match = MatchFace::Current())
        randomAimingShot->targetTransform = match->ShipTransform();
    MobBehavior::StartBehavior();
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, true);
}

engine::Routine FulgurosBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void FulgurosBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // Throws already under way go on, because they run as routines of the shards.
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    baseEnemy->Bob(false, false);
    // The shard-to-shard strikes finish on their own.
    lightBeam->Cancel();
    randomAimingShot->StopShot();
    circleShot1->StopShot();
    circleShot2->StopShot();
    // The routines may have been stopped between raising and lowering these flags. If one stayed
    // raised, the other shard attack would wait for it forever in the next phase.
    attack4ing = false;
    attack3ing = false;
}

void FulgurosBehavior::SetDefaultAnim(engine::AnimatorOverrides& aoc) const {
    // Paired with defaultAnims by position, so the order must match and defaultAnims may hold at
    // most five clips.
    const char* const slots[] = {"Action1", "ActionEnd1", "Die", "Stunned", "Stunned2"};
    for (size_t i = 0; i < defaultAnims.size(); ++i)
        aoc.clips[slots[i]] = defaultAnims[i];
}

void FulgurosBehavior::SetPhaseAnimation(const std::vector<engine::AnimationClip>& phaseAnims) {
    if (!animator)
        return;
    auto aoc = std::make_shared<engine::AnimatorOverrides>();
    SetDefaultAnim(*aoc);
    // Only the first clip is used, and the list must not be empty.
    aoc->clips["Idle"] = phaseAnims.front();
    animator->setOverrides(std::move(aoc));
}

engine::Routine FulgurosBehavior::Phase1Action() {
    baseEnemy->ExitActionLoop();
    co_await engine::WaitForSeconds(kEntryWait);
    StartPhase();
    // Attack1 begins with a full cooldown, whereas Attack2 fires at once.
    StartRoutine(Attack1(circleShotCoolDown, 0.25f));
    StartRoutine(Attack2(0.5f));
}

engine::Routine FulgurosBehavior::Phase2Action() {
    co_await Stunned(0, 2);
    // The shard is set up after the stun and before Attack3 and Attack4, which use it, are
    // started.
    leftShard->InitShard(true);
    StartPhase();
    co_await engine::WaitForSeconds(kPhaseStartWait);
    StartRoutine(Attack1(circleShotCoolDown, 0.5f));
    StartRoutine(Attack2(0.5f));
    StartRoutine(Attack3(shardThrowCoolDown, 1));
    StartRoutine(Attack4(shardLightningCooldown, 1));
}

engine::Routine FulgurosBehavior::Phase3Action() {
    co_await Stunned(1, 3);
    rightShard->InitShard(false);
    StartPhase();
    StartRoutine(Attack1(circleShotCoolDown, 0.25f));
    StartRoutine(Attack2(0.5f));
    // The count of 2 brings the right shard into both the throws and the lightning.
    StartRoutine(Attack3(shardThrowCoolDown, 2));
    StartRoutine(Attack4(shardLightningCooldown, 2));
}

// Unlike the shared stun, the body keeps hovering and the new phase's idle is swapped in as the stun
// begins.
engine::Routine FulgurosBehavior::Stunned(int stunAnimIndex, int changeAnim) {
    if (bossMovement)
        bossMovement->PauseMovement();
    for (const std::string& name : currentPhase->hitBoxNames)
        ActiveInvulnerableHitBox(name);
    baseEnemy->PlayAnimationState(AnimatorState::Stunned, stunAnimIndex, false, false, false);
    PlayEffect(bossExplodePhase, transform()->position());
    if (changeAnim == 3)
        SetPhase3Animation();
    else if (changeAnim == 2)
        SetPhase2Animation();
    // The index must be valid for stunAnims. A further half second of idle follows before the body
    // moves again.
    co_await engine::WaitForSeconds(stunAnims[static_cast<size_t>(stunAnimIndex)].length);
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    co_await engine::WaitForSeconds(kIdleWait);
    if (bossMovement)
        bossMovement->PlayMovement();
}

engine::Routine FulgurosBehavior::Attack1(float coolDown, float stepDelay) {
    // The cooldown comes before the first volley too. A round then takes 0.25 + 1 + stepDelay
    // seconds plus the cooldown: with a stepDelay of 0.25 and a cooldown of 3, that is 4.5
    // seconds.
    co_await engine::WaitForSeconds(coolDown);
    for (;;) {
        FireWithMuzzle(Gun(kSpiralRight));
        FireWithMuzzle(Gun(kSpiralLeft));
        co_await engine::WaitForSeconds(kSpiralToCharge);
        attack1Charge->SetActive(true);
        co_await engine::WaitForSeconds(kFulgurosChargeTime);
        attack1Charge->SetActive(false);
        FireWithMuzzle(Gun(kCircle1));
        co_await engine::WaitForSeconds(stepDelay);
        FireWithMuzzle(Gun(kCircle2));
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine FulgurosBehavior::Attack2(float coolDown) {
    for (;;) {
        FireWithMuzzle(randomAimingShot.get());
        // The pause is counted from the end of the shot, so a longer volley does not eat into it.
        co_await engine::WaitWhile([this] { return randomAimingShot->shooting(); });
        co_await engine::WaitForSeconds(coolDown);
    }
}

void FulgurosBehavior::Throw(FulgurosShatter& shard) const {
    // Raised before the routine starts, so that Attack3, which waits for the flag to drop, cannot
    // run past its wait too early.
    shard.changingPosition = true;
    // The shard's own routine: a phase end does not stop a throw under way.
    shard.StartRoutine(shard.ChangePosition(shardThrowSpeed));
}

engine::Routine FulgurosBehavior::Attack3(float coolDown, int shardCount) {
    for (;;) {
        co_await engine::WaitForSeconds(coolDown);
        // Waits out a lightning strike, then raises its own flag with no wait in between, so
        // Attack4 gets no chance to slip in.
        co_await engine::WaitWhile([this] { return attack4ing; });
        attack3ing = true;
        Throw(*leftShard);
        // The left shard has already turned to its new side: the right one goes along when it is
        // on that side, so two shards on opposite sides swap.
        if (shardCount > 1 && rightShard->onTheLeft == leftShard->onTheLeft)
            Throw(*rightShard);
        // The throw counts as finished when the left shard has arrived.
        co_await engine::WaitWhile([this] { return leftShard->changingPosition; });
        attack3ing = false;
    }
}

engine::Routine FulgurosBehavior::Attack4(float coolDown, int shardCount) {
    for (;;) {
        co_await engine::WaitForSeconds(coolDown);
        // The mirror image of the wait in Attack3: the beams run between the shards, so they must
        // not be changing sides.
        co_await engine::WaitWhile([this] { return attack3ing; });
        attack4ing = true;
        co_await StrikeLightning(shardCount);
        attack4ing = false;
    }
}

engine::Routine FulgurosBehavior::StrikeLightning(int shardCount) {
    // The body is held still because the beams start or end on it; movement and hovering resume
    // after the last beam.
    if (bossMovement)
        bossMovement->PauseMovement();
    baseEnemy->Bob(false, false);
    lightBeam->Strike(strikePoint.get(), leftShard->transform(), true);
    LightBeamSound();
    co_await engine::WaitForSeconds(kStrikeGap);
    if (shardCount > 1) {
        // With two shards the strikes form a triangle: body to left shard, left to right after
        // 0.25 seconds, right back to the body after 0.5.
        lightBeamLeft->Strike(leftShard->transform(), rightShard->transform(), true);
        LightBeamSound();
        co_await engine::WaitForSeconds(kStrikeGap);
        lightBeamRight->Strike(rightShard->transform(), strikePoint.get(), true);
        LightBeamSound();
        // The right beam starts last, so it is the one to wait for.
        co_await engine::WaitWhile([this] { return lightBeamRight->striking; });
    } else {
        co_await engine::WaitWhile([this] { return lightBeam->striking; });
    }
    if (bossMovement)
        bossMovement->PlayMovement();
    baseEnemy->Bob(true, false);
}

engine::Routine FulgurosBehavior::DeadAnimation() {
    // Runs beside the death sequence, which does not know about the shards.
    StartRoutine(ShardsHomeWhenParked());
    co_await BossSequences::BossDeath(*this, {});
}

engine::Routine FulgurosBehavior::ShardsHomeWhenParked() {
    const engine::Vector3 parked = BossSequences::BossDeathSettings{}.parkedAt;
    // Compares for exact equality with the default parking place, which fits the default settings
    // passed to BossDeath. Giving that call another place means changing this one too, or the
    // shards stay out.
    co_await engine::WaitUntil([this, parked] { return transform()->position() == parked; });
    leftShard->BackToParent();
    rightShard->BackToParent();
}
