/*
 * Flies a pooled missile in two stages: an arc out of the launch point that ends pointing about
 * straight down, then homing handed over to Seeking. Shoot works out the arc and starts the
 * routine that flies it; isSeeking marks the change of stage. A hit, or leaving the screen while
 * homing, goes through End, which resets the missile and returns it to the pool.
 */
#include "bosses/Cyclops/VolleyMissile.h"

#include "arena/Seeking.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kExplosion = "HeatMissleExplode";
constexpr float kExplosionTime = 1.5f;

engine::Vector2 UpOf(const engine::Transform* t) {
    const engine::Vector3 up = t->up();
    return {up.x, up.y};
}

// The unsigned angle in degrees between a direction and straight up.
float AngleFromUp(engine::Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= 0)
        return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float c = std::clamp(v.y / length, -1.f, 1.f);
    return Static::RadianToDegree(std::acos(c));
}
} // namespace

void VolleyMissile::Awake() {
    Bullet::Awake();
    seeking = GetComponent<Seeking>();
    if (!trail)
        trail = GetComponent<engine::TrailRenderer>();
    ShowTrail(false);
}

void VolleyMissile::ShowTrail(bool show) {
    if (!trail)
        return;
    trail->setEnabled(show);
    // A reused missile could otherwise draw a streak from where it last flew; LaunchMissile also
    // moves it before showing the trail.
    if (show)
        trail->Clear();
}

// Example: the left launcher, leaning 30 degrees left of up, turns clockwise by 30 + 180 = 210,
// about 0.7 s at 300 degrees per second. If the boss has swung this launcher to the right of the
// centre, it turns the other way by 180 - 30 = 150.
VolleyMissile::Curl VolleyMissile::CurlFor(float launcherX, engine::Vector2 up) {
    const float theta = AngleFromUp(up);
    // Left of the centre it curls clockwise, right of it counter-clockwise, always round to down.
    const float direction = launcherX < 0 ? -1.f : 1.f;
    // Up axis already leaning that way: the short way round, 180 - theta; else the long way.
    const bool leansWithTheTurn = (launcherX < 0) == (up.x > 0);
    return {leansWithTheTurn ? 180 - theta : theta + 180, direction};
}

void VolleyMissile::Shoot(engine::Transform* launcher, engine::Transform* target) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->RocketLaunch();
    const Curl curl = CurlFor(launcher->position().x, UpOf(launcher));
    StartRoutine(LaunchMissile(launcher, target, curl.angle, curl.direction));
}

engine::Routine VolleyMissile::LaunchMissile(engine::Transform* launcher, engine::Transform* target,
                                             float angle, float rotateDiretion) {
    // Held as a Ref because the target may be destroyed during the curl; launcher is read only
    // before the first wait.
    engine::Ref<engine::Transform> aim = target;
    const engine::Vector3 start = launcher->position();
    engine::Vector2 heading = UpOf(launcher);
    mytransform->setPosition(start);
    Static::LookAtDirection2D(mytransform, start + engine::Vector3{heading.x, heading.y, 0});
    ShowTrail(true);
    // Keeps OnBecameInvisible from ending a missile that leaves the screen during its arc.
    isSeeking = false;
    // At least one frame of curl, and the last may turn a little past the angle.
    do {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        const engine::Vector3 here = mytransform->position();
        const engine::Vector3 next = here + engine::Vector3{heading.x, heading.y, 0} * (movingSpeed * dt);
        Static::LookAtDirection2D(mytransform, next);
        mytransform->setPosition(next);
        heading = Static::VectorByRotateAngle(rotateSpeed * dt * rotateDiretion, heading);
        angle -= rotateSpeed * dt;
    } while (angle > 0);
    isSeeking = true;
    if (seeking)
        seeking->TargetSeeking(aim.get(), seekingRotateSpeed, movingSpeed, mytransform->right(), true);
}

// isSeeking is cleared before the return, so an OnBecameInvisible that follows from it does
// nothing, and the routines are stopped so that a running curl cannot move a pooled missile.
void VolleyMissile::End() {
    if (seeking)
        seeking->Cancel();
    isSeeking = false;
    ShowTrail(false);
    StopAllRoutines();
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}

void VolleyMissile::OnBecameInvisible() {
    if (!isSeeking || !gameObject()->activeInHierarchy())
        return;
    End();
}

void VolleyMissile::HitEnemy(EnemyFace*) {
    if (Pooling* pool = Pooling::Instance())
        if (engine::GameObject* blast =
                pool->SpawnObject(kExplosion, mytransform->position(), true, "Effects/"))
            pool->ReturnObject(kExplosion, blast, kExplosionTime);
    // Comes last, because the blast is placed at the missile's position.
    End();
}
