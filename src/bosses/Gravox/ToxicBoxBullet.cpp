/*
 * Throws a box along a precomputed arc: Shoot puts the warning zone at the landing point at once,
 * and the routine it starts flies there, sets the zone live and returns the box to the pool.
 */
#include "bosses/Gravox/ToxicBoxBullet.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "enemies/elites/ToxicZone.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void ToxicBoxBullet::Shoot(std::span<const engine::Vector3> curve, engine::Vector3 destination,
                           float floatingSpeed) {
    curve_.assign(curve.begin(), curve.end());
    isDone = false;
    zone_ = Pooling::Instance()->SpawnObject(kZone, "Bullets/")->GetComponent<ToxicZone>();
    if (zone_) {
        zone_->SpawnAlertZone();
        zone_->transform()->setPosition(curve_.empty() ? destination : curve_.back());
    }
    StartRoutine(ShootBullet(floatingSpeed));
}

engine::Routine ToxicBoxBullet::ShootBullet(float floatingSpeed) {
    co_await Fly(curve_);
    if (zone_) {
        zone_->StartFloating({0, -1}, floatingSpeed, false, 0, 0);
        zone_->ToxicExplode(kZoneLife);
    }
    // The zone outlives the box, so the reference is dropped before the box can be reused for
    // another throw.
    zone_ = nullptr;
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossPoison();
    isDone = true;
    Pooling::Instance()->ReturnObject(kTemplate, gameObject(), 0);
}
