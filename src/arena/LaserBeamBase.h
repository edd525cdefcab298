#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine {
class GameObject;
class LineRenderer;
struct RaycastHit2D;
} // namespace engine

// What every beam shares: an optional warning line that narrows to nothing, then the beam drawn from
// its start to its end every frame until its time is up or it is cancelled, with its sound. It deals
// damage per second to the enemy body it touches and destroys the ship it touches; nothing beyond 10
// units from its start is hit. Where a beam starts and ends, and the effects it shows, are its own.
class LaserBeamBase : public engine::Component {
public:
    using Action = std::function<void()>;

    void Awake() override;

    void ShootLaser(float damage, float duration, bool hasWarning, float warningTime, Action playLaserSound,
                    Action stopLaserSound);
    // A duration of -1 lasts until CancelLaser.
    void ShootLaser(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                    Action stopLaserSound);
    void CancelLaser();
    // The beam touches a collider this frame; it may move the beam's end.
    virtual void LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 startPoint,
                                engine::Vector2& endPoint) = 0;

    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::LineRenderer> lineRenderer, laserWarningRenderer;
    int collideMask = 0;
    float damagePerSecond = 0;
    float laserWidth = 1;
    bool shooting = false;
    float laserLength = 0;
    engine::Vector2 laserBoxSize;
    Action StopLaserSoundAction;

    static constexpr float kHitRange = 10;

protected:
    virtual engine::Vector2 BeamStart() const = 0;
    virtual engine::Vector2 BeamEnd() const = 0;
    virtual void ShowEffects(bool show) = 0;
    // Each frame of the beam, once it is drawn from start to end.
    virtual void FollowBeam(engine::Vector2 /*start*/, engine::Vector2 /*end*/) {}
    // A beam laid between ends of its own shows them from the warning on and is drawn before its first
    // hit test; otherwise its effects come with the beam, whose line the first hit test draws.
    virtual bool HasOwnEnds() const { return false; }
    // An enemy body it touches takes damage per second; the ship it touches is hit.
    void HurtWhatItTouches(engine::GameObject* other) const;

private:
    engine::Routine LaserRoutine(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                                 Action stopLaserSound);
    engine::Routine Warn(float warningTime);
};
