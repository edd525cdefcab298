/*
 * Brings a mine from armed to blown up. Damage that empties its health and contact with the ship
 * go to MineExplode(true), while TriggerMine goes to MineExplode(false), which starts the Fuse
 * routine; both ways end in Blast. The exploded flag, cleared by Init and set by Blast, guards the
 * whole path, so a late fuse or a second hit changes nothing.
 */
#include "enemies/hazards/CreepMine.h"

#include "enemies/hazards/MineRadar.h"

#include "arena/Bullet.h"
#include "arena/MatchFace.h"
#include "arena/ShipFace.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/types/PlayEvents.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"

using engine::Vector2;
using engine::Vector3;

void CreepMine::Init(const Enemy& enemy, const EnemySlot& enemySlot) {
    BaseEnemy::Init(enemy, enemySlot);
    exploded = false;
    if (MineRadar* radar = mineRadar.get())
        radar->EnableCollider();
}

void CreepMine::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!inScreen || exploded)
        return;
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        if (Bullet* bullet = hit->GetComponent<Bullet>()) {
            const float bulletDamage = bullet->damage;
            bullet->HitEnemy(this);
            TakeDamage(bulletDamage);
        }
    } else if (hit->CompareTag("Ship")) {
        MineExplode(true);
    }
}

void CreepMine::TakeDamage(float damage) {
    if (exploded)
        return;
    HitFlash();
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossGetHit();
    if (!health.TakeDamage(damage))
        return;
    if (boxCollider)
        boxCollider->setEnabled(false);
    MineExplode(true);
    // Published on this path only: a mine set off by contact or by its fuse was not shot down.
    EventDispatcher::Publish(EnemyShotDown{});
}

void CreepMine::TriggerMine() {
    MineExplode(false);
}

void CreepMine::MineExplode(bool immediately) {
    if (exploded)
        return;
    if (immediately) {
        // A blast now cuts a running fuse short.
        StopRoutine(fuse);
        Blast();
        return;
    }
    // A second trigger while the fuse burns must not light another one or start the wait over.
    if (!fuse)
        fuse = StartRoutine(Fuse());
}

engine::Routine CreepMine::Fuse() {
    if (warning)
        warning->Play();
    co_await engine::WaitForSeconds(kFuseTime);
    Blast();
}

void CreepMine::Blast() {
    if (exploded)
        return;
    // Set before the effects, so that a call coming back into the mine during them finds it
    // already spent.
    exploded = true;
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject(explodeEffectName, mytransform->position(), true, "Effects/");
    pool->ReturnObject(explodeEffectName, effect, kExplodeParkDelay);
    if (spikedMine)
        ThrowSpikes();
    MatchFace* match = MatchFace::Current();
    if (match && match->ShipTransform()) {
        // Squared lengths save the root: with a radius of 1.5 the limit is 2.25, so a ship off by
        // (1, 1) is hit at 2 and one off by (1.2, 1) escapes at 2.44.
        const Vector3 offset = match->ShipTransform()->position() - mytransform->position();
        if (offset.x * offset.x + offset.y * offset.y <= explodeAoe * explodeAoe && match->PlayerShipFace())
            match->PlayerShipFace()->ShipGetHit();
    }
    // TakeDamage turned it off on a mine that was shot down; it goes back on for the object's next
    // spawn.
    if (boxCollider)
        boxCollider->setEnabled(true);
    if (match)
        match->EnemyDie(this);
}

void CreepMine::ThrowSpikes() {
    MatchFace* match = MatchFace::Current();
    engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    if (!ship)
        return;
    const Vector3 position = mytransform->position();
    const Vector3 offset = ship->position() - position;
    const Vector2 toShip = Vector2{offset.x, offset.y}.normalized();
    for (int i = 0; i < kSpikes; ++i) {
        // Each spike draws its own whole angle from -6 to 6 degrees, so two may coincide; the + 1
        // allows for a range that leaves out its upper end.
        const Vector2 d = Static::VectorByRotateAngle(
            static_cast<float>(engine::Random::Range(-kSpikeSpread, kSpikeSpread + 1)), toShip);
        Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>(bulletName);
        engine::Transform* shot = bullet->transform();
        shot->setPosition(position);
        Static::LookAtDirection2DMinus90(shot, position + Vector3{d.x, d.y, 0});
        bullet->Setup(d, bulletSpeed, kSpikeDamage);
        bullet->Floating(isFloating, floatSpeed);
    }
}
