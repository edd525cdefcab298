#pragma once

#include "enemies/elites/Elite.h"
#include "enemies/elites/PoolClaim.h"

class BearerShield;

namespace engine {
class BoxCollider2D;
class GameObject;
class Transform;
} // namespace engine

// An elite that guards the formation below it: it sends a swinging shield to just under the lowest
// free enemy beneath it, and another seven seconds after player fire broke the last one.
class ShieldBearer : public Elite {
public:
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::GameObject> charging;
    engine::Ref<engine::BoxCollider2D> secondCollider;
    // Its length is the pause after a shield is switched on.
    float shieldDeployClipLength = 0;
    bool shielding = false;
    float shieldCoolDown = 7;
    float shieldHealth = 3000;
    bool shooting = false;
    PoolClaim<BearerShield> bearerShield;

    bool isFree() const override { return Elite::isFree() && !shooting; }
    void Awake() override;
    void OnEnable() override;
    void Action(ActionArgs args) override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void Die(bool killed) override;

    engine::Routine ShieldBearerActionShield();
    engine::Routine BigShot();
    engine::Routine ShieldBearerBigShot();

    static constexpr float kBelowLowest = 1.5f;
    static constexpr float kTravelSpeed = 10;

private:
    // The height the next shield stands at: under the lowest free enemy below the bearer.
    float ShieldHeight() const;
};
