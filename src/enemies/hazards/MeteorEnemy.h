#pragma once

#include "enemies/BaseEnemy.h"

#include <vector>

// A spinning rock of the meteor waves: it follows its path or drifts down like any body, and only
// its picture turns.
class MeteorEnemy : public BaseEnemy {
public:
    // [lowest, highest + 1) of the spin speed picked when started, degrees per second.
    std::vector<int> rotateRange;
    float rotateSpeed = 0;
    engine::Ref<engine::Transform> stone;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Die(bool killed) override;
};
