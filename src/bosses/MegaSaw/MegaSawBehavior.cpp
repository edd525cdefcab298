/*
 * Runs the MegaSaw fight as endless attack routines side by side. Each phase first waits out its
 * opening or stun, calls StartPhase and then starts its own mix of saws, twin guns, missiles and
 * energy blasts without awaiting them. The attacks share no timing, each looping on its own
 * cooldown, and PhaseEnd stops them all together. Projectiles come from the pool and are placed at
 * a shoot point before they are launched.
 */
#include "bosses/MegaSaw/MegaSawBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/MegaSaw/BouncingSaw.h"
#include "bosses/MegaSaw/DiveMissile.h"
#include "bosses/MegaSaw/EnergyBlastBullet.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/Pooling.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"

#include <memory>

namespace {
const char* const kSaw = "BossBullet/BouncingSaw";
const char* const kMissile = "BossBullet/MegaSawMissile";
const char* const kMegaSawBlastTemplate = "BossBullet/MegaSawBlastBullet";
constexpr float kProjectileDamage = 10;
constexpr float kGunCharge = 0.5f;
constexpr float kMissileCharge = 0.5f;
constexpr float kMissileStep = 0.25f;
constexpr float kBlastSpeed = 2;
// The first phase starts this long after its start clip.
constexpr float kPhase1Lead = 0.5f;

// Each row ties a scaling key to the field it sets, through a pointer to the member. A renamed
// field must be changed here, while the key has to stay as the scaling data spells it.
const BossScaling<MegaSawBehavior> kMegaSawScaling{"MegaSaw",
                                                   {
                                                       {"saw_cooldownP2", &MegaSawBehavior::sawCoolDownP2},
                                                       {"saw_cooldownP3", &MegaSawBehavior::sawCoolDownP3},
                                                       {"saw_speed", &MegaSawBehavior::sawSpeed},
                                                       {"eb_cooldownp1", &MegaSawBehavior::ebCoolDownP1},
                                                       {"eb_cooldownp3", &MegaSawBehavior::ebCoolDownP3},
                                                   }};

// An effect that is not set is skipped, so the attacks keep their timing without one.
void MegaSawPlay(engine::ParticleSystem* effect, bool play) {
    if (!effect)
        return;
    if (play)
        effect->Play();
    else
        effect->Stop();
}

// Null when no match is running, so callers must cope without a ship.
engine::Transform* MegaSawShip() {
    MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}
} // namespace

// Volleys 0, 1 and 2 fire the first gun, the second and then both; volley 3 starts over with the
// first.
std::array<bool, 2> MegaSawBehavior::VolleyGuns(int volley) {
    switch (volley % 3) {
    case 0:
        return {true, false};
    case 1:
        return {false, true};
    default:
        return {true, true};
    }
}

void MegaSawBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    // The base applies its scaling first, so a field set by both ends with the value from this
    // boss's table.
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    kMegaSawScaling.Apply(*this, difficultScaling, myDifficult);
}

void MegaSawBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
}

engine::Routine MegaSawBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

// The attack loops have no exit of their own; stopping all routines is what ends them. The body
// then goes back to Idle, since an attack may be cut off at any step.
void MegaSawBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // Projectiles already launched keep going.
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
}

engine::Routine MegaSawBehavior::Phase1Action() {
    baseEnemy->ExitActionLoop();
    co_await engine::WaitForSeconds(startPhaseAnims[0].length + kPhase1Lead);
    StartPhase();
    // Started, not awaited: awaiting an endless loop would keep the next attack from ever
    // beginning.
    StartRoutine(Attack2(2));
    StartRoutine(Attack4(ebCoolDownP1));
}

engine::Routine MegaSawBehavior::Phase2Action() {
    // Awaited in full, so no attack of the new phase starts during the stun.
    co_await Stunned(0, 2);
    StartPhase();
    StartRoutine(Attack1(sawCoolDownP2));
    // The guns rest 5 s between volleys here, against 2 s in the first phase, as saws and missiles
    // now fire beside them.
    StartRoutine(Attack2(5));
    StartRoutine(Attack3(2, 4));
}

engine::Routine MegaSawBehavior::Phase3Action() {
    co_await Stunned(1, 3);
    StartPhase();
    // The twin guns drop out in this phase and the energy blasts come back with their own
    // cooldown.
    StartRoutine(Attack1(sawCoolDownP3));
    StartRoutine(Attack3(2, 4));
    StartRoutine(Attack4(ebCoolDownP3));
}

engine::Routine MegaSawBehavior::Attack1(float coolDown) {
    for (;;) {
        if (auto* saw = Pooling::Instance()->SpawnBullet<BouncingSaw>(kSaw); saw && sawShootPoint) {
            const engine::Vector3 from = sawShootPoint->position();
            // Placed before Setup, which clears the trails at the new position.
            saw->transform()->setPosition(from);
            const engine::Transform* ship = MegaSawShip();
            // Without a ship the target is one unit below the muzzle, which gives the direction
            // (0, -1).
            const engine::Vector3 to = ship ? ship->position() : engine::Vector3{from.x, from.y - 1, 0};
            // Setup keeps the vector as given and multiplies it by the speed, so it must have
            // length one.
            const engine::Vector2 dir = engine::Vector2{to.x - from.x, to.y - from.y}.normalized();
            saw->Setup(dir, sawSpeed, kProjectileDamage);
        }
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine MegaSawBehavior::Attack2(float coolDown) {
    for (int volley = 0;; ++volley) {
        const std::array<bool, 2> fire = VolleyGuns(volley);
        for (size_t i = 0; i < 2; ++i)
            if (fire[i])
                MegaSawPlay(attack2ChargeEffects[i].get(), true);
        co_await engine::WaitForSeconds(kGunCharge);
        for (size_t i = 0; i < 2; ++i)
            if (fire[i]) {
                MegaSawPlay(attack2ChargeEffects[i].get(), false);
                if (randomShots[i])
                    randomShots[i]->Shot();
            }
        // The cooldown counts from the end of the volley, so a long volley never runs into the
        // next.
        co_await engine::WaitWhile([this] { return AnyGunShooting(); });
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine MegaSawBehavior::Attack3(float coolDown, int rocketCount) {
    for (;;) {
        // The count indexes both the charge effects and the shoot points unchecked, so it must not
        // exceed either. Four missiles take 4 x (0.5 + 0.25) = 3 s, and with a cooldown of 2 a
        // salvo starts every 5 s.
        for (int i = 0; i < rocketCount; ++i) {
            const auto index = static_cast<size_t>(i);
            MegaSawPlay(attack3ChargeEffects[index].get(), true);
            co_await engine::WaitForSeconds(kMissileCharge);
            MegaSawPlay(attack3ChargeEffects[index].get(), false);
            if (auto* missile = Pooling::Instance()->SpawnBullet<DiveMissile>(kMissile)) {
                missile->transform()->setPosition(rocketShootPoints[index]->position());
                // A missing ship is passed on as null, which Shoot accepts.
                missile->Shoot(MegaSawShip(), {0, -1, 0}, 0);
            }
            co_await engine::WaitForSeconds(kMissileStep);
        }
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine MegaSawBehavior::Attack4(float coolDown) {
    for (;;) {
        // The pick indexes the list directly, so there must be at least one shoot point.
        const int pick = engine::Random::Range(0, static_cast<int>(energyBlastShootPoints.size()));
        engine::Transform* point = energyBlastShootPoints[static_cast<size_t>(pick)];
        // The wait lasts as long as the point's own effect, taken from its first child; a point
        // without one fires with no charge.
        float charge = 0;
        if (point->childCount() > 0)
            if (auto* effect = point->GetChild(0)->GetComponent<engine::ParticleSystem>()) {
                effect->Play();
                charge = effect->duration;
            }
        co_await engine::WaitForSeconds(charge);
        if (auto* blast = Pooling::Instance()->SpawnBullet<EnergyBlastBullet>(kMegaSawBlastTemplate)) {
            blast->transform()->setPosition(point->position());
            blast->Setup({0, -1}, kBlastSpeed, kProjectileDamage);
        }
        // Counted from the launch and not from the burst, so a new blast can appear while the last
        // still drifts.
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine MegaSawBehavior::DeadAnimation() {
    co_await BossSequences::BossDeath(*this, {});
}

// A gun that is not set counts as silent, so it cannot hold up the wait in Attack2.
bool MegaSawBehavior::AnyGunShooting() const {
    for (const auto& gun : randomShots)
        if (gun && gun->shooting())
            return true;
    return false;
}
