#pragma once

#include "ships/craft/BaseDrone.h"

#include <vector>

// The Fizard's drone: enabled beside its mother ship, it starts at its offset.
class FizardDrone : public BaseDrone {
public:
    void Start() override;
    void OnEnable() override;

    float distanceToMother = 0.2f;
    engine::Vector3 lastMotherPosition;
    std::vector<engine::Vector2> checkPoints;
};
