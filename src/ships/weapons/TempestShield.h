#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
} // namespace engine

// The Tempest's electric shield around the ship: it shoots down the enemy bullets it touches and
// hurts the enemies inside it every physics step.
class TempestShield : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void ShieldOn(float damagePerSecond);
    void ShowEffect();
    void DisableCollider();
    void ShieldOff();

    engine::Ref<engine::GameObject> electricShield, electricShieldCharge;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    float damage = 0; // per second
};
