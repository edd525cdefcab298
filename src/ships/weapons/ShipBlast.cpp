/*
 * Static helpers for area weapons: one damages the enemies in a circle, two show pooled explosions
 * and one retires a spent shot. They keep no state between calls apart from a cached layer mask
 * and a reused hit list.
 */
#include "ships/weapons/ShipBlast.h"

#include "arena/Bullet.h"

#include "arena/EnemyFace.h"
#include "arena/MatchFace.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace {
constexpr float kExplosionTime = 1;
constexpr int kScaledChildren = 3;
} // namespace

bool ShipBlast::OnScreen(const EnemyFace* enemy) {
    return enemy && enemy->inScreen;
}

int ShipBlast::EnemyMask() {
    // Looked up on the first call and kept from then on.
    static const int mask = engine::LayerMask::GetMask({"Enemy"});
    return mask;
}

// Pass null as except to spare nobody. hits_ is one static list, so its contents last only until
// the next call.
void ShipBlast::DamageAround(engine::Vector3 centre, float radius, float damage, const EnemyFace* except) {
    engine::Physics2D::OverlapCircleAll(centre, radius, hits_, EnemyMask());
    for (engine::Collider2D* collider : hits_)
        if (auto* enemy = collider->GetComponent<EnemyFace>(); enemy && enemy != except)
            enemy->TakeDamage(damage);
}

void ShipBlast::Explosion(std::string_view name, engine::Vector3 at, float seconds) {
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(pool->SpawnBulletExplode(name, at), seconds);
}

void ShipBlast::ScaledExplosion(std::string_view name, engine::Vector3 at, float scale) {
    Pooling* pool = Pooling::Instance();
    engine::Transform* effect = pool->SpawnBulletExplode(name, at);
    // Limits the loop to the children that exist, so an effect with fewer than three still works.
    const int children = std::min(kScaledChildren, effect->childCount());
    // Only the children are scaled, not the root. The scale is set at every use, because a pooled
    // effect may have been given another one before.
    for (int i = 0; i < children; ++i)
        effect->GetChild(i)->setLocalScale({scale, scale, scale});
    pool->ReturnBulletExplode(effect, kExplosionTime);
}

void ShipBlast::ReturnShot(Bullet* shot) {
    // The match gets to remove the shot itself; without one it goes straight to the pool with no
    // delay.
    if (MatchFace* match = MatchFace::Current())
        match->RemoveBullet(shot);
    else
        Pooling::Instance()->ReturnBullet(shot, 0);
}
