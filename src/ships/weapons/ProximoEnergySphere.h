#pragma once

#include "ships/weapons/Flare.h"

#include "engine/object/Ref.h"

#include <vector>

class ShipProximo;

namespace engine {
class Collider2D;
class LineRenderer;
class ParticleSystem;
} // namespace engine

// The Proximo's energy sphere: it climbs until it touches an enemy or has climbed its distance, then
// bursts, damaging every enemy and destroying every enemy bullet within its radius; at evolve 3 the
// burst also discharges around the ship.
class ProximoEnergySphere : public Flare {
public:
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // pars: heading (Vector2), speed (float), radius (float), evolve (int), ship (ShipProximo*).
    void Setup(float damage, std::span<const std::any> pars = {}) override;
    void Trigger();
    void DisableLink();

    int enemyMask = 0, enemyBulletMask = 0;
    engine::Ref<engine::LineRenderer> linkLine;
    engine::Ref<engine::ParticleSystem> effect1, effect2, glow;
    bool hitable = false, moving = false;
    float maxDistance = 5;
    float maxY = 5;
    float aoe = 2.3f;
    float speed = 8;
    int evolve = 0;
    engine::Ref<ShipProximo> shipProximo;

    static constexpr float kShipBlastRadius = 1.5f;
    static constexpr float kLinkTime = 0.35f;
    static constexpr float kReturnAfter = 1.5f;
    static constexpr float kHitEffectTime = 2;

private:
    void Blast(engine::Vector3 centre, float radius);
    std::vector<engine::Collider2D*> hits_;
};
