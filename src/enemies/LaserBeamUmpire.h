#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine {
class LineRenderer;
struct RaycastHit2D;
} // namespace engine

// A sideways beam of the Umpire: drawn from its start to the side wall at the Umpire's height, it
// hurts the first enemy body it finds within 10 units and destroys the ship it touches. What it hits
// never shortens it.
class LaserBeamUmpire : public engine::Component {
public:
    using Action = std::function<void()>;

    void Awake() override;
    void Update() override;

    void ShootLaser(float damage, float duration, bool hasWarning, float warningTime, Action playLaserSound,
                    Action stopLaserSound);
    // A duration of -1 lasts until CancelLaser.
    void ShootLaser(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                    Action stopLaserSound);
    void CancelLaser();
    virtual void LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 startPoint,
                                engine::Vector2& endPoint);

    engine::Transform* myTransform() const { return mytransform; }

    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::LineRenderer> lineRenderer, laserWarningRenderer;
    engine::Ref<engine::Transform> startEffect, endEffect;
    int collideMask = 0;
    engine::Ref<engine::Transform> parent;
    bool isLeft = false;
    float damagePerSecond = 0;
    float laserWidth = 1;
    float laserLength = 0;
    engine::Vector2 laserBoxSize;
    bool shooting = false;
    Action StopLaserSoundAction;

    static constexpr float kHitRange = 10;

private:
    engine::Routine Laser(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                          Action stopLaserSound);
    void DrawBeam(engine::Vector2 start, engine::Vector2 end);
    void ShowEnds(bool show);
};
