/*
 * Flies a shot straight to a point and leaves a slow zone there. Shoot works out direction and
 * flight time, FixedUpdate moves the shot, and CreateSlowZone waits out that time before it places
 * the zone and returns the shot to the pool.
 */
#include "enemies/elites/VoodooBullet.h"

#include "enemies/elites/SlowZone.h"

#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

void VoodooBullet::FixedUpdate() {
    transform()->setPosition(transform()->position() + direct * (speed * engine::Time::fixedDeltaTime()));
}

void VoodooBullet::Shoot(engine::Vector3 fromPoint, engine::Vector3 target, float bulletSpeed,
                         float timeSlowZone) {
    transform()->setPosition(fromPoint);
    const engine::Vector2 way = engine::Vector2(target) - engine::Vector2(fromPoint);
    direct = engine::Vector3(way.normalized());
    speed = bulletSpeed;
    // Arrival is judged by time, not position: 6 units at speed 3 take 2 s. The speed must
    // therefore be above zero.
    StartRoutine(CreateSlowZone(way.magnitude() / speed, timeSlowZone));
}

engine::Routine VoodooBullet::CreateSlowZone(float delay, float timeSlowZone) {
    co_await engine::WaitForSeconds(delay);
    Pooling* pool = Pooling::Instance();
    engine::GameObject* zone = pool->SpawnObject("SlowZone", "Bullets/BossBullet/");
    // The callback is read only on arrival, so one set during the flight is still passed on.
    if (auto* slow = zone->GetComponent<SlowZone>())
        slow->ActShipCollision(_actShipCollision);
    zone->transform()->setPosition(transform()->position());
    pool->ReturnObject("SlowZone", zone, timeSlowZone);
    pool->ReturnObject("VoodooBullet", gameObject(), 0);
}
