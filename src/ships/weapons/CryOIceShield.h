#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
} // namespace engine

// The Cryo's ice shield: it blocks one bullet or hurts one enemy that touches it, breaks, and is
// back at full strength a cool-down later. It stays down until it is first restored.
class CryOIceShield : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void SetupShield(float contactDamage) { damage = contactDamage; }
    void RestoreShield();
    void ShieldBreak();

    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float coolDownRate = 15;
    float defaultRestoreTime = 1;
    std::string shieldBreakEffectName = "CryO_Ice_Hit";
    float damage = 100;
    float coolDownTime = 15;
    float restoreRate = 1;
    bool coolDowning = false;
    bool shieldRestoring = false;

private:
    void SetAlpha(float alpha);
    void SetCollider(bool on);
    float alpha_ = 0;
};
