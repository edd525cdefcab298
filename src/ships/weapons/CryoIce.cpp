/*
 * Fires a shard that bursts into a ring of fragments, either on a hit or after climbing
 * maxDistance. Setup refills the distance for a reused shard, FixedUpdate uses it up, and both
 * endings meet in Scatter. A shard that leaves the screen's margins goes back without bursting.
 */
#include "ships/weapons/CryoIce.h"

#include "ships/weapons/CryoIceFragment.h"
#include "ships/weapons/ShipBlast.h"

#include "arena/EnemyFace.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/TrailRenderer.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

void CryoIce::Awake() {
    Bullet::Awake();
    maxY = Static::MaxY() + 1;
}

void CryoIce::Setup(Vector2 dir, float shotSpeed, float shotDamage, std::span<const std::any> /*args*/) {
    Bullet::Setup(dir, shotSpeed * 0.5f, shotDamage);
    // The shard itself flies at half the shot speed; the full value is kept for the fragments.
    speed = shotSpeed;
    moveDistance = maxDistance;
    if (trailRenderer)
        trailRenderer->Clear();
}

void CryoIce::FixedUpdate() {
    const Vector3 next = mytransform->position() + direction;
    moveDistance -= direction.y;
    // Only the climb counts towards the burst, so a shard fired sideways or down would never burst:
    // past the sides or the bottom it goes back like one that leaves the top.
    const bool gone = next.y > maxY || next.y < Static::MinY() - edgeMargin ||
                      std::fabs(next.x) > Static::MaxX() + edgeMargin;
    if (gone) {
        ShipBlast::ReturnShot(this);
        return;
    }
    mytransform->setPosition(next);
    if (moveDistance <= 0)
        Scatter();
}

void CryoIce::HitEnemy(EnemyFace* enemy) {
    if (inPool)
        return;
    // A null enemy, as the ice shield and the clone pass it, deals no damage but still bursts the
    // shard.
    if (enemy)
        enemy->TakeDamage(damage);
    Scatter();
}

void CryoIce::Scatter() {
    Pooling* pool = Pooling::Instance();
    const Vector3 at = mytransform->position();
    ShipBlast::Explosion(bullletExplodeName, at, 1);
    const float step = 360.f / static_cast<float>(scatterCount);
    // The random start within one step turns the whole ring while its gaps stay even: with a
    // scatterCount of 6 the fragments lie 60 degrees apart.
    Vector2 v = Static::VectorByRotateAngle(engine::Random::Range(0.f, step), {0, 1});
    for (int i = 0; i < scatterCount; ++i) {
        auto* fragment = pool->SpawnFlare<CryoIceFragment>("CryOIceFragment");
        fragment->myTransform()->setPosition(at);
        const std::any pars[] = {speed, v};
        fragment->Setup(damage * kFragmentShare, pars);
        v = Static::VectorByRotateAngle(step, v);
    }
    // Returned last, since the loop still reads the shard's speed and damage.
    ShipBlast::ReturnShot(this);
}
