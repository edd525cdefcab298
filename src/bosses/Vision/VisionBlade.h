#pragma once

#include "arena/Bullet.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

class VisionBehavior;
namespace engine {
class GameObject;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

// Vision's blade. Thrown, it leaves the boss's hand and falls straight down three times: from the
// boss, then twice from above wherever the ship is when it wraps. The third time it comes down over
// its holder and flies back into the hand. The ship does not use it up.
class VisionBlade : public Bullet {
public:
    bool bladeReady = true;
    bool throwing = false;
    VisionBehavior* visionBehavior = nullptr;
    engine::Transform* parent = nullptr;
    engine::Ref<engine::SpriteRenderer> mySprite;
    engine::Ref<engine::SpriteRenderer> parentSprite;
    engine::Ref<engine::GameObject> bladeTrail;
    engine::Ref<engine::GameObject> bladeHeadHeat;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Vector3 lastLocalPosition;
    float minY = 0;
    float maxY = 0;
    int teleTimes = 0;

    static constexpr int kFalls = 3;
    static constexpr float kReturnTime = 1;
    static constexpr float kPhaseEndReturnTime = 0.25f;

    void Start() override;
    void FixedUpdate() override;
    void HitEnemy(EnemyFace* /*enemy*/) override {}

    void BladePrepairtoThrow(float time);
    void Throw(float speed);
    // A phase that ends puts the blade back in the hand at once, or fast when it is falling.
    void TurnBack();
    engine::Routine Glowing(bool on, float time);

private:
    // Jumps to a point above the screen; the trail would streak across it, so it starts anew.
    void Wrap(float x);
    void FlyHome(float time);
    void Landed();
};
