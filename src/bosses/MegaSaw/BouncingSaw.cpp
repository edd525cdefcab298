/*
 * Moves a saw in a straight line on the fixed step and turns it at the screen's edges until its
 * bounces run out. Start fixes the limits, Setup arms each launch, and FixedUpdate moves the saw
 * and passes its new position to Bounce, which leaves the geometry to the static Reflect and does
 * the counting and effects itself.
 */
#include "bosses/MegaSaw/BouncingSaw.h"

#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/EnemyBullet.h"

#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kExplodeParkDelay = 1;

// The unsigned angle between two directions, in degrees.
float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = a.magnitude() * b.magnitude();
    // A zero vector has no direction; returning here avoids a division by zero.
    if (lengths <= 0)
        return 0;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.f, 1.f);
    return std::acos(cosine) * 180 / std::numbers::pi_v<float>;
}

float TanDegrees(float degrees) {
    return std::tan(degrees * std::numbers::pi_v<float> / 180);
}

void ClearTrail(engine::TrailRenderer* trail) {
    if (trail)
        trail->Clear();
}
} // namespace

BouncingSaw::Turn BouncingSaw::Reflect(engine::Vector2 position, engine::Vector2 direction, float xEdge,
                                       float yEdge, float minBounceRad, float maxX, float maxY) {
    Turn turn{false, direction, position};
    if (position.x > xEdge || position.x < -xEdge) {
        engine::Vector2 r{-turn.direction.x, turn.direction.y};
        const float a = AngleBetween(turn.direction, r);
        // A grazing hit would run along the edge: it leaves at no less than the flattest angle.
        if (a < minBounceRad) {
            const float y = std::abs(r.x) * TanDegrees(minBounceRad - a / 2);
            r.y = r.y < 0 ? -y : y;
        }
        turn.direction = r.normalized();
        // The effect goes on the screen bound itself, while the saw's centre turns one radius
        // before it.
        turn.effectAt.x = position.x < -xEdge ? -maxX : maxX;
        turn.crossed = true;
    }
    // Works on the direction already turned above, so a corner flips both parts: (0.6, 0.8)
    // becomes (-0.6, 0.8), then (-0.6, -0.8).
    if (position.y > yEdge || position.y < -yEdge) {
        engine::Vector2 r{turn.direction.x, -turn.direction.y};
        const float a = std::abs(180 - AngleBetween(turn.direction, r));
        if (a < minBounceRad) {
            const float x = std::abs(r.y) * TanDegrees(minBounceRad - a / 2);
            r.x = r.x < 0 ? -x : x;
        }
        turn.direction = r.normalized();
        turn.effectAt.y = position.y < -yEdge ? -maxY : maxY;
        turn.crossed = true;
    }
    return turn;
}

void BouncingSaw::Start() {
    BossBullet::Start();
    // The limits lie one radius inside the screen, so the rim meets the edge, not the centre. They
    // are computed once, and a later change of sawRadius does not move them.
    xEdge = Static::MaxX() - sawRadius;
    yEdge = Static::MaxY() - sawRadius;
}

void BouncingSaw::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    mytransform->Rotate(rotateSpeed * step);
    mytransform->Translate(direction * (speed * step));
    const engine::Vector3 at = mytransform->position();
    Bounce({at.x, at.y});
}

void BouncingSaw::Setup(engine::Vector2 dir, float sawSpeed, float sawDamage,
                        std::span<const std::any> /*args*/) {
    speed = sawSpeed;
    damage = sawDamage;
    direction = {dir.x, dir.y, 0};
    bCount = bounceCount;
    // The caller places the saw before Setup, so clearing now keeps a reused saw from drawing a
    // streak from its old place.
    ClearTrail(trail1.get());
    ClearTrail(trail2.get());
}

void BouncingSaw::HitEnemy(EnemyFace* /*enemy*/) {
    EnemyBullet::ExplodeAndLeave(*this, kExplodeParkDelay);
}

void BouncingSaw::Bounce(engine::Vector2 position) {
    // A spent saw stays below zero until the next Setup, so it cannot explode twice. With
    // bounceCount 3, three edges leave 2, 1 and 0, and the fourth ends it.
    if (bCount < 0)
        return;
    const Turn turn = Reflect(position, {direction.x, direction.y}, xEdge, yEdge, minBounceRad,
                              Static::MaxX(), Static::MaxY());
    if (!turn.crossed)
        return;
    direction = {turn.direction.x, turn.direction.y, 0};
    // A corner crosses both limits in one step and costs a single bounce.
    if (--bCount < 0) {
        HitEnemy(nullptr);
        return;
    }
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(
        pool->SpawnBulletExplode(bullletExplodeName, {turn.effectAt.x, turn.effectAt.y, 0}),
        kExplodeParkDelay);
}
