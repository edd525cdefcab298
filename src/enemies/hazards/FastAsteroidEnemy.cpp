/*
 * Flies one rock along a fixed direction. The spawner calls CreateMeteor and SetProp, then
 * ShowAoeWarning, whose routine shows the line, waits, hides it and calls StartMove; from then on
 * canMove lets FixedUpdate push the rock until it passes borderDestroy. CreateMeteor must come
 * before ShowAoeWarning, since the line is laid along the stored direction.
 */
#include "enemies/hazards/FastAsteroidEnemy.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kDestroyMargin = 5;
} // namespace

void FastAsteroidEnemy::Start() {
    BaseEnemy::Start();
    borderDestroy = {Static::MaxX() + kDestroyMargin, Static::MaxY() + kDestroyMargin};
    borderSound = {Static::MaxX(), Static::MaxY()};
    timeShowWarning = 0.3f;
    canMove = false;
    if (rotateRange.size() >= 2)
        rotateSpeed = static_cast<float>(engine::Random::Range(rotateRange[0], rotateRange[1]));
}

void FastAsteroidEnemy::OnEnable() {
    BaseEnemy::OnEnable();
    if (flashRenderer)
        flashRenderer->color.a = 0;
}

void FastAsteroidEnemy::OnDisable() {
    BaseEnemy::OnDisable();
    if (animator)
        animator->setEnabled(false);
}

void FastAsteroidEnemy::Die(bool killed) {
    BaseEnemy::Die(killed);
    ReportDeath(killed, "creep");
}

void FastAsteroidEnemy::CreateMeteor(engine::Vector3 dir, float sp2, float a) {
    accelSpeed = a;
    speed = sp2;
    canMove = false;
    direction = dir;
    // Called as the rock comes out of the pool, before it has woken.
    engine::Transform* self = transform();
    Static::LookAtDirection2DMinus90(self, self->position() + dir);
    // Child 0 is the picture; hiding it and not the root leaves the warning routine and its line
    // able to run.
    if (self->childCount() > 0)
        self->GetChild(0)->gameObject()->SetActive(false);
}

void FastAsteroidEnemy::SetProp(float meteorHealth) {
    health.SetHealth(meteorHealth);
    health.SetMaxHealth(meteorHealth);
}

void FastAsteroidEnemy::ShowAoeWarning(float twarning) {
    timeShowWarning = twarning;
    // The end is measured from the origin, not from the rock; at 1000 units out, a rock 5 units to
    // the side tilts the line by only about 0.3 degrees.
    StartRoutine(Warning(direction * kWarningReach));
    isPlaySound = false;
}

void FastAsteroidEnemy::StartMove() {
    if (transform()->childCount() > 0)
        transform()->GetChild(0)->gameObject()->SetActive(true);
    canMove = true;
}

engine::Routine FastAsteroidEnemy::Warning(engine::Vector3 endPoint) {
    if (engine::LineRenderer* line = lineRendererWarning.get()) {
        line->gameObject()->SetActive(true);
        line->setPositionCount(2);
        line->SetPosition(0, line->transform()->position());
        line->SetPosition(1, endPoint);
        line->setWidth(kWarningWidth);
    }
    co_await engine::WaitForSeconds(timeShowWarning);
    if (engine::LineRenderer* line = lineRendererWarning.get())
        line->gameObject()->SetActive(false);
    StartMove();
}

void FastAsteroidEnemy::FixedUpdate() {
    if (!canMove)
        return;
    const float step = engine::Time::fixedDeltaTime();
    // The speed is changed before it is used and kept from 2 to 40: from 10 with an acceleration
    // of 8, the limit is reached after 3.75 seconds.
    speed = engine::Mathf::Clamp(speed + accelSpeed * step, static_cast<float>(MIN_SPEED),
                                 static_cast<float>(MAX_SPEED));
    engine::Vector3 p = mytransform->position() + direction * (speed * step);
    mytransform->setPosition(p);
    if (p.y < -borderDestroy.y || p.y > borderDestroy.y || p.x > borderDestroy.x || p.x < -borderDestroy.x) {
        // Cleared first, so that no later step reports the same rock again; it leaves as removed,
        // not as killed.
        canMove = false;
        if (MatchFace* match = MatchFace::Current())
            match->RemoveEnemy(this, false);
        return;
    }
    // Heard once per flight, on the first step that ends inside the screen; ShowAoeWarning rearms
    // it.
    if (!isPlaySound && -borderSound.x < p.x && p.x < borderSound.x && -borderSound.y < p.y &&
        p.y < borderSound.y) {
        isPlaySound = true;
        if (InGameSound* sound = InGameSound::Instance())
            sound->FastAsteroid();
    }
}
