#pragma once

#include "enemies/BaseEnemy.h"

#include "engine/math/Vector.h"

class Attack;

namespace engine {
class GameObject;
}

// The base of the regular enemies: a body whose model bobs while it is on screen. It also holds the
// creeps' one shot, so that every creep that fires does it the same way.
class Creep : public BaseEnemy {
public:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void Die(bool killed) override;

protected:
    // Charge for half a second with the effect shown, then one bullet straight down. The Attack
    // component, when there is one, stays busy from the order to the shot.
    engine::Routine StraightShot(engine::Ref<engine::GameObject> chargeEffect);
    // The half-second charge before any creep shot, with the effect shown and the two sounds.
    engine::Routine Charge(engine::Ref<engine::GameObject> chargeEffect);
    // A bullet from the bullet store, set up with direction and speed, at the body, its -y axis along
    // the direction, in the match's live enemy-bullet list.
    void FireBullet(engine::Vector2 direction, float speed);
    // The same from a muzzle, turned by `turn` degrees from its +x axis along the direction.
    void FireBullet(engine::Vector3 muzzle, engine::Vector2 direction, float speed, float turn);
    // A shot cut short: routines stopped, the effect hidden, the Attack component free again.
    void CancelShot(engine::GameObject* chargeEffect);
    void SetAttacking(bool attacking);
    // A formation creep's order: every shot order (Shoot, ShootFree, AimShoot) is the straight shot
    // with that charge effect, a dive plays the dive animation, Stalk and Retreat change nothing.
    void FollowOrder(ActionArgs args, engine::Ref<engine::GameObject> chargeEffect);
    // A dive shows the looping Action animation with index 1; its end goes back to Idle.
    void PlayDiveAnimation();
    void EndDiveAnimation(ActionArgs args);

    static constexpr float kChargeTime = 0.5f;
    static constexpr float kBulletDamage = 10;
};
