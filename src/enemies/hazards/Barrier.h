#pragma once

#include "enemies/BaseEnemy.h"

#include "data/content/ObstacleNode.h"

#include "engine/math/Vector.h"

class Obstacle;

// A node of an obstacle group: a destructible body that its obstacle places, that may spin with
// laser arms and slide back and forth, and that tells the obstacle when it dies, so that the lasers
// joined to it go too. Child 0 holds its arm ends, child 1 the arm lasers, index-matched.
class Barrier : public BaseEnemy {
public:
    float rotateSpeed = -40;
    int nodeId = 0;
    bool isRotating = false;
    bool isMoving = false;
    bool looping = false;
    engine::Vector2 moveDirection{0, 1};
    float offSet = 0;
    float moveRange = 0;
    float moveSpeed = 0;
    engine::Ref<Obstacle> parentObstacle;

    // Health, the owning group, the node's place, its arms and its slide; the node counts as an
    // obstacle body.
    void Setup(int id, float nodeHealth, const ObstacleNode& node, Obstacle* obstacle);
    // Replaces the drift: a node never sinks on its own, its obstacle moves it.
    void Update() override;
    // The node's explosion where it stands; the effect goes back to the pool after 1.5 s.
    void Explode();
    void Die(bool killed) override;

    static constexpr float kExplodeParkDelay = 1.5f;
    static constexpr float kArmLength = 2.5f;
    static constexpr float kLaserWidth = 0.2f;

private:
    void HideArms();
    void BuildArms(int armCount, float startAngle);
};
