#pragma once

#include "enemies/BaseEnemy.h"

class ShieldBearer;

// The shield a bearer sends: an enemy body of its own that unfolds where it was put, then swings
// from side to side across the screen, eating player bullets and killing the ship, until player fire
// breaks it. It gives no gold and counts no kill.
class BearerShield : public BaseEnemy {
public:
    float deployClipLength = 0;
    float swingMaxSpeed = 1.5f;
    // The swing turns at -maxX and +maxX.
    float maxX = 0;
    engine::Ref<ShieldBearer> bearer;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void TakeDamage(float damage) override;

    void ShieldOn(float health, ShieldBearer* shieldBearer);
    engine::Routine TurnTheFShieldOn();
    engine::Routine ShieldSwinging();
    // Broken by fire (with its effect) or by its bearer's death; back to the pool either way.
    void ShieldBreak();

    static constexpr float kEdgeMargin = 1.2f;
    static constexpr float kBreakEffectTime = 1.3f;
};
