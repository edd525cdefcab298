/*
 * Drives the Gravox fight as three phases of attack loops running side by side. Each phase routine
 * sits out an intro wait or a stun, calls StartPhase and launches its loops, which go on until
 * PhaseEnd stops them. The cooldowns are passed to the loops by value at launch, so scaling has to
 * be applied before a phase starts. The toxic attack is a chain: Attack2 picks a landing point,
 * shifts it off active zones, and ShootToxicBox turns the turret, throws the box along an arc and
 * waits for it to finish.
 */
#include "bosses/Gravox/GravoxBehavior.h"

#include "bosses/Gravox/ToxicBoxBullet.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Curve.h"
#include "enemies/elites/ToxicThrow.h"
#include "enemies/elites/ToxicZone.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Tweens.h"

#include <memory>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kIntroWait = 3;
constexpr float kStunIdle = 0.5f;
constexpr float kVolleyRest = 0.4f;
constexpr float kTurretTurn = 0.3f;
// Cannon i plays attack animation i + 2, so the first cannon plays 2 and the second 3.
constexpr int kFirstCannonAnim = 2;

const BossScaling<GravoxBehavior> kGravoxScaling{
    "Gravox",
    {
        {"attack1_bulletaccel", &GravoxBehavior::attack1BulletAccel},
        {"toxic_cooldownp1", &GravoxBehavior::toxicCoolDownP1},
        {"toxic_cooldownp3", &GravoxBehavior::toxicCoolDownP3},
        {"ccc_cooldownp2", &GravoxBehavior::cccCoolDownP2},
        {"ccc_cooldownp3", &GravoxBehavior::cccCoolDownP3},
    }};

void GravoxPlay(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect)
        effect->Play();
}

void GravoxSound(void (InGameSound::*play)()) {
    if (InGameSound* sound = InGameSound::Instance())
        (sound->*play)();
}
} // namespace

void GravoxBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (!baseEnemy)
        return;
    // The phase clips go in before the entry loop starts, so that the loop already plays from
    // them.
    SetPhase1Animation();
    PlayEntryLoop();
}

void GravoxBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    kGravoxScaling.Apply(*this, difficultScaling, myDifficult);
    // Each gun keeps its own acceleration, so the scaled value has to be copied to all of them;
    // setting the member alone would not reach them. This must follow Apply, which fills the
    // member.
    for (const engine::Ref<engine::BaseShot>& gun : attack1Guns)
        if (gun)
            gun->accelerationSpeed = attack1BulletAccel;
}

void GravoxBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
}

engine::Routine GravoxBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

// The attack loops have no exit of their own. Left running, those of phase 1 would go on firing
// beside those of phase 2.
void GravoxBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // A box already in the air flies on by itself and still leaves its zone.
    StopAllRoutines();
}

void GravoxBehavior::SetDefaultAnim(engine::AnimatorOverrides& aoc) const {
    // Slots pair with defaultAnims by position, so the order of both must agree and the array may
    // not outgrow these six names.
    const char* const slots[] = {"Action1", "ActionEnd1", "Attack1", "Die", "Stunned", "Stunned2"};
    for (size_t i = 0; i < defaultAnims.size(); ++i)
        aoc.clips[slots[i]] = defaultAnims[i];
}

void GravoxBehavior::SetPhaseAnimation(const std::array<engine::AnimationClip, 5>& phaseAnims) {
    if (!animator)
        return;
    // A new set replaces the old one whole, which is why the default clips are filled in again
    // along with the phase's own.
    auto aoc = std::make_shared<engine::AnimatorOverrides>();
    aoc->name = kOverrideName;
    SetDefaultAnim(*aoc);
    const char* const slots[] = {"Idle", "Attack2", "Attack3", "Attack4", "Attack5"};
    for (size_t i = 0; i < phaseAnims.size(); ++i)
        aoc->clips[slots[i]] = phaseAnims[i];
    animator->setOverrides(std::move(aoc));
}

engine::Routine GravoxBehavior::Phase1Action() {
    baseEnemy->ExitActionLoop();
    co_await engine::WaitForSeconds(kIntroWait);
    StartPhase();
    // The loops are started, not awaited: awaiting Attack1 would never return and Attack2 would
    // not begin.
    StartRoutine(Attack1(1, 1, false));
    StartRoutine(Attack2(toxicCoolDownP1, phase1Cannons, 1));
}

engine::Routine GravoxBehavior::Phase2Action() {
    co_await Stunned(0, 0, true);
    StartPhase();
    StartRoutine(Attack1(2, 2, true));
    StartRoutine(Attack3(cccCoolDownP2));
}

engine::Routine GravoxBehavior::Phase3Action() {
    // No clip change here: the set swapped in before phase 2 stays on.
    co_await Stunned(0, 1, false);
    StartPhase();
    StartRoutine(Attack1(3, 2, true));
    StartRoutine(Attack2(toxicCoolDownP3, phase1Cannons, 2));
    StartRoutine(Attack3(cccCoolDownP3));
}

engine::Routine GravoxBehavior::Stunned(int /*stunIndex*/, int stunAnimIndex, bool changeAnim) {
    // The stun clips are the same in both sets, so the swap may come before the stun plays.
    if (changeAnim)
        SetPhase2Animation();
    // The stun lasts as long as its clip, so the index must be valid in stunAnims: 0 before phase
    // 2, 1 before phase 3.
    const float stunTime = stunAnims[static_cast<size_t>(stunAnimIndex)].length;
    co_await BossSequences::Stun(*this, {stunTime, kStunIdle, stunAnimIndex});
}

// Guns come in pairs: 0 fires guns 0 and 1, 2 fires the big guns 2 and 3. Effects and guns share
// the index, and an empty slot is passed over.
void GravoxBehavior::FireTwin(size_t first) {
    for (size_t i = first; i < first + 2; ++i) {
        GravoxPlay(particleSystemAttack1[i]);
        if (attack1Guns[i])
            attack1Guns[i]->Shot();
    }
}

// Each volley is followed by its 0.4 s rest, the last one too. Phase 1, with one volley and a
// cooldown of 1, thus fires every 1.4 s; phase 2 fires two volleys and then waits 0.4 + 2 s after
// the second has ended.
engine::Routine GravoxBehavior::Attack1(float coolDown, int bulletCount, bool bigGun) {
    for (;;) {
        for (int left = bulletCount; left > 0; --left) {
            GravoxSound(&InGameSound::BossBulletMedium);
            if (!bigGun) {
                FireTwin(0);
            } else {
                FireTwin(2);
                // The next volley waits for the first big gun alone.
                co_await engine::WaitWhile([this] { return attack1Guns[2] && attack1Guns[2]->shooting(); });
            }
            co_await engine::WaitForSeconds(kVolleyRest);
        }
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine GravoxBehavior::Attack3(float coolDown) {
    for (;;) {
        // The cooldown comes first, so a phase does not open with this attack.
        co_await engine::WaitForSeconds(coolDown);
        GravoxPlay(gun3Charge);
        // The shot is held until the charge effect has run its length; without an effect there is
        // no delay.
        co_await engine::WaitForSeconds(gun3Charge ? gun3Charge->duration : 0);
        GravoxSound(&InGameSound::BossBulletHell);
        if (attack3Gun)
            attack3Gun->Shot();
        // The next cooldown counts from the end of the volley, not from its start.
        co_await engine::WaitWhile([this] { return attack3Gun && attack3Gun->shooting(); });
    }
}

engine::Routine GravoxBehavior::Attack2(float coolDown, const std::vector<engine::Transform*>& cannons,
                                        int bombCount) {
    for (;;) {
        // Each box is awaited, so the cannons throw in turn and the cooldown starts after the last
        // box is done. With two cannons, two salvos make four throws one after another.
        co_await engine::WaitForSeconds(coolDown);
        for (int salvo = 0; salvo < bombCount; ++salvo)
            for (size_t i = 0; i < cannons.size(); ++i) {
                engine::Transform* cannon = cannons[i];
                const Vector2 target = GetToxicZoneTargetPosition(cannon);
                // Worked out anew for each throw, so zones that have appeared since the last one
                // are taken into account.
                const Vector3 destination = AvoidToxicZones({target.x, target.y, 0}, cannon->position());
                co_await ShootToxicBox(cannon, destination, kFloatingSpeed,
                                       static_cast<int>(i) + kFirstCannonAnim);
            }
    }
}

Vector2 GravoxBehavior::GetToxicZoneTargetPosition(const engine::Transform* cannon) const {
    return ToxicThrow::LandingPoint(cannon, transform()->position().y);
}

Vector3 GravoxBehavior::AvoidToxicZones(Vector3 destination, Vector3 cannon) {
    const Vector2 from = cannon;
    for (engine::GameObject* object : engine::GameObject::All()) {
        if (!object || !object->activeInHierarchy() || !object->GetComponent<ToxicZone>())
            continue;
        // Tested against the point as moved so far, so several zones close together can pull it
        // back more than once.
        const Vector2 to = destination;
        if ((Vector2(object->transform()->position()) - to).sqrMagnitude() >= kAvoidRadius * kAvoidRadius)
            continue;
        // The point slides along its own line towards the cannon: a target 6 units away ends up 6
        // - kPullBack away, in the same direction.
        const Vector2 pulled = from + (to - from).normalized() * (Vector2::Distance(to, from) - kPullBack);
        destination = {pulled.x, pulled.y, 0};
    }
    return destination;
}

float GravoxBehavior::TurretAngle(Vector3 turret, Vector3 cannon, Vector3 control) {
    // Angle gives no sign, so the side of the control point supplies it. With the turret at (0,
    // 0), the cannon at (0, -1) and the control point at (1, -1) the result is 45; at (-1, -1) it
    // is -45.
    const float a = Vector2::Angle(Vector2::down(), Vector2(control) - Vector2(turret));
    return control.x < cannon.x ? -a : a;
}

engine::Routine GravoxBehavior::ShootToxicBox(engine::Transform* cannon, Vector3 destination,
                                              float floatingSpeed, int attackIndex) {
    const Vector3 from = cannon->position();
    // Straight-line distance sets the time, so a farther target takes longer to reach.
    const float flightTime = Vector2::Distance(from, destination) / kBoxSpeed;
    const Vector3 control = ToxicThrow::ControlPoint(from, destination);
    // The turret is the cannon's grandparent; a cannon with fewer parents throws without turning.
    if (engine::Transform* turret = cannon->parent() ? cannon->parent()->parent() : nullptr)
        engine::Tweens::Rotate(turret, TurretAngle(turret->position(), from, control), kTurretTurn);
    // Waits exactly as long as the tween, so the turn is over before the box leaves.
    co_await engine::WaitForSeconds(kTurretTurn);
    // From where the cannon is after the turn: the boss swings on meanwhile.
    Curve::GetQuadraticBezierCurve(flightTime, cannon->position(), control, destination, arc_);
    baseEnemy->PlayAnimationState(AnimatorState::Attack, attackIndex, false, false, false);
    engine::GameObject* object =
        Pooling::Instance()->SpawnObject(ToxicBoxBullet::kTemplate, "Bullets/BossBullet/");
    auto* box = object->GetComponent<ToxicBoxBullet>();
    // Gives up this throw alone; Attack2 carries on with the next cannon.
    if (!box)
        co_return;
    // No wait lies between building the arc and this line, so the box starts on the arc's first
    // point.
    box->transform()->setPosition(cannon->position());
    if (cannon->childCount() > 0)
        if (auto* muzzle = cannon->GetChild(0)->GetComponent<engine::ParticleSystem>())
            muzzle->Play();
    // arc_ is refilled for each throw. Attack2 waits for one box before throwing the next, so two
    // throws of the same loop do not share it.
    box->Shoot(arc_, destination, floatingSpeed);
    // This wait is what keeps Attack2 to one box at a time.
    co_await engine::WaitUntil([box] { return box->isDone; });
}

// Runs the shared death sequence with empty settings, adding no steps of its own.
engine::Routine GravoxBehavior::DeadAnimation() {
    co_await BossSequences::BossDeath(*this, {});
}
