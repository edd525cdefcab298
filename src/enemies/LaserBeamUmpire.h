#pragma once

#include "arena/LaserBeamBase.h"

// A sideways beam of the Umpire: drawn from its start to the side wall at the Umpire's height, it
// hurts the first enemy body it finds within 10 units and destroys the ship it touches. What it hits
// never shortens it.
class LaserBeamUmpire : public LaserBeamBase {
public:
    void Update() override;
    void LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 startPoint,
                        engine::Vector2& endPoint) override;

    engine::Transform* myTransform() const { return mytransform; }

    engine::Ref<engine::Transform> startEffect, endEffect;
    engine::Ref<engine::Transform> parent;
    bool isLeft = false;

protected:
    engine::Vector2 BeamStart() const override;
    engine::Vector2 BeamEnd() const override;
    // The two ends.
    void ShowEffects(bool show) override;
    bool HasOwnEnds() const override { return true; }
};
