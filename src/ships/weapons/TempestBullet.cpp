/*
 * Launches a bullet straight up and ends it in two stages: a hit stops it, hides its parts and
 * starts the explosion at once, while the return to the pool is asked for with a delay. Setup must
 * turn on again all that HitEnemy turned off, since the same object is reused.
 */
#include "ships/weapons/TempestBullet.h"

#include "ships/weapons/ShipBlast.h"

#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TrailRenderer.h"

namespace {
void ShowTempestPart(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}
} // namespace

void TempestBullet::Setup(engine::Vector2 dir, float speed, float shotDamage,
                          std::span<const std::any> /*args*/) {
    isFloating = false;
    lightningDamage = shotDamage;
    // The bullet carries the shot's damage: left at 0, the Tempest's main gun hurt nothing.
    damage = shotDamage;
    if (boxCollider)
        boxCollider->setEnabled(true);
    ShowTempestPart(ray, true);
    ShowTempestPart(img, true);
    // Without this a reused bullet could draw a line from its last place to the new one.
    if (trail)
        trail->Clear();
    originalX = mytransform->position().x;
    intdir = 0;
    // This is the move for one physics step, not a speed: dir.y 1, speed 10 and a 0.02 s step give
    // 0.2.
    direction = {0, dir.y * speed * engine::Time::fixedDeltaTime(), 0};
}

void TempestBullet::HitEnemy(EnemyFace* /*enemy*/) {
    if (boxCollider) {
        // A disabled collider marks a hit already taken, so a further contact during the delay
        // neither explodes nor returns the bullet again.
        if (!boxCollider->enabled())
            return;
        boxCollider->setEnabled(false);
    }
    direction = {};
    ShowTempestPart(ray, false);
    ShowTempestPart(img, false);
    ShipBlast::Explosion(bullletExplodeName, mytransform->position(), kExplodeTime);
    Pooling::Instance()->ReturnBullet(this, kReturnAfter);
}
