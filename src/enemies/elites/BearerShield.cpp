/*
 * Carries the shield from one stay in the pool to the next. ShieldOn stores the bearer and the
 * health and starts the unfolding routine, which turns the collider on and then starts the swing;
 * bullet hits drain the health until ShieldBreak hands the object back. The collider's enabled
 * state doubles as the mark of an unfolded shield, so it must stay off until the unfolding ends.
 */
#include "enemies/elites/BearerShield.h"

#include "enemies/elites/ShieldBearer.h"

#include "arena/Bullet.h"
#include "arena/ShipFace.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

void BearerShield::Awake() {
    BaseEnemy::Awake();
    maxX = Static::MaxX() - kEdgeMargin;
}

void BearerShield::OnEnable() {
    BaseEnemy::OnEnable();
    // Untouchable while it travels and unfolds.
    if (boxCollider)
        boxCollider->setEnabled(false);
}

void BearerShield::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* object = other->gameObject();
    if (object->CompareTag("Bullet")) {
        if (Bullet* bullet = object->GetComponent<Bullet>()) {
            bullet->HitEnemy(this);
            TakeDamage(bullet->damage);
        }
    } else if (object->CompareTag("Ship")) {
        if (auto* ship = object->GetComponent<ShipFace>())
            ship->ShipGetHit();
    }
}

void BearerShield::TakeDamage(float damage) {
    // A second hit in the step that broke it finds it back in the pool.
    if (!gameObject()->activeSelf())
        return;
    HitFlash();
    if (health.TakeDamage(damage))
        ShieldBreak();
}

void BearerShield::ShieldOn(float value, ShieldBearer* shieldBearer) {
    bearer = shieldBearer;
    health.SetHealth(value);
    health.SetMaxHealth(value);
    if (boxCollider)
        boxCollider->setEnabled(false);
    StartRoutine(TurnTheFShieldOn());
}

engine::Routine BearerShield::TurnTheFShieldOn() {
    if (animator)
        animator->SetTrigger("Deploy");
    co_await engine::WaitForSeconds(deployClipLength);
    if (boxCollider)
        boxCollider->setEnabled(true);
    StartRoutine(ShieldSwinging());
}

engine::Routine BearerShield::ShieldSwinging() {
    float v = swingMaxSpeed;
    bool right = false;
    const float o = maxX;
    // Equals swingMaxSpeed squared over maxX, the braking that uses up full speed within half of
    // maxX. With speed 1.5 and maxX 3 it is 0.75: braking starts at x = 1.5, and 1.5 * 1.5 = 2 *
    // 0.75 * 1.5, so the shield is almost still when it turns at 3.
    const float a = swingMaxSpeed / (o / swingMaxSpeed);
    while (true) {
        const float dt = engine::Time::deltaTime();
        engine::Vector3 p = mytransform->position();
        const float x = p.x + (right ? v : -v) * dt;
        if (right) {
            if (x > o / 2) {
                v -= a * dt;
                if (x > o)
                    right = false;
            } else if (x < -o / 2) {
                v += a * dt;
            }
        } else if (x > o / 2) {
            // Moving left but still far right: the rate that braked the shield now brings it back
            // up to speed. Between -o / 2 and o / 2 the speed does not change.
            v += a * dt;
        } else if (x < -o / 2) {
            v -= a * dt;
            if (x < -o)
                right = true;
        }
        mytransform->setPosition({x, p.y, p.z});
        co_await engine::NextFrame{};
    }
}

void BearerShield::ShieldBreak() {
    // Only an unfolded shield shows the effect and clears the bearer's flag; one still unfolding
    // goes straight back to the pool.
    if (boxCollider && boxCollider->enabled()) {
        boxCollider->setEnabled(false);
        Pooling* pool = Pooling::Instance();
        pool->ReturnObject("ShieldBearer_Ex",
                           pool->SpawnObject("ShieldBearer_Ex", mytransform->position(), true, "Effects/"),
                           kBreakEffectTime);
        StopAllRoutines();
        if (bearer)
            bearer->shielding = false;
    }
    bearer = nullptr;
    Pooling::Instance()->ReturnObject("ShieldBearerShield", gameObject(), 0);
}
