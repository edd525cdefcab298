#pragma once

#include "arena/Bullet.h"

#include "engine/object/Ref.h"

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

// A pooled toxic area: first a warning ring only, then, where it lands, a live zone that may drift
// and hurts the ship by the ship's own rule for enemy projectiles until its effect has played. Its
// hit uses nothing up: the zone stays for its whole life. Elites, mini-bosses and bosses drop it.
class ToxicZone : public Bullet {
public:
    engine::Ref<engine::CircleCollider2D> circleCollider;
    // Displacement per physics step while drifting.
    engine::Vector2 floatDirection;
    bool floating = false;
    engine::Ref<engine::GameObject> markingRing;
    engine::Ref<engine::GameObject> explodeEffect;
    float durationCollider = 0;

    void Awake() override;
    void FixedUpdate() override;
    void HitEnemy(EnemyFace* enemy) override;

    void SpawnAlertZone();
    void StartFloating(engine::Vector2 dir, float speed, bool explode, float explodeAfter, float timeDestroy);
    void ToxicExplode(float timeDestroy);
    engine::Routine ToxicZoneExplode(float timeDestoy, float delay);
    void DestroyToxicZone();
    // Back to the pool at once, switched off.
    void Destroy();

    // How long a live zone lasts without an effect to time it.
    static constexpr float kDefaultLife = 1.5f;

private:
    void Show(bool ring, bool effect, bool live);
};
