#pragma once

#include "enemies/elites/Elite.h"

#include "core/AnimationEventWait.h"

class EventAniCatcher;

namespace engine {
class BaseShot;
class GameObject;
} // namespace engine

// An elite that fires series of three aimed volleys from its two guns; its bullets shoot down the
// player's bullets they meet. Each volley is fired by its attack clip's Action1 event.
class Shell : public Elite {
public:
    engine::Ref<engine::BaseShot> gun1, gun2;
    // Moved onto the ship before each volley: both guns aim at it.
    engine::Ref<engine::GameObject> target_shooter;
    engine::Ref<engine::GameObject> charging;
    engine::Ref<engine::Transform> shootPoint;
    bool isShooting = false;
    bool isBothShooting = false;
    bool isBigShooting = false;
    engine::Ref<EventAniCatcher> eventAniCatcher;

    void Start() override;
    void OnEnable() override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void Die(bool killed) override;

    engine::Routine StartShooting(float delayBetween);
    engine::Routine BigShot();
    // Fires both guns; reached through the volley's wait for Action1.
    void Shoot();
    void EndShoot() {}
    float GetAngleForward(engine::Vector3 from, engine::Vector3 to, float distance = 0) const;

    static constexpr int kVolleys = 3;
    static constexpr float kDelayBetween = 0.3f;
    static constexpr float kTurnTime = 0.15f;
    static constexpr float kGunSpeed = 5;
    static constexpr const char* kAttackClip = "Attack";

private:
    engine::Transform* Model() const;
    AnimationEventWait action1{"Action1"};
};
