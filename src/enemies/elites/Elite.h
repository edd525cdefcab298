#pragma once

#include "enemies/BaseEnemy.h"

#include "engine/math/Vector.h"

class InGameSound;

// The base of the elite enemies: the creep body's bob and model offset, its own explosion and kill
// report. Elites fight on their own once the wave engine releases them (StartSelfBehavior).
class Elite : public BaseEnemy {
public:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void Die(bool killed) override;
    // Every elite reads the wave's bullet speed as it is: the modifier passed in is ignored.
    void ReassignMobBevior(const MobBehaviorDifficult& mobDifficult, const DifficultScaling& difficultScaling,
                           float bulletSpeedMod) override;

protected:
    static InGameSound* Sound();
    // The angle between world down and the way to the ship, 0 when there is no ship.
    float AngleToShip() const;
};
