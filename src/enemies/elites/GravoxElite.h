#pragma once

#include "enemies/Curve.h"
#include "enemies/elites/Elite.h"
#include "enemies/elites/PoolClaim.h"

#include "core/AnimationEventWait.h"

#include <vector>

class ToxicZone;

namespace engine {
class GameObject;
}

// An elite that lobs toxic boxes at the ship: it marks a landing point a little above the ship with a
// warning ring, plays its throw, and where the box lands the ring becomes a live zone drifting down.
class GravoxElite : public Elite {
public:
    engine::Ref<engine::GameObject> fxShoot;
    engine::Ref<engine::Transform> spawnButtlet;
    bool shooting = false;
    engine::Vector3 destination;
    PoolClaim<ToxicZone> toxicZone;
    PoolClaim<engine::Transform> goBullet;
    static constexpr float cooldownShoot = 2.0f;

    bool isFree() const override { return Elite::isFree() && !shooting; }
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void Die(bool killed) override;

    engine::Routine BravoxElitesShoot(engine::Transform* spawnB);
    engine::Vector2 GetToxicZoneTargetPosition(const engine::Transform* cannon) const;
    void Shoot();
    engine::Routine MoveBullet(const std::vector<engine::Vector3>& curve);

    // The throw's event, from the relay on the animated child.
    void ShootAttack1() { throwEvent.Raise(); }

    static constexpr float kThrowPause = 1;
    static constexpr float kMarkTime = 1;
    static constexpr float kDriftSpeed = 2;
    static constexpr const char* kThrowClip = "Attack1";

private:
    AnimationEventWait throwEvent{"ShootAttack1"};
    static constexpr float kCurveUnitsPerSecond = 7;
    // Room for a throw across the whole field, so that no throw allocates.
    std::vector<engine::Vector3> curve = Curve::ListFor(Curve::FieldCrossingTime(kCurveUnitsPerSecond));
};
