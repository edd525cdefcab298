#pragma once

#include "arena/Bullet.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

namespace engine {
class BaseShot;
class GameObject;
} // namespace engine

// One stone of the Magbolt's ring: a small gun of its own that shows up, charges, fires one of its
// three shots and vanishes. It stays upright as the ring turns, and a stone that touches the ship hits
// it and stays.
class MagboltStone : public Bullet {
public:
    engine::Ref<engine::Animator> animator;
    engine::AnimationClip gatherClip;
    engine::AnimationClip dispartClip;
    engine::Ref<engine::GameObject> chargeEffect;
    engine::Ref<engine::BaseShot> lockOnShot;
    engine::Ref<engine::BaseShot> spreadShot;
    // One line: the stone is switched off right after it fires, so all of its bullets leave at once.
    engine::Ref<engine::BaseShot> circleShot;

    static constexpr float kChargeTime = 0.25f;

    void FixedUpdate() override;
    void HitEnemy(EnemyFace* /*enemy*/) override {}

    void Attack1(float accel);
    void Attack2(float accel);
    void UltimateAttack(float accel);
    void StoneDispart();

private:
    // Charge, fire, then vanish through the dispart clip or at once.
    engine::Routine Fire(engine::BaseShot* shot, bool dispart);
    engine::Routine Dispart();
};
