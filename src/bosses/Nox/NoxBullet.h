#pragma once

#include "bosses/BossBullet.h"

#include "engine/object/Ref.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

// Nox's ring shot ("NoxRing"): a band that grows from the boss toward where the ship was, fades at
// its full length and is gone after its shot time. It never moves, and touching the ship does not
// use it up.
class NoxBullet : public BossBullet {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // args[0]: the shot time in seconds (a float).
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* /*enemy*/) override {}
    engine::Routine ScaleAndFade(float shootTime);

    // The band's full size, and the length from which it fades.
    static constexpr engine::Vector3 kFullScale{12, 3, 1};
    static constexpr float kFadeFrom = 11.8f;
};
