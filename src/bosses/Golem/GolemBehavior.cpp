/*
 * Runs the Golem's three phases as endless routines that only play attack animations and wait. The
 * shots come back another way: an animation event reaches DoActionAttacker, which starts the
 * matching volley as a routine of its own. Start indexes the shooter groups by name, and both
 * scaling and attacks depend on that index. PhaseEnd stops every routine on the behaviour, so the
 * loop and its volleys end together before the next phase takes over.
 */
#include "bosses/Golem/GolemBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/Golem/GroupShooter.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/InGameSound.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace {
const char* const kLeftSpread = "LRandomSpreadShot";
const char* const kRightSpread = "RRandomSpreadShot";
const char* const kLeftUp = "leftUpShooter";
const char* const kRightUp = "rightUpShooter";
const char* const kMiddle = "middleShooter";
// The attack animations: each raises its attack's event at the blow.
constexpr int kLeftHandAnim = 1;
constexpr int kRightHandAnim = 2;
constexpr int kRoarAnim = 3;
constexpr int kClapAnim = 4;
// Phase 1 plays the entry loop out for this long before the fight starts.
constexpr float kIntroTime = 4;
constexpr float kClapStep = 0.7f;
constexpr int kRoarVolleys = 3;
constexpr float kRoarStep = 0.2f;
// What each phase raise adds to a raised shot.
constexpr float kRaisedSpeed = 0.5f;

// Each row ties a number of the difficulty data to a field. Decimal fields take the second place;
// the bullet count is a whole number, so its row leaves that place null and uses the third.
const BossScaling<GolemBehavior> kGolemScaling{
    "Golem",
    {
        {"throwrock_bulletaccel", &GolemBehavior::scaledRockAccel},
        {"throwrock_bulletamount", nullptr, &GolemBehavior::scaledRockCount},
        {"meteor_speedmin", &GolemBehavior::scaledMeteorSpeedMin},
        {"meteor_speedmax", &GolemBehavior::scaledMeteorSpeedMax},
    }};

InGameSound* GolemSound() {
    return InGameSound::Instance();
}
} // namespace

void GolemBehavior::Start() {
    BossFightBehavior::Start();
    // Cleared first, so a repeated start leaves no stale groups behind. Groups are keyed by object
    // name, and of two with the same name the later one wins.
    groupShooters.clear();
    for (GroupShooter* group : ActiveParts<GroupShooter>())
        groupShooters[group->name()] = group;
}

void GolemBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    PlayEntryLoop();
}

void GolemBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    // Works in three steps: read the template's numbers into the scaled fields, let the table
    // overwrite those the data has, then write the results back to the shots. The group index has
    // to be filled by then, or no meteor shot is found.
    engine::BaseShot* left = Gun(kLeftSpread);
    engine::BaseShot* right = Gun(kRightSpread);
    // A missing number leaves what the template gave.
    scaledRockAccel = left ? left->accelerationSpeed : 0;
    scaledRockCount = left ? left->bulletNum : 0;
    const GroupShooter* upper = Group(kLeftUp);
    // The first shot of the left upper group stands for all the meteors; its speeds are the
    // starting values for every group scaled below.
    const engine::BaseShot* meteor =
        upper && !upper->childsShooter.empty() ? upper->childsShooter.front().get() : nullptr;
    scaledMeteorSpeedMin = meteor ? meteor->randomSpeedMin : 0;
    scaledMeteorSpeedMax = meteor ? meteor->randomSpeedMax : 0;
    kGolemScaling.Apply(*this, difficultScaling, myDifficult);
    for (engine::BaseShot* hand : {left, right})
        if (hand) {
            hand->accelerationSpeed = scaledRockAccel;
            hand->bulletNum = scaledRockCount;
        }
    // The middle group belongs to the roar and keeps the speeds of its template.
    for (const auto& [name, group] : groupShooters) {
        if (!group || name == kMiddle)
            continue;
        for (const engine::Ref<engine::BaseShot>& child : group->childsShooter)
            if (child) {
                child->randomSpeedMin = scaledMeteorSpeedMin;
                child->randomSpeedMax = scaledMeteorSpeedMax;
            }
    }
}

void GolemBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
    // The hands throw at the ship.
    const MatchFace* match = MatchFace::Current();
    // Without a current match the target is null, and the shots are given that null as well.
    engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    for (const auto* shots : {&leftHandShots, &rightHandShots})
        for (const engine::Ref<engine::BaseShot>& shot : *shots)
            if (shot)
                shot->targetTransform = ship;
}

engine::Routine GolemBehavior::PhaseAction(int phaseIndex) {
    switch (phaseIndex) {
    case 0:
        return DoIntroAndStartPhase1();
    case 1:
        return StartPhase2();
    default:
        return StartPhase3();
    }
}

void GolemBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // The phase loops have no exit of their own. Without this stop the old loop would go on
    // playing attacks over the stun and the next phase.
    StopAllRoutines();
}

// Called from the animation, so a shot leaves at the blow and not when the clip starts. The relay
// casts a plain number to the type, and one outside the four attacks falls to the default and does
// nothing.
void GolemBehavior::DoActionAttacker(GOLEM_ATTACK_TYPE attackType) {
    switch (attackType) {
    case GOLEM_ATTACK_TYPE::LEFT_HAND_ATTACK:
        StartRoutine(ShootHandMeteor(leftHandShots));
        break;
    case GOLEM_ATTACK_TYPE::RIGHT_HAND_ATTACK:
        StartRoutine(ShootHandMeteor(rightHandShots));
        break;
    case GOLEM_ATTACK_TYPE::CLAP_ATTACK:
        StartRoutine(AttackClap());
        break;
    case GOLEM_ATTACK_TYPE::MIDDLE_ATTACK:
        StartRoutine(AttackWave());
        break;
    default:
        break;
    }
}

// Gives null for an unknown name and for a group that no longer exists, so callers need only one
// test.
GroupShooter* GolemBehavior::Group(std::string_view name) const {
    auto it = groupShooters.find(name);
    return it != groupShooters.end() ? it->second.get() : nullptr;
}

bool GolemBehavior::PickLeftHand(int& leftInRow, int& rightInRow, int n) {
    // No hand strikes more than twice running. Draws of 1, 1, 1 give left, left, right: after two
    // lefts the count of 2 forces the other hand. After two rights the left hand comes next
    // whatever the draw.
    const bool left = leftInRow <= 1 && (rightInRow > 1 || n == 1);
    if (left) {
        ++leftInRow;
        rightInRow = 0;
    } else {
        ++rightInRow;
        leftInRow = 0;
    }
    return left;
}

void GolemBehavior::Raise(std::initializer_list<const char*> shotNames) {
    for (const char* name : shotNames)
        if (engine::BaseShot* shot = Gun(name)) {
            // Adds to the current values, so a second call would raise the same shots again. Both
            // speed bounds move by the same 0.5, which keeps the width of the range.
            shot->bulletNum += 1;
            shot->randomSpeedMin += kRaisedSpeed;
            shot->randomSpeedMax += kRaisedSpeed;
        }
}

void GolemBehavior::SetDataPhase2() {
    Raise({"Shooter11", "Shooter13", "Shooter21", "Shooter23"});
}

void GolemBehavior::SetDataPhase3() {
    Raise({"Shooter12", "Shooter14", "Shooter22", "Shooter24"});
}

engine::Routine GolemBehavior::Attack(int index, float seconds) {
    // Only the clip starts here; its event fires the shots. The wait counts from the start of the
    // clip, so it covers the blow and the pause after it.
    baseEnemy->PlayAnimationState(AnimatorState::Attack, index, false, false, false);
    co_await engine::WaitForSeconds(seconds);
}

engine::Routine GolemBehavior::DoIntroAndStartPhase1() {
    // Ends the loop that SpawnBoss started. StartPhase waits until the entry has played out.
    baseEnemy->ExitActionLoop();
    co_await engine::WaitForSeconds(kIntroTime);
    StartPhase();
    // Started as a separate routine so that the intro can finish; the stop in PhaseEnd still
    // reaches it.
    StartRoutine(StartPhase1());
}

engine::Routine GolemBehavior::StartPhase1() {
    int left = 0, right = 0;
    for (;;) {
        // The upper bound is exclusive, so the draw is 1 or 2, an even chance for each hand while
        // neither is forced.
        const bool useLeft = PickLeftHand(left, right, engine::Random::Range(1, 3));
        co_await Attack(useLeft ? kLeftHandAnim : kRightHandAnim, 2);
    }
}

engine::Routine GolemBehavior::StartPhase2() {
    co_await Stunned();
    // Raised after the stun but before StartPhase, so the phase opens with the stronger shots. One
    // round of roar, right and left takes 3 + 2 + 2 = 7 seconds.
    SetDataPhase2();
    StartPhase();
    for (;;) {
        co_await Attack(kRoarAnim, 3);
        co_await Attack(kRightHandAnim, 2);
        co_await Attack(kLeftHandAnim, 2);
    }
}

engine::Routine GolemBehavior::StartPhase3() {
    co_await Stunned();
    SetDataPhase3();
    StartPhase();
    for (;;) {
        baseEnemy->PlayAnimationState(AnimatorState::Attack, kClapAnim, false, false, false);
        // The clap has no fixed wait like the other attacks, because its length depends on
        // timeAttack4 and on the groups. A missing group counts as done, otherwise the loop would
        // hang here for good.
        co_await engine::WaitUntil([this] {
            const GroupShooter* left = Group(kLeftUp);
            const GroupShooter* right = Group(kRightUp);
            return (!left || left->isDoneShooting()) && (!right || right->isDoneShooting());
        });
        co_await engine::WaitForSeconds(attack4CoolDown);
        co_await Attack(kLeftHandAnim, 2);
        co_await Attack(kRightHandAnim, 2);
        co_await Attack(kRoarAnim, 3);
    }
}

engine::Routine GolemBehavior::Stunned() {
    co_await BossSequences::Stun(*this, {1, 2, 0});
}

// The list is taken by value, so the routine owns its copy. All its shots fire in the same frame.
engine::Routine GolemBehavior::ShootHandMeteor(std::vector<engine::Ref<engine::BaseShot>> shots) {
    for (const engine::Ref<engine::BaseShot>& shot : shots)
        if (shot)
            shot->Shot();
    // A function needs a co_await to be a routine; the shots are already out by this point.
    co_await engine::NextFrame{};
}

engine::Routine GolemBehavior::AttackClap() {
    float elapsed = 0;
    do {
        if (InGameSound* sound = GolemSound())
            sound->BossAsteroidFallDown();
        // Time is counted before the wait, so the number of volleys is timeAttack4 / 0.7 rounded
        // up, and at least one. A timeAttack4 of 2 gives sums of 0.7, 1.4 and 2.1, three volleys.
        elapsed += kClapStep;
        for (const char* name : {kLeftUp, kRightUp})
            if (GroupShooter* group = Group(name))
                group->Shoot(false);
        co_await engine::WaitForSeconds(kClapStep);
    } while (elapsed < timeAttack4);
}

engine::Routine GolemBehavior::AttackWave() {
    for (int volley = 0; volley < kRoarVolleys; ++volley) {
        // The wait stands before each volley but the first: roars come at about 0, 0.2 and 0.4
        // seconds, and the routine ends right after the third.
        if (volley > 0)
            co_await engine::WaitForSeconds(kRoarStep);
        if (InGameSound* sound = GolemSound())
            sound->BossRoar();
        if (GroupShooter* middle = Group(kMiddle))
            middle->Shoot(false);
    }
}

engine::Routine GolemBehavior::DeadAnimation() {
    co_await BossSequences::BossDeath(*this, {});
}
