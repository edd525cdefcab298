#pragma once

#include "bosses/framework/HitBoxType.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

// What the boss and the mini-boss hit boxes share: a part of the boss object with its own collider and
// physics body that player bullets hit and that hurts the ship on contact. The boss body itself takes
// no hits: a boss is damaged only through these. How the damage counts is each framework's own.
class BossHitBoxBase : public BaseEnemy {
public:
    engine::Ref<engine::Rigidbody2D> rigidBody2D;
    HitBoxType hitBoxType = HitBoxType::Vunerable;
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<engine::Transform> healthFill;
    engine::Ref<engine::Transform> vulnerablePart;
    std::vector<engine::Ref<engine::SpriteRenderer>> hitRenderers;
    bool isBroken = false;
    bool invulnerable = true;
    // Simulated from creation: a part that blocks shots before the fight starts.
    bool alwaysOn = false;

    void Awake() override;
    void Start() override;
    void Update() override {}
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnBecameVisible() override {}
    void OnBecameInvisible() override {}

    void SetSimulated(bool simulated);
    bool simulated() const;
    void DisableHitBox() { SetSimulated(false); }

protected:
    // Damage on a broken or invulnerable part is dropped without a flash or a word to the behaviour.
    bool TakesDamage() const { return !isBroken && !invulnerable; }
};
