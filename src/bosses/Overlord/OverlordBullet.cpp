/*
 * Flies an armed bomb along a fixed direction on the physics step, slowing it until it passes the
 * edge band or hits something, then leaves a ring from the pool in its place. SetMoveBullet has to
 * arm the bomb before it moves, and both ways of ending go through StartBoom. The burst count is
 * shared by all bombs, so arming any one of them restarts it.
 */
#include "bosses/Overlord/OverlordBullet.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/elites/ToxicZone.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <algorithm>

namespace {
constexpr float kArmedAccel = -3;
constexpr float kRingLife = 0.5f;
} // namespace

void OverlordBullet::Awake() {
    mytransform = transform();
}

void OverlordBullet::Start() {
    xEdge = Static::MaxX() - kEdgeBand;
    yEdge = Static::MaxY() - kEdgeBand;
}

void OverlordBullet::SetMoveBullet(engine::Vector3 dir, int sumbullet) {
    accelSpeed = kArmedAccel;
    canMove = true;
    SUM_BULLET = sumbullet;
    direction5 = dir;
    countOverlordBoom = 0;
}

void OverlordBullet::FixedUpdate() {
    if (Bounce(mytransform->position()) || !canMove)
        return;
    const float step = engine::Time::fixedDeltaTime();
    // The floor keeps a slowed bomb moving, so it still reaches the edge: launched at 10, it loses
    // 3 a second and settles at 2 after about 2.7 seconds.
    speed =
        std::clamp(speed + accelSpeed * step, static_cast<float>(MIN_SPEED), static_cast<float>(MAX_SPEED));
    mytransform->setPosition(mytransform->position() + direction5 * (speed * step));
}

bool OverlordBullet::Bounce(engine::Vector2 position) {
    if (position.y <= yEdge && position.y >= -yEdge && position.x <= xEdge && position.x >= -xEdge)
        return false;
    StartBoom();
    return true;
}

void OverlordBullet::HitEnemy(EnemyFace* /*enemy*/) {
    StartBoom();
}

void OverlordBullet::StartBoom() {
    // An inactive bomb is skipped, so it leaves no second ring and is not counted twice.
    if (!gameObject()->activeInHierarchy())
        return;
    SpawnBoomBullet1();
    canMove = false;
    // Back to the store rather than destroyed: a volley would otherwise build all its bombs anew.
    Pooling::Instance()->ReturnBullet(this, 0);
}

void OverlordBullet::SpawnBoomBullet1() {
    engine::GameObject* ring = Pooling::Instance()->SpawnObject("OverlordBulletRing", "Bullets/");
    if (auto* zone = ring ? ring->GetComponent<ToxicZone>() : nullptr) {
        ring->transform()->setPosition(mytransform->position());
        zone->StartFloating({0, -1}, 0, true, 0, kRingLife);
    }
    ++countOverlordBoom;
    // A volley of 20 sounds at bursts 1, 10 and 20; one of 5 at 1, 2 and 5, as the half rounds
    // down.
    if (countOverlordBoom == 1 || countOverlordBoom == SUM_BULLET / 2 || countOverlordBoom == SUM_BULLET)
        if (InGameSound* sound = InGameSound::Instance())
            sound->BossPartExplode();
}
