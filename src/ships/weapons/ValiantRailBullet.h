#pragma once

#include "ships/weapons/ShipBullet.h"

#include "engine/object/Ref.h"

namespace engine {
class TrailRenderer;
}

// The picture of a rail shot: moved by a tween, never used up by what it touches. The rail's damage
// is dealt by the ship's hit test when it fires.
class ValiantRailBullet : public ShipBullet {
public:
    void Awake() override;
    void FixedUpdate() override {}
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* /*enemy*/) override {}

    engine::Ref<engine::TrailRenderer> trail;
};
