/*
 * Runs the Diver's own attack as a cycle of charge, plunge, re-entry and return. DiverDive repeats
 * Dive, which takes the body out of its parent, shakes it and drives it down until isChargeDiving
 * goes false. Update and OnBecameInvisible notice the exit at the bottom, and LeftTheScreen then
 * puts the Diver back at the top or hands it to ReturnToFormation, which clears that flag.
 * attackRunning lasts longer, until the flight home has ended, so no new dive begins during it.
 */
#include "enemies/creeps/Diver.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {
InGameSound* DiverSound() {
    return InGameSound::Instance();
}
const Vector3 kLostReturnPoint{0, 11, 0};
} // namespace

void Diver::Start() {
    Creep::Start();
    explodeEffectName = "EliteEnemiesExplode";
    maxY = Static::MaxY() + 0.5f;
}

void Diver::Update() {
    // World height is checked as well as visibility, so a plunge that gets below -15 without an
    // invisibility call still comes back.
    if (isChargeDiving && mytransform->position().y < kLostBelowY)
        LeftTheScreen(kLostReturnPoint);
}

void Diver::OnBecameInvisible() {
    Creep::OnBecameInvisible();
    // Only a plunge comes back from the bottom: a Diver off screen for any other reason (an entry
    // path, a swing) stays where it is.
    if (gameObject()->activeInHierarchy() && isChargeDiving)
        LeftTheScreen({0, maxY, 0});
}

void Diver::LeftTheScreen(Vector3 returnFrom) {
    // Dive sets diveCount to 2, so the first two exits give another pass (2 to 1, 1 to 0) and the
    // third goes home.
    if (diveCount >= 1) {
        --diveCount;
        float shipX = 0;
        if (MatchFace* match = MatchFace::Current(); match && match->ShipTransform())
            shipX = match->ShipTransform()->position().x;
        // Range(-10, 11) yields whole numbers from -10 to 10, so the pass starts within 1 unit of
        // the ship's x, or of 0 when there is no ship.
        mytransform->setPosition(
            {shipX + static_cast<float>(engine::Random::Range(-10, 11)) / 10, Static::MaxY() + 0.5f, 0});
        // The jump from bottom to top would otherwise be drawn as a streak across the screen.
        if (diveTrail)
            diveTrail->Clear();
        return;
    }
    ReturnToFormation(returnFrom);
}

void Diver::ReturnToFormation(Vector3 start) {
    mytransform->setPosition({start.x, start.y, 0});
    if (diveTrail)
        diveTrail->Clear();
    if (parent && parent->gameObject()->activeInHierarchy()) {
        mytransform->SetParent(parent.get(), true);
        // Both points are in the parent's space, so the path follows the formation if it moves
        // during the flight. At 0.25 s per unit, 8 units take 2 s.
        Vector3 from = mytransform->localPosition();
        Vector3 points[] = {from, positionInFormation};
        engine::Ref<Diver> self = this;
        engine::Tweens::LocalPath(mytransform, points,
                                  kReturnSecondsPerUnit * Vector3::Distance(from, positionInFormation),
                                  engine::PathType::CatmullRom, 5)
            .OnComplete([self] {
                if (self)
                    self->EndOwnAttack();
            });
    } else {
        EndOwnAttack();
    }
    mytransform->setLocalRotationZ(0);
    // Dive's plunge loop sees this on its next frame and ends; left true, it would keep pushing
    // the body down against the return path.
    isChargeDiving = false;
    if (chargeFx)
        chargeFx->SetActive(false);
    SetGlow(0);
}

void Diver::EndOwnAttack() {
    shooting = false;
    attackRunning = false;
}

void Diver::SetGlow(float alpha) {
    if (bodyFx)
        bodyFx->color.a = alpha;
}

void Diver::Action(ActionArgs args) {
    Creep::Action(args);
    shooting = true;
}

void Diver::StartSelfBehavior() {
    if (!loop)
        loop = StartRoutine(DiverDive());
}

void Diver::TakeDamage(float damage) {
    Creep::TakeDamage(damage);
    if (InGameSound* sound = DiverSound())
        sound->EliteGetHit();
}

void Diver::ReassignMobBevior(const MobBehaviorDifficult& mobDifficult,
                              const DifficultScaling& difficultScaling, float /*bulletSpeedMod*/) {
    Creep::ReassignMobBevior(mobDifficult, difficultScaling, 1);
}

void Diver::Die(bool killed) {
    Creep::Die(killed);
    // This may cut Dive off in mid-charge or mid-plunge, before its own clean-up, so the flags,
    // effects and sounds are reset here by hand.
    StopAllRoutines();
    isChargeDiving = false;
    if (chargeFx)
        chargeFx->SetActive(false);
    SetGlow(0);
    if (charging)
        charging->SetActive(false);
    EndOwnAttack();
    if (InGameSound* sound = DiverSound()) {
        sound->EliteStopDive();
        sound->EliteStopCharge();
    }
}

engine::Routine Diver::DiverDive() {
    while (true) {
        const float pause = kPauseBase + static_cast<float>(engine::Random::Range(-20, 20)) * 10 / 100;
        co_await engine::WaitWhile([this] { return attackRunning; });
        co_await Dive();
        // Dive returns when the plunge stops, so this pause of 4 to 7.9 s overlaps the flight
        // home; the next dive waits for whichever ends later.
        co_await engine::WaitForSeconds(pause);
        if (!gameObject()->activeInHierarchy())
            co_return;
    }
}

engine::Routine Diver::Dive() {
    diveCount = kReentries;
    shooting = true;
    attackRunning = true;
    isChargeDiving = true;
    if (chargeFx)
        chargeFx->SetActive(true);
    float chargeTime = kChargeTime;
    const Vector3 shakeCentre = mytransform->position();
    float alpha = bodyFx ? bodyFx->color.a : 0;
    // Taken before the body is detached, while the local position still means its place in the
    // formation.
    positionInFormation = mytransform->localPosition();
    parent = mytransform->parent();
    mytransform->SetParent(nullptr, true);
    if (InGameSound* sound = DiverSound())
        sound->EliteCharge();

    while (chargeTime > 0) {
        Vector3 shake = engine::Random::insideUnitSphere() * kChargeShake;
        mytransform->setPosition({shakeCentre.x + shake.x, shakeCentre.y + shake.y, shakeCentre.z});
        chargeTime -= engine::Time::deltaTime();
        if (alpha < 1)
            alpha += engine::Time::deltaTime() / 2;
        SetGlow(alpha);
        co_await engine::NextFrame{};
    }

    SetGlow(1);
    if (InGameSound* sound = DiverSound()) {
        sound->EliteStopCharge();
        sound->EliteDive();
    }
    chargeSpeed = kPlungeSpeed;
    while (true) {
        mytransform->Translate({0, -chargeSpeed * engine::Time::deltaTime(), 0});
        co_await engine::NextFrame{};
        if (!isChargeDiving) {
            if (InGameSound* sound = DiverSound())
                sound->EliteStopDive();
            co_return;
        }
    }
}
