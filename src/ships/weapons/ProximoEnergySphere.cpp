/*
 * Flies the energy sphere and sets off its burst. Setup unpacks the launch values and arms it;
 * then either an enemy contact or the height limit calls Trigger, which disarms it, shows the
 * effects and calls Blast for the damage. The object stays out of the pool for a while after
 * bursting so that its effects can finish.
 */
#include "ships/weapons/ProximoEnergySphere.h"

#include "arena/Bullet.h"
#include "ships/craft/ShipProximo.h"

#include "arena/EnemyFace.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector2;
using engine::Vector3;

void ProximoEnergySphere::OnEnable() {
    // A reused sphere must not show the link line of an earlier burst.
    DisableLink();
}

void ProximoEnergySphere::Setup(float sphereDamage, std::span<const std::any> pars) {
    Flare::Setup(sphereDamage, pars);
    // pars needs five entries of exactly these types, since any_cast does not convert and throws
    // on a mismatch.
    direction = Vector3(std::any_cast<Vector2>(pars[0]));
    speed = std::any_cast<float>(pars[1]);
    aoe = std::any_cast<float>(pars[2]);
    evolve = std::any_cast<int>(pars[3]);
    shipProximo = std::any_cast<ShipProximo*>(pars[4]);
    hitable = moving = true;
    if (spr)
        spr->setEnabled(true);
    if (glow)
        glow->Play();
    // Measured from the current height, so the sphere must be in place before Setup: starting at
    // -3 with distance 5, it bursts at 2. Only height counts, so a slanted path is longer than
    // maxDistance.
    maxY = mytransform->position().y + maxDistance;
}

void ProximoEnergySphere::FixedUpdate() {
    if (!moving)
        return;
    mytransform->Translate(direction * (speed * engine::Time::fixedDeltaTime()));
    if (mytransform->position().y >= maxY)
        Trigger();
}

void ProximoEnergySphere::OnTriggerEnter2D(engine::Collider2D* other) {
    if (hitable && other->gameObject()->CompareTag("Enemy"))
        Trigger();
}

// Makes two passes, enemies then bullets, each with its own mask. Both fill hits_, so the first
// must be finished before the second query.
void ProximoEnergySphere::Blast(Vector3 centre, float radius) {
    Pooling* pool = Pooling::Instance();
    engine::Physics2D::OverlapCircleAll(centre, radius, hits_, enemyMask);
    for (engine::Collider2D* collider : hits_) {
        engine::GameObject* hit = collider->gameObject();
        if (!hit->CompareTag("Enemy"))
            continue;
        pool->ReturnObject(
            flareExplodeName,
            pool->SpawnObject(flareExplodeName, hit->transform()->position(), true, "Effects/"),
            kHitEffectTime);
        if (auto* enemy = hit->GetComponent<EnemyFace>())
            enemy->TakeDamage(damage);
    }
    engine::Physics2D::OverlapCircleAll(centre, radius, hits_, enemyBulletMask);
    for (engine::Collider2D* collider : hits_)
        if (collider->gameObject()->CompareTag("Bullet"))
            if (auto* bullet = collider->GetComponent<Bullet>(); bullet && !bullet->inPool)
                bullet->HitEnemy(nullptr);
}

void ProximoEnergySphere::Trigger() {
    // Disarmed first, so no further contact or step can burst it again during the 1.5 s before its
    // return.
    hitable = moving = false;
    if (glow)
        glow->Stop();
    // Only the sprite is hidden; the object stays in use for the burst and the link line.
    if (spr)
        spr->setEnabled(false);
    if (engine::ParticleSystem* burst = evolve <= 0 ? effect1.get() : effect2.get())
        burst->Play();
    if (InGameSound* sound = InGameSound::Instance())
        sound->ProximoTurret();
    const Vector3 at = mytransform->position();
    Blast(at, aoe);
    if (evolve == 3 && shipProximo) {
        shipProximo->PlayFlareEffect();
        const Vector3 ship = shipProximo->myTransform()->position();
        // The two blasts are independent: with the ship 2 below the sphere and a radius of 2.3, an
        // enemy midway is 1 from both and takes the damage twice.
        Blast(ship, kShipBlastRadius);
        if (linkLine) {
            linkLine->setEnabled(true);
            linkLine->setPositionCount(2);
            linkLine->SetPosition(0, at);
            linkLine->SetPosition(1, ship);
        }
        // The line goes after 0.35 s, well before the sphere returns at 1.5 s. Its ends are fixed
        // and do not follow the ship.
        Invoke("DisableLink", kLinkTime, [this] { DisableLink(); });
    }
    Pooling::Instance()->ReturnFlare(this, kReturnAfter);
}

void ProximoEnergySphere::DisableLink() {
    if (linkLine)
        linkLine->setEnabled(false);
}
