/*
 * Flies one fragment from launch back to the pool. Setup aims it and starts the Life routine,
 * which arms the collider, waits and fades the sprite, while FixedUpdate moves and slows it.
 * Either the end of the fade or the first touch returns it, and a touch stops the routine so that
 * both do not happen.
 */
#include "ships/weapons/CryoIceFragment.h"

#include "arena/Bullet.h"

#include "arena/EnemyFace.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector3;

namespace {
constexpr float kFragmentSlowDown = 0.96f;
}

void CryoIceFragment::OnEnable() {
    if (boxCollider)
        boxCollider->setEnabled(false);
}

// pars needs at least two entries, the second holding exactly a Vector2, or any_cast throws.
void CryoIceFragment::Setup(float fragmentDamage, std::span<const std::any> pars) {
    Flare::Setup(fragmentDamage, pars);
    if (spr)
        spr->color = engine::Color::white();
    speed = kStartSpeed;
    scatterDirection = std::any_cast<engine::Vector2>(pars[1]);
    Static::LookAtTarget(mytransform, mytransform->position() + Vector3(scatterDirection));
    life_ = StartRoutine(Life());
    hitable = true;
}

void CryoIceFragment::FixedUpdate() {
    mytransform->Translate(Vector3(scatterDirection * (speed * engine::Time::fixedDeltaTime())));
    // From 5, the factor 0.96 per physics step takes the speed below 0.3 after 69 steps; after
    // that it stays constant.
    if (speed > minSpeed)
        speed *= kFragmentSlowDown;
}

engine::Routine CryoIceFragment::Life() {
    co_await engine::WaitForSeconds(kArmTime);
    if (boxCollider)
        boxCollider->setEnabled(true);
    // By default 3 - 0.5 - 0.1 = 2.4 s. The collider stays on through the fade, so a fading
    // fragment can still hit.
    co_await engine::WaitForSeconds(duration - kFadeTime - kArmTime);
    float alpha = 1;
    while (alpha > 0.1f) {
        co_await engine::NextFrame{};
        alpha -= engine::Time::deltaTime() / kFadeTime;
        if (spr)
            spr->color = engine::Color{1, 1, 1, alpha};
    }
    Pooling::Instance()->ReturnFlare(this, 0);
}

void CryoIceFragment::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!hitable)
        return;
    // Cleared first, so a second contact does nothing. Touching an object with neither tag also
    // uses the fragment up.
    hitable = false;
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        if (auto* bullet = hit->GetComponent<Bullet>(); bullet && !bullet->inPool)
            bullet->HitEnemy(nullptr);
    } else if (hit->CompareTag("Enemy")) {
        if (auto* enemy = hit->GetComponent<EnemyFace>())
            enemy->TakeDamage(damage);
    }
    StopRoutine(life_);
    FlareExplode();
}
