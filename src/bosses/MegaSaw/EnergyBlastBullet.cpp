/*
 * Drifts a blast for a set or random time, then fires its spiral and explodes. Setup starts a
 * routine that does the moving frame by frame, while FixedUpdate only spins the body. A hit stops
 * that routine and goes straight to the explosion.
 */
#include "bosses/MegaSaw/EnergyBlastBullet.h"

#include "core/Pooling.h"
#include "enemies/EnemyBullet.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"

namespace {
constexpr float kEnergyBlastExplosionParkDelay = 1;
} // namespace

void EnergyBlastBullet::FixedUpdate() {
    mytransform->Rotate(rotationSpeed * engine::Time::fixedDeltaTime());
}

void EnergyBlastBullet::Setup(engine::Vector2 dir, float speed, float blastDamage,
                              std::span<const std::any> args) {
    Bullet::Setup(dir, speed, blastDamage, args);
    // Without exactly two entries the blast keeps its current floatTime. The draw must come before
    // the routine starts, since the routine reads it at its beginning.
    if (randomTimes.size() == 2)
        floatTime = engine::Random::Range(randomTimes[0], randomTimes[1]);
    StartRoutine(FloatAndExplode(dir, speed));
}

void EnergyBlastBullet::HitEnemy(EnemyFace* /*enemy*/) {
    // Stopped first, so that a blast that has hit cannot go on to fire its spiral.
    StopAllRoutines();
    BulletExplode();
}

void EnergyBlastBullet::BulletExplode() {
    if (!gameObject()->activeInHierarchy())
        return;
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject(bullletExplodeName, mytransform->position(), true, "Effects/");
    pool->ReturnObject(bullletExplodeName, effect, kEnergyBlastExplosionParkDelay);
    EnemyBullet::Leave(*this);
}

engine::Routine EnergyBlastBullet::FloatAndExplode(engine::Vector2 dir, float speed) {
    isCharge = false;
    if (boxCollider)
        boxCollider->setEnabled(true);
    float remaining = floatTime;
    const engine::Vector3 velocity{dir.x * speed, dir.y * speed, 0};
    while (remaining > 0) {
        const float dt = engine::Time::deltaTime();
        mytransform->Translate(velocity * dt);
        remaining -= dt;
        // With a floatTime of 3 the charge starts after about 1.8 s; a drift of 1.2 s or less
        // shows it in the first frame. The flag makes it play once.
        if (!isCharge && remaining <= kChargeLead) {
            isCharge = true;
            if (chargeEffect)
                chargeEffect->Play();
        }
        co_await engine::NextFrame();
    }
    // Bursting, it can no longer be run into.
    if (boxCollider)
        boxCollider->setEnabled(false);
    if (spiralShot) {
        spiralShot->Shot();
        // The blast stays until its spiral is fully fired; the reference is tested again at each
        // check in case the gun is gone.
        co_await engine::WaitWhile([this] { return spiralShot && spiralShot->shooting(); });
    }
    BulletExplode();
}
