/*
 * Runs a shock-wave ring as a single routine that starts when the ring comes into view. The
 * routine sets the scale from elapsed time each frame, growing with the collider on and fading
 * with it off. Its last step hands the ring back to the bullet store, so nothing may touch the
 * ring after that.
 */
#include "bosses/Golem/GolemShockWave.h"

#include "enemies/EnemyBullet.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace {
// How much of its alpha the ring loses over the fade.
constexpr float kFadeAlpha = 0.8f;

engine::Vector3 Uniform(float scale) {
    return {scale, scale, 1};
}
} // namespace

void GolemShockWave::Start() {
    BossBullet::Start();
    if (isRandomScale)
        SetRandomScale();
}

void GolemShockWave::OnBecameVisible() {
    if (isScaleMoved)
        StartScaler();
}

void GolemShockWave::SetRandomScale() {
    // The upper bound is excluded, so the draw is -2 to 1 and the scale shifts by -0.2 to +0.1.
    const float grow = static_cast<float>(engine::Random::Range(-2, 2)) / 10;
    transform()->setLocalScale(transform()->localScale() + engine::Vector3{grow, grow, grow});
}

void GolemShockWave::StartScaler() {
    gameObject()->SetActive(true);
    StartRoutine(DoActionSoundWave());
}

engine::Routine GolemShockWave::DoActionSoundWave() {
    // The previous run ended with the collider off and the alpha worn down, so a reused ring needs
    // both restored before it grows.
    if (boxCollider)
        boxCollider->setEnabled(true);
    if (spr)
        spr->color = engine::Color::white();
    engine::Transform* ring = transform();
    ring->setLocalScale(Uniform(kStartScale));
    float elapsed = 0;
    while (elapsed < kGrowTime) {
        // Halfway, at 0.25 s, the scale is 0.3 + 1.25 * 0.5 = 0.925.
        ring->setLocalScale(Uniform(kStartScale + (kFullScale - kStartScale) * elapsed / kGrowTime));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // Fading, it no longer hurts.
    if (boxCollider)
        boxCollider->setEnabled(false);
    // kFadeTime works out at 0.25 / 12.5 = 0.02 s, about two frames at 60 a second. Alpha then
    // drops by some 0.67 a frame, so the clamp is what keeps the second step from going below
    // zero.
    elapsed = 0;
    while (elapsed < kFadeTime) {
        ring->setLocalScale(Uniform(kFullScale + (kFadeScale - kFullScale) * elapsed / kFadeTime));
        if (spr)
            spr->color.a = std::max(0.f, spr->color.a - kFadeAlpha / kFadeTime * engine::Time::deltaTime());
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // Back to the bullet store: a ring merely switched off would never be handed out again.
    EnemyBullet::Leave(*this);
}
