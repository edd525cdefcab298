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

// A straight beam along its object's up direction, optionally announced by a narrowing warning line.
// It deals damage per second to the enemy it touches and destroys the ship it touches; it follows its
// object every frame. Nothing beyond 10 units from its origin is hit, though it is drawn further.
class LaserBeam : public engine::Component {
public:
    using Action = std::function<void()>;

    void Awake() override;

    void ShootLaser(float damage, float duration, bool hasWarning, float warningTime, Action playLaserSound,
                    Action stopLaserSound);
    // A duration of -1 lasts until CancelLaser.
    void ShootLaser(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                    Action stopLaserSound);
    void CancelLaser();
    // The beam touches a collider this frame; it may shorten the beam's end.
    virtual void LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 startPoint,
                                engine::Vector2& endPoint);

    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::LineRenderer> lineRenderer, laserWarningRenderer;
    engine::Ref<engine::Transform> glowEffect, hitEffect;
    int collideMask = 0;
    engine::Ref<engine::Transform> leftEdge, rightEdge;
    float damagePerSecond = 0;
    float laserWidth = 1;
    bool shooting = false;
    float laserLength = 0;
    engine::Vector2 laserBoxSize;
    Action StopLaserSoundAction;

    static constexpr float kHitRange = 10;

private:
    engine::Routine LaserRoutine(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                                 Action stopLaserSound);
    void ShowEffects(bool show);
    void SoundOff(const Action& stopLaserSound);
    engine::Ref<engine::Transform> MakeEdge(const char* name, float x);
};
