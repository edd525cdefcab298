#pragma once

#include "ships/weapons/Flare.h"

#include "engine/loop/Routine.h"

namespace engine {
class Collider2D;
}

// One fragment of a burst ice shard: it glides out, slowing, hits at most one thing and fades out
// after about three seconds.
class CryoIceFragment : public Flare {
public:
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // pars: the shard's speed (unused), the direction (Vector2).
    void Setup(float damage, std::span<const std::any> pars = {}) override;

    float minSpeed = 0.3f;
    float speed = 10;
    float duration = 3;
    engine::Vector2 scatterDirection;
    bool hitable = false;

    static constexpr float kStartSpeed = 5;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kArmTime = 0.1f;

private:
    engine::Routine Life();
    engine::RoutineHandle life_;
};
