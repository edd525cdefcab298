#pragma once

#include "enemies/BaseEnemy.h"

// The base of the elite enemies: the creep body's bob and model offset, its own explosion and kill
// report.
class Elite : public BaseEnemy {
public:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void Die(bool killed) override;
};
