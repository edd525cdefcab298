/*
 * Runs the Overlord fight: the boss flies lap after lap while the attack routines of the current
 * phase run beside it. Attack1 fires regardless of the others, whereas Attack2, Attack3 and
 * Attack4 take turns through three flags: each waits until the other two are down, raises its own
 * and lowers it when done. Attack3 and Attack4 also halt the flight and have to start it again
 * themselves. PhaseEnd stops the routines wherever they are, so the next phase first stuns the
 * boss, which ends the flight's tween, then clears the flags and reopens the flight through
 * OpenPhase.
 */
#include "bosses/Overlord/OverlordBehaviour.h"

#include "bosses/Overlord/OverlordBullet.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace {
const char* const kBomb = "BossBullet/OverlordBullet";
constexpr float kIntroTime = 3;
constexpr float kOverlordStunTime = 2;
constexpr float kFlightMin = 5, kFlightMax = 7;
constexpr int kFlightResolution = 5;
// How often a waiting attack looks at the flags, so a turn may begin up to 0.2 s after it comes
// free.
constexpr float kTurnStep = 0.2f;
// The side volleys: three, 0.2 s apart, at 6 units a second in every phase.
constexpr int kOverlordVolleys = 3;
constexpr float kVolleySpeed = 6;
constexpr float kVolleyStep = 0.2f;
constexpr float kSideRest = 2;
// The fan: its charge (in two waits), then the launch, then a rest before the flight goes on.
constexpr float kFanCharge1 = 0.25f, kFanCharge2 = 0.75f;
constexpr float kFanAfter = 1;
constexpr float kRingCharge1 = 0.1f, kRingCharge2 = 0.75f;
constexpr float kBombRest = 3;
// The attack animations.
constexpr int kSideAnim = 1;
constexpr int kFanChargeAnim = 2;
constexpr int kFanLaunchAnim = 4;

const BossScaling<OverlordBehaviour> kOverlordScaling{
    "Balos",
    {
        {"attack1_bulletamount", &OverlordBehaviour::attack1BulletAmount},
        {"attack2_cooldownP1", nullptr, nullptr,
         [](OverlordBehaviour& b) -> float& { return b.attack2CoolDowns[0]; }},
        {"attack2_cooldownP2", nullptr, nullptr,
         [](OverlordBehaviour& b) -> float& { return b.attack2CoolDowns[1]; }},
        {"attack2_cooldownP3", nullptr, nullptr,
         [](OverlordBehaviour& b) -> float& { return b.attack2CoolDowns[2]; }},
        {"attack3_bulletspeed", &OverlordBehaviour::attack3BulletSpeed},
        {"attack4_bulletspeed", &OverlordBehaviour::attack4BulletSpeed},
    }};

// Gives a direction of length 1: from (0, 0) to (3, 4) it is (0.6, 0.8). Two equal points have no
// direction, so straight down is returned instead of dividing by zero.
engine::Vector3 Towards(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 d = to - from;
    const float length = d.magnitude();
    return length > 0 ? d * (1 / length) : engine::Vector3{0, -1, 0};
}
} // namespace

void OverlordBehaviour::Start() {
    BossFightBehavior::Start();
    if (animator)
        animator->setEnabled(true);
    attack2IsActive = attack3IsActive = attack4IsActive = false;
    // These copies are the muzzles of the head ring. Attack4 fires one bomb from each child of
    // gunHead, so whatever else is put under it adds a bomb. Without the template or the head no
    // points are made.
    if (const engine::Template* point = engine::Templates::Load(LineRendererWarningGO); point && gunHead)
        for (int i = 0; i < SUM_BULLET_ON_HEAD; ++i) {
            engine::Transform* copy = engine::Instantiate(*point)->transform();
            copy->SetParent(gunHead.get(), false);
        }
    // The two clip sets of the animator, made once and switched between.
    defaultOverrides_ = std::make_shared<engine::AnimatorOverrides>();
    // Clip i goes into slot i, so this order has to follow the order of DefaultAnimations, and
    // there must be at least as many slots as clips.
    const char* const defaultSlots[] = {"Stunned", "Idle", "Die", "Attack1", "Attack2", "Attack3", "Attack4"};
    for (size_t i = 0; i < DefaultAnimations.size(); ++i)
        defaultOverrides_->clips[defaultSlots[i]] = DefaultAnimations[i];
    attack3Overrides_ = std::make_shared<engine::AnimatorOverrides>();
    // This set has no Idle of its own, so from index 1 on its entries sit one place lower than in
    // the default set.
    const char* const fanSlots[] = {"Stunned", "Die", "Attack1", "Attack2", "Attack3", "Attack4"};
    for (size_t i = 0; i < Attack3Animations.size(); ++i)
        attack3Overrides_->clips[fanSlots[i]] = Attack3Animations[i];
    // Idle borrows entry 4, which also fills the Attack3 slot, so the Idle state has a clip of
    // this set while it is in use.
    attack3Overrides_->clips["Idle"] = Attack3Animations[4];
}

void OverlordBehaviour::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (animator)
        animator->setEnabled(true);
}

void OverlordBehaviour::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    kOverlordScaling.Apply(*this, difficultScaling, myDifficult);
}

engine::Routine OverlordBehaviour::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void OverlordBehaviour::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // The flight's tween goes on until the stun stops it; its routine ends here with the others.
    StopAllRoutines();
}

void OverlordBehaviour::BossDie() {
    // Ended before the base class handles the death, so that the lap's tween does not carry the
    // dying body along.
    StopMoveFlight();
    BossFightBehavior::BossDie();
}

void OverlordBehaviour::SetDefaultAnim() {
    if (animator)
        animator->setOverrides(defaultOverrides_);
}

void OverlordBehaviour::SetAttack3Anim() {
    if (animator)
        animator->setOverrides(attack3Overrides_);
}

void OverlordBehaviour::StartFlight() {
    flight_ = StartRoutine(MoveFlight());
}

// Routine and tween have to be ended separately: stopping only the routine leaves the current lap
// flying, and killing only the tween leaves the routine behind. Kill goes by the transform, so it
// also ends other tweens on this body.
void OverlordBehaviour::StopMoveFlight() {
    StopRoutine(flight_);
    engine::Tweens::Kill(transform());
    isMoveFlightPath = false;
}

engine::Routine OverlordBehaviour::MoveFlight() {
    isMoveFlightPath = true;
    engine::Transform* body = transform();
    while (isMoveFlightPath) {
        // Each lap starts from where the body is now, so a flight taken up again after a bomb
        // attack goes on without a jump. This takes one place in lap_, which therefore has to be
        // one longer than kFlightPath.
        lap_[0] = body->position();
        std::copy(kFlightPath.begin(), kFlightPath.end(), lap_.begin() + 1);
        // Cleared before the new tween starts. Still true from the last lap, it would let the wait
        // below pass at once and stack laps on top of each other.
        lapDone_ = false;
        // The time is drawn anew for each lap, so the flying speed varies from lap to lap.
        MoveObject(
            body, lap_, engine::Random::Range(kFlightMin, kFlightMax), engine::PathType::CatmullRom,
            engine::Ease::Linear, [this] { lapDone_ = true; }, kFlightResolution);
        co_await engine::WaitUntil([this] { return lapDone_; });
    }
}

void OverlordBehaviour::OpenPhase() {
    // The last phase may have ended in the middle of a fan with the fan's clips still set, so the
    // default set goes back before Idle is played.
    SetDefaultAnim();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    StartFlight();
    StartPhase();
}

engine::Routine OverlordBehaviour::Phase1Action() {
    baseEnemy->ExitActionLoop();
    co_await engine::WaitForSeconds(kIntroTime);
    OpenPhase();
    StartRoutine(Attack1(6));
    StartRoutine(DelayAction(2, Attack2(attack2CoolDowns[0], kOverlordVolleys, kVolleySpeed)));
}

engine::Routine OverlordBehaviour::Phase2Action() {
    co_await Stunned(0, 0);
    // A phase cut short in mid-attack leaves that attack's flag up, and the other two would then
    // wait for it forever.
    attack2IsActive = attack3IsActive = attack4IsActive = false;
    OpenPhase();
    StartRoutine(Attack1(5.5f));
    StartRoutine(DelayAction(1, Attack2(attack2CoolDowns[1], kOverlordVolleys, kVolleySpeed)));
    StartRoutine(DelayAction(2.5f, Attack3(5)));
    // So long a rest that the head ring fires once in this phase.
    StartRoutine(DelayAction(engine::Random::Range(6.f, 8.f), Attack4(2000)));
}

engine::Routine OverlordBehaviour::Phase3Action() {
    co_await Stunned(0, 0);
    attack2IsActive = attack3IsActive = attack4IsActive = false;
    OpenPhase();
    StartRoutine(Attack1(5));
    StartRoutine(DelayAction(1, Attack2(attack2CoolDowns[2], kOverlordVolleys, kVolleySpeed)));
    StartRoutine(DelayAction(2.5f, Attack3(5)));
    StartRoutine(DelayAction(5.5f, Attack4(5)));
}

engine::Routine OverlordBehaviour::Stunned(int /*stunIndex*/, int stunAnimIndex) {
    StopMoveFlight();
    // Hidden for good: their positions still serve the fan.
    for (const engine::Ref<engine::LineRenderer>& line : lineRendererWarning)
        if (line)
            line->gameObject()->SetActive(false);
    co_await BossSequences::Stun(*this, {kOverlordStunTime, 0, stunAnimIndex});
}

// The action is taken by value because callers pass a temporary, which would be gone after the
// first wait if it were held by reference. It then runs inside this routine, so with an endless
// attack this one never finishes either, and stopping it stops the attack.
engine::Routine OverlordBehaviour::DelayAction(float dTime, engine::Routine action) {
    co_await engine::WaitForSeconds(dTime);
    co_await std::move(action);
}

// The flags come in by reference so that each poll reads their present state. Copies would keep
// their first value, and the loop could never end once entered. If both are down it returns
// without waiting.
engine::Routine OverlordBehaviour::WaitForTurn(const bool& otherA, const bool& otherB) {
    while (otherA || otherB)
        co_await engine::WaitForSeconds(kTurnStep);
}

void OverlordBehaviour::Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect)
        effect->Play();
}

void OverlordBehaviour::Play(const std::vector<engine::Ref<engine::ParticleSystem>>& effects) {
    for (const engine::Ref<engine::ParticleSystem>& effect : effects)
        Play(effect);
}

engine::Routine OverlordBehaviour::Attack1(float coolDown) {
    // The scaled amount is a float and its fraction is dropped: 11.9 gives 11 bullets. It is set
    // once, as the phase starts this attack.
    if (attackGunMiddle)
        attackGunMiddle->bulletNum = static_cast<int>(std::trunc(attack1BulletAmount));
    for (;;) {
        Play(particleSystemAttack1);
        if (attackGunMiddle)
            attackGunMiddle->Shot();
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine OverlordBehaviour::Attack2(float coolDown, int bulletCount, float bulletSpeed) {
    // Points at the members instead of copying them, so every volley tests the guns as they are at
    // that moment.
    const engine::Ref<engine::BaseShot>* sideGuns[] = {&attackGunLeft1, &attackGunLeft2, &attackGunRight1,
                                                       &attackGunRight2};
    for (;;) {
        co_await WaitForTurn(attack3IsActive, attack4IsActive);
        attack2IsActive = true;
        baseEnemy->PlayAnimationState(AnimatorState::Attack, kSideAnim, true, false, false);
        for (const auto* gun : sideGuns)
            if (*gun)
                (*gun)->bulletSpeed = bulletSpeed;
        for (int volley = 0; volley < bulletCount; ++volley) {
            // Waits between volleys only: three volleys leave at 0, 0.2 and 0.4 s, and the turn is
            // given up right after the last.
            if (volley > 0)
                co_await engine::WaitForSeconds(kVolleyStep);
            Play(particleSystemAttack2);
            for (const auto* gun : sideGuns)
                if (*gun)
                    (*gun)->Shot();
        }
        baseEnemy->PlayAnimationState(AnimatorState::Idle);
        attack2IsActive = false;
        // The flag is already down here, so the bomb attacks can take their turns during this
        // rest. The random extra of up to 2 s keeps the attacks from settling into a fixed rhythm.
        co_await engine::WaitForSeconds(coolDown + engine::Random::Range(0.f, kSideRest));
    }
}

// A bomb from the pool may still hold the place and speed of its last use, so both are set before
// SetMoveBullet sends it off. The volley argument is the size of the group it is launched with.
OverlordBullet* OverlordBehaviour::LaunchBomb(engine::Vector3 from, engine::Vector3 dir, float speed,
                                              int volley) {
    auto* bomb = Pooling::Instance()->SpawnBullet<OverlordBullet>(kBomb);
    bomb->transform()->setPosition(from);
    bomb->speed = speed;
    bomb->SetMoveBullet(dir, volley);
    return bomb;
}

engine::Routine OverlordBehaviour::Attack3(float coolDown) {
    for (;;) {
        co_await WaitForTurn(attack2IsActive, attack4IsActive);
        attack3IsActive = true;
        // The boss hangs still for the whole attack, so the bombs leave from where it charged.
        StopMoveFlight();
        // The clips are exchanged before the state is played, so the charge already uses the fan's
        // set.
        SetAttack3Anim();
        baseEnemy->PlayAnimationState(AnimatorState::Attack, kFanChargeAnim, false, false, false);
        Play(particleSystemAttack3);
        co_await engine::WaitForSeconds(kFanCharge1);
        co_await engine::WaitForSeconds(kFanCharge2);
        baseEnemy->PlayAnimationState(AnimatorState::Attack, kFanLaunchAnim, false, false, false);
        const int volley = static_cast<int>(lineRendererWarning.size());
        for (size_t i = 0; i < lineRendererWarning.size(); ++i) {
            const engine::Transform* from =
                lineRendererWarning[i] ? lineRendererWarning[i]->transform() : nullptr;
            // There may be fewer end points than lines. A line without its partner launches
            // nothing.
            const engine::Transform* to = i < lineRendererEndPoint.size() && lineRendererEndPoint[i]
                                              ? lineRendererEndPoint[i]->transform()
                                              : nullptr;
            if (!from || !to)
                continue;
            Play(particleSystemAttack2);
            LaunchBomb(from->position(), Towards(from->position(), to->position()), attack3BulletSpeed,
                       volley)
                ->transform()
                ->setRotationZ(GetZangleFromTwoPosition(from, to));
        }
        // The turn is still held during this second, so the fan blocks the other two attacks for 2
        // s in all: 1 s of charge and 1 s after the launch.
        co_await engine::WaitForSeconds(kFanAfter);
        // Has to come before Idle, which would otherwise show the clip the fan's set keeps in that
        // slot.
        SetDefaultAnim();
        baseEnemy->PlayAnimationState(AnimatorState::Idle);
        StartFlight();
        attack3IsActive = false;
        co_await engine::WaitForSeconds(coolDown + engine::Random::Range(0.f, kBombRest));
    }
}

engine::Routine OverlordBehaviour::Attack4(float coolDown) {
    for (;;) {
        co_await WaitForTurn(attack2IsActive, attack3IsActive);
        attack4IsActive = true;
        StopMoveFlight();
        Play(particleSystemAttack4);
        co_await engine::WaitForSeconds(kRingCharge1);
        co_await engine::WaitForSeconds(kRingCharge2);
        // Without the head nothing is launched, but the flight and the turn are still given back
        // below.
        if (gunHead) {
            const engine::Vector3 centre = gunHead->position();
            const int count = gunHead->childCount();
            for (int i = 0; i < count; ++i) {
                const engine::Vector3 from = gunHead->GetChild(i)->position();
                // Bomb 0 heads straight up, the others follow clockwise.
                const float a =
                    static_cast<float>(i) * 360 / static_cast<float>(count) * engine::Mathf::Deg2Rad;
                // Sine for x and cosine for y make the angle count clockwise from straight up.
                // With 8 points, bomb 1 gets 45 degrees and aims up and to the right, and bomb 2
                // gets 90 and aims right.
                const engine::Vector3 target =
                    centre + engine::Vector3{kRingReach * std::sin(a), kRingReach * std::cos(a), 0};
                OverlordBullet* bomb = LaunchBomb(from, Towards(from, target), attack4BulletSpeed, count);
                Static::LookAtDirection2DMinus90(bomb->transform(), target);
            }
        }
        // Undoes the halt above. Without it the boss would hang in place until a fan or the next
        // phase started the flight again.
        StartFlight();
        attack4IsActive = false;
        co_await engine::WaitForSeconds(coolDown + engine::Random::Range(0.f, kBombRest));
    }
}

engine::Routine OverlordBehaviour::DeadAnimation() {
    co_await BossSequences::BossDeath(*this, {});
}

// The z rotation that turns a picture pointing up towards the target. With x before y, atan2
// measures clockwise from up, while rotation about z runs counterclockwise, hence the minus sign
// at the end. A target to the right gives 90 and returns -90. One to the left gives -90, is lifted
// to 270 and returns -270, which is the same as 90. A missing transform gives 0.
float OverlordBehaviour::GetZangleFromTwoPosition(const engine::Transform* fromTrans,
                                                  const engine::Transform* toTrans) {
    if (!fromTrans || !toTrans)
        return 0;
    const engine::Vector3 d = toTrans->position() - fromTrans->position();
    float a = std::atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
    while (a < 0)
        a += 360;
    while (a > 360)
        a -= 360;
    return -a;
}
