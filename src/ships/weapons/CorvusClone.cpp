/*
 * Takes a clone through arming, racing and vanishing. Setup resets a reused clone and starts
 * CloneReady, which spins the wings up and only then sets moving and turns the collider on. From
 * there Update moves the clone along direction, and Bounce picks a new heading at the edges and
 * counts the turns, while trigger contacts hurt enemies and use up bullets. Once the count falls
 * below zero, Disappear hides the body and gives the clone back to the pool.
 */
#include "ships/weapons/CorvusClone.h"

#include "arena/Bullet.h"
#include "ships/craft/ShipCorvus.h"

#include "arena/EnemyFace.h"
#include "arena/MatchFace.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kBodyScale = 0.8f;
constexpr Vector3 kFoldedWing{0.5f, 0.5f, 1};
constexpr float kCloneExplodeTime = 1;
constexpr float kReturnAfterVanish = 0.5f;

// The tangent rule: a mirrored heading too close to the old one gets the steeper part `along`.
float Steeper(float across, float along, float minAngle, float angle) {
    return std::copysign(std::fabs(across) * std::tan(Static::DegreeToRadian(minAngle - angle / 2)), along);
}
} // namespace

// The turning lines lie one radius inside the screen, so the clone turns when its rim, not its
// centre, reaches the border.
void CorvusClone::Start() {
    xEdge = Static::MaxX() - radius;
    yEdge = Static::MaxY() - radius;
    if (cloneObj)
        cloneObj->transform()->setLocalScale({kBodyScale, kBodyScale, 1});
}

void CorvusClone::SetCollider(bool on) {
    if (boxCollider)
        boxCollider->setEnabled(on);
}

void CorvusClone::Setup(float cloneDamage, std::span<const std::any> pars) {
    Flare::Setup(cloneDamage, pars);
    rotating = moving = false;
    SetCollider(false);
    if (wings)
        for (engine::Transform* wing : wings->children()) {
            wing->setLocalPosition({});
            wing->setLocalScale(kFoldedWing);
        }
    if (smoke)
        smoke->Play();
    if (cloneObj)
        cloneObj->SetActive(true);
    // All five entries must be present and hold exactly the types the header lists, since any_cast
    // does not convert.
    bounceCount = std::any_cast<int>(pars[0]);
    moveSpeed = std::any_cast<float>(pars[1]);
    StartRoutine(CloneReady(std::any_cast<Vector2>(pars[2]), std::any_cast<float>(pars[3])));
    // Set after the routine has started, yet in time: CloneReady reads it only after the spin-up
    // loop, which waits at least one frame as long as maxRotateSpeed is above 0.
    motherShip = std::any_cast<ShipCorvus*>(pars[4]);
}

engine::Routine CorvusClone::CloneReady(Vector2 /*position*/, float duration) {
    if (wings) {
        const auto& children = wings->children();
        for (size_t i = 0; i < children.size() && i < wingPositions.size(); ++i) {
            engine::Tweens::LocalMove(children[i], wingPositions[i], duration);
            engine::Tweens::Scale(children[i], 1.f, duration);
        }
    }
    rotateSpeed = 0;
    rotating = true;
    while (rotateSpeed < maxRotateSpeed) {
        co_await engine::NextFrame{};
        // An even climb over the arming time: with 540 and a duration of 0.5 s the speed gains
        // 1080 per second. The last step can overshoot, so the exact value is set after the loop.
        rotateSpeed += maxRotateSpeed / duration * engine::Time::deltaTime();
    }
    rotateSpeed = maxRotateSpeed;
    moving = true;
    SetCollider(true);
    direction = {0, 1, 0};
    MatchFace* match = MatchFace::Current();
    // The enemy chosen is the one nearest to the mother ship, but the heading runs from the clone.
    // It is not updated in flight; only an edge changes it.
    if (match && motherShip)
        if (engine::Transform* nearest = match->EnemyNearestToObject(motherShip->myTransform()))
            direction = Vector3(Vector2(nearest->position() - mytransform->position()).normalized());
}

void CorvusClone::Update() {
    const float dt = engine::Time::deltaTime();
    if (rotating && wings)
        wings->Rotate(rotateSpeed * dt);
    if (!moving)
        return;
    mytransform->Translate(direction * (moveSpeed * dt));
    Bounce(mytransform->position());
}

void CorvusClone::Bounce(Vector2 p) {
    if (bounceCount < 0)
        return;
    // Asked only at an edge: the walk over the enemies is not for every frame.
    auto onScreen = []() -> const std::vector<engine::Transform*>& {
        static const std::vector<engine::Transform*> none;
        MatchFace* match = MatchFace::Current();
        return match ? match->EnemiesOnScreen() : none;
    };
    auto towards = [&](const engine::Transform* enemy) {
        direction = Vector3(Vector2(enemy->position() - Vector3(p)).normalized());
    };
    const Vector2 h = direction;
    Vector2 reported = p;
    bool crossed = false;
    if (p.x > xEdge || p.x < -xEdge) {
        crossed = true;
        reported.x = p.x > 0 ? Static::MaxX() : -Static::MaxX();
        if (const auto& enemies = onScreen(); !enemies.empty()) {
            towards(enemies.front());
        } else {
            Vector2 m{-h.x, h.y};
            // This angle is twice the heading's tilt from the vertical, so a small one means the
            // clone was grazing the side. At a tilt of 10 degrees a is 20, and m.y shrinks to
            // |m.x| * tan(20), which sends it well away from the edge.
            const float a = Vector2::Angle(h, m);
            if (a < minBounceRad)
                m.y = Steeper(m.x, m.y, minBounceRad, a);
            direction = Vector3(m.normalized());
        }
    }
    if (p.y > yEdge || p.y < -yEdge) {
        crossed = true;
        reported.y = p.y > 0 ? Static::MaxY() : -Static::MaxY();
        if (const auto& enemies = onScreen(); !enemies.empty()) {
            towards(enemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))]);
        } else {
            Vector2 m{h.x, -h.y};
            // Here a is also twice the tilt from the vertical, and a small one means the clone
            // would go almost straight back. With a tilt of 10 degrees a is 20, so m.x becomes
            // |m.y| * tan(20) and the clone leaves at a tilt of 20.
            const float a = std::fabs(180 - Vector2::Angle(h, m));
            if (a < minBounceRad)
                m.x = Steeper(m.y, m.x, minBounceRad, a);
            direction = Vector3(m.normalized());
        }
    }
    if (!crossed)
        return;
    const float now = engine::Time::time();
    // The heading has already changed by now; only the count and the effect are held back, so a
    // few frames spent beyond an edge do not use up several bounces.
    if (now - lastBounceTime <= kMinBounceInterval)
        return;
    --bounceCount;
    lastBounceTime = now;
    if (bounceCount < 0) {
        Disappear();
        return;
    }
    Pooling* pool = Pooling::Instance();
    pool->ReturnFlareExplode(pool->SpawnFlareExplode(flareExplodeName, Vector3(reported)), kCloneExplodeTime);
}

void CorvusClone::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        // The null enemy makes the bullet go through its own hit handling without a target; one
        // already in the pool is left alone.
        if (auto* bullet = hit->GetComponent<Bullet>(); bullet && !bullet->inPool)
            bullet->HitEnemy(nullptr);
    } else if (hit->CompareTag("Enemy")) {
        if (auto* enemy = hit->GetComponent<EnemyFace>()) {
            Pooling* pool = Pooling::Instance();
            pool->ReturnFlareExplode(
                pool->SpawnFlareExplode(flareExplodeName, enemy->myTransform()->position()),
                kCloneExplodeTime);
            enemy->TakeDamage(damage);
        }
    }
}

void CorvusClone::Disappear() {
    // The hidden body marks a clone that is already vanishing, so a second call does not return it
    // to the pool twice.
    if (!cloneObj || !cloneObj->activeSelf())
        return;
    rotating = moving = false;
    if (smoke)
        smoke->Play();
    SetCollider(false);
    cloneObj->SetActive(false);
    Pooling::Instance()->ReturnFlare(this, kReturnAfterVanish);
}
