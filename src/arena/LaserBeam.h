#pragma once

#include "arena/LaserBeamBase.h"

// A straight beam along its object's up direction, optionally announced by a narrowing warning line,
// with a glow at its origin and a flash where it ends. It follows its object every frame and stops at
// what it touches. Nothing beyond 10 units from its origin is hit, though it is drawn further.
class LaserBeam : public LaserBeamBase {
public:
    void Awake() override;
    // The beam ends where it touches.
    void LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 startPoint,
                        engine::Vector2& endPoint) override;

    engine::Ref<engine::Transform> glowEffect, hitEffect;
    engine::Ref<engine::Transform> leftEdge, rightEdge;

protected:
    engine::Vector2 BeamStart() const override;
    engine::Vector2 BeamEnd() const override;
    void ShowEffects(bool show) override;
    void FollowBeam(engine::Vector2 start, engine::Vector2 end) override;

private:
    engine::Ref<engine::Transform> MakeEdge(const char* name, float x);
};
