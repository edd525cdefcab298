/*
 * Takes a meteor through its cycle: it moves into its slot, can be shot down or told by the laser
 * to burst, vanishes, and comes back through Revive. The available flag says whether the laser may
 * pick it and is true only between the end of a move-in and the next hit or charge that takes it
 * out. The charging and returning flags make sure that one return is started per loss. Park and
 * Explode break the cycle from any point.
 */
#include "bosses/Nox/NoxMeteor.h"

#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Tweens.h"

namespace {
const char* const kChargeEffect = "BlackHole_Meteor_Transform";
constexpr float kNoxExplosionParkDelay = 1.5f;
} // namespace

void NoxMeteor::Awake() {
    BaseEnemy::Awake();
    engine::Transform* self = transform();
    // Fields left unset are found by position: child 0 is the stone and child 1 carries the
    // burst's gun. The charge effect is attached further down, after these lookups.
    if (!stone && self->childCount() > 0)
        stone = self->GetChild(0);
    if (!randomShot && self->childCount() > 1)
        randomShot = self->GetChild(1)->GetComponent<engine::BaseShot>();
    collider = GetComponent<engine::Collider2D>();
    // Outer slots get a limit of 0, so such a meteor can be picked at x = -2 but not at x = 0 or
    // beyond. Inner ones may be picked up to the screen's MaxX.
    maxX = myLocalPosition.magnitude() > kOuterSlot ? 0 : Static::MaxX();
    engine::GameObject* charge = Pooling::Instance()->SpawnObject(kChargeEffect, "Effects/");
    charge->transform()->SetParent(self, false);
    charge->transform()->setLocalPosition({});
    chargeEffect = charge->GetComponent<engine::ParticleSystem>();
    // The effect plays as it is made; here it waits for the laser.
    if (chargeEffect)
        chargeEffect->Stop(true);
}

void NoxMeteor::OnEnable() {
    BaseEnemy::OnEnable();
    if (flashRenderer)
        flashRenderer->color.a = 0;
    // Drawn when the object is enabled, so after Park. A respawn keeps the old spin, because
    // Vanish leaves the object active.
    if (rotateRange.size() >= 2)
        rotateSpeed = static_cast<float>(engine::Random::Range(rotateRange[0], rotateRange[1]));
}

void NoxMeteor::Update() {
    BaseEnemy::Update();
    if (engine::Transform* rock = stone.get())
        rock->Rotate(rotateSpeed * engine::Time::deltaTime());
}

void NoxMeteor::OnBecameVisible() {
    inScreen = true;
}

void NoxMeteor::OnBecameInvisible() {
    inScreen = false;
}

void NoxMeteor::TakeDamage(float damage) {
    if (!TakeHit(damage))
        return;
    ShowExplosion();
    Vanish();
    // A meteor shot down while charging still bursts, and ChargeAndExplode starts its return
    // afterwards. Starting it here too could bring the rock back before the burst, which would
    // then hide it again.
    if (!charging)
        StartReturn();
}

void NoxMeteor::SetProp(float meteorHealth, float explodeMeteorMinSpeed, float explodeMeteorMaxSpeed,
                        int meteorCount) {
    health.SetMaxHealth(meteorHealth);
    health.SetHealth(meteorHealth);
    if (engine::BaseShot* shot = randomShot.get()) {
        shot->bulletNum = meteorCount;
        shot->useRandomSpeed = true;
        shot->randomSpeedMin = explodeMeteorMinSpeed;
        shot->randomSpeedMax = explodeMeteorMaxSpeed;
    }
}

// The final end: no return is started. A parked meteor is inactive and goes without an explosion.
void NoxMeteor::Explode() {
    if (chargeEffect)
        chargeEffect->Stop();
    StopAllRoutines();
    // A move-in still under way would bring the collider back after the end.
    KillMoveIn();
    charging = false;
    returning = false;
    if (gameObject()->activeInHierarchy())
        ShowExplosion();
    Vanish();
}

void NoxMeteor::Park() {
    StopAllRoutines();
    KillMoveIn();
    // Stopped routines never reach the lines that clear these flags. A leftover returning flag
    // would make StartReturn refuse every later return.
    charging = false;
    returning = false;
    Vanish();
    gameObject()->SetActive(false);
}

bool NoxMeteor::Explodeable() const {
    return inScreen && transform()->position().x < maxX && available && gameObject()->activeInHierarchy();
}

void NoxMeteor::ToPosition() {
    engine::Transform* self = transform();
    const engine::Vector3 slot = myLocalPosition;
    // Starts further out along the line from the ring's centre through the slot. For a slot at (3,
    // 4) the offset is (0.6, 0.8) times kMoveInDistance. Positions are local, so the ring may turn
    // during the move.
    self->setLocalPosition(slot + slot.normalized() * kMoveInDistance);
    gameObject()->SetActive(true);
    if (stone)
        stone->gameObject()->SetActive(true);
    // Neither shots nor the laser can reach the meteor until the move is complete; the callback
    // restores both.
    if (collider)
        collider->setEnabled(false);
    available = false;
    // The tween may outlast the meteor, so the callback holds a Ref and checks it before touching
    // anything.
    engine::Ref<NoxMeteor> me = this;
    engine::Tweens::LocalMove(self, slot, kMoveInTime).OnComplete([me] {
        if (!me)
            return;
        if (me->collider)
            me->collider->setEnabled(true);
        me->available = true;
    });
}

void NoxMeteor::ShootAndExplode() {
    // Cleared before the routine starts, so the laser's next round picks another meteor. The
    // collider stays on, so this one can still be shot during its charge.
    available = false;
    StartRoutine(ChargeAndExplode());
}

engine::Routine NoxMeteor::ChargeAndExplode() {
    charging = true;
    if (chargeEffect)
        chargeEffect->Play();
    co_await engine::WaitForSeconds(kChargeTime);
    if (randomShot)
        randomShot->Shot();
    charging = false;
    Vanish();
    StartReturn();
}

engine::Routine NoxMeteor::Revive() {
    co_await engine::WaitForSeconds(respawnCoolDown);
    // Gone below its ring's centre, it waits until its slot has turned back above that line.
    engine::Transform* ring = transform()->parent();
    if (ring)
        co_await engine::WaitWhile([this, ring] { return transform()->position().y < ring->position().y; });
    returning = false;
    ToPosition();
    // Filling the health after ToPosition is early enough, since the collider is off until the
    // move-in ends.
    health.SetHealth(health.MaxHealth());
}

// Hides the stone and collider but keeps the object active, because the Revive routine runs on it.
void NoxMeteor::Vanish() {
    if (stone)
        stone->gameObject()->SetActive(false);
    if (collider)
        collider->setEnabled(false);
    available = false;
}

void NoxMeteor::ShowExplosion() {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject(explodeEffectName, transform()->position(), true, "Effects/");
    // Goes back to the pool under the name it was spawned by, after 1.5 seconds for the effect to
    // play.
    pool->ReturnObject(explodeEffectName, effect, kNoxExplosionParkDelay);
}

// Lets one Revive run at a time; a second would restart the move-in and refill the health again.
void NoxMeteor::StartReturn() {
    if (returning)
        return;
    returning = true;
    StartRoutine(Revive());
}

void NoxMeteor::KillMoveIn() {
    engine::Tweens::Kill(transform());
}
