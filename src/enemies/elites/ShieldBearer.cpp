/*
 * Takes a shield from the pool, flies it from the bearer to a height worked out from the enemies
 * below, switches it on, and starts again after a cooldown. The loop raises shielding at the start
 * of each round and then waits for it to be cleared from outside the loop. The claim on the shield
 * is taken before the flight, so that Die can break it at any stage.
 */
#include "enemies/elites/ShieldBearer.h"

#include "enemies/elites/BearerShield.h"
#include "enemies/elites/EliteBigShot.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "data/content/Difficult.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

using engine::Vector3;

void ShieldBearer::Awake() {
    Elite::Awake();
    const auto colliders = gameObject()->GetComponents<engine::BoxCollider2D>();
    // This depends on component order: the first box collider is left alone, and the second is
    // switched off at each OnEnable.
    if (colliders.size() > 1)
        secondCollider = colliders[1];
}

void ShieldBearer::OnEnable() {
    Elite::OnEnable();
    if (secondCollider)
        secondCollider->setEnabled(false);
}

void ShieldBearer::Action(ActionArgs args) {
    Elite::Action(args);
    shooting = true;
}

void ShieldBearer::StartSelfBehavior() {
    Elite::StartSelfBehavior();
    StartRoutine(ShieldBearerActionShield());
}

void ShieldBearer::TakeDamage(float damage) {
    Elite::TakeDamage(damage);
    if (InGameSound* sound = Sound())
        sound->EliteGetHit();
}

void ShieldBearer::Die(bool killed) {
    Elite::Die(killed);
    StopAllRoutines();
    if (charging)
        charging->SetActive(false);
    // The tween goes first, or a running turn would rotate the body again after the reset.
    engine::Tweens::Kill(mytransform);
    mytransform->setLocalRotationZ(0);
    shooting = false;
    shielding = false;
    // The pool may have handed a broken shield to another bearer meanwhile.
    if (bearerShield.Held() && bearerShield->bearer.get() == this)
        bearerShield->ShieldBreak();
    bearerShield.Release();
    if (InGameSound* sound = Sound())
        sound->EliteStopCharge();
}

// Starts from the bearer's own height and goes down to the lowest free enemy below it. A bearer at
// 4 with free enemies at 2 and 1 gives 1 - 1.5 = -0.5; with none below it gives 2.5.
float ShieldBearer::ShieldHeight() const {
    const float own = mytransform->position().y;
    float lowest = own;
    if (MatchFace* match = MatchFace::Current())
        for (const auto& enemy : match->Enemies())
            if (enemy && enemy.get() != this && enemy->isFree() && enemy->myTransform()->position().y < own)
                lowest = std::min(lowest, enemy->myTransform()->position().y);
    return lowest - kBelowLowest;
}

engine::Routine ShieldBearer::ShieldBearerActionShield() {
    while (true) {
        shielding = true;
        const Vector3 start = mytransform->position();
        // Fixed when the shield is sent: the bearer's column at that moment and the height of the
        // formation then. Later movement of either does not change it.
        const Vector3 destination{start.x, ShieldHeight(), 0};
        engine::GameObject* object = Pooling::Instance()->SpawnObject("ShieldBearerShield", "Enemies/");
        BearerShield* shield = object->GetComponent<BearerShield>();
        bearerShield.Claim(shield);
        // Its bearer from the start, so that the bearer's death finds it while it travels.
        shield->bearer = this;
        object->transform()->setPosition(start);
        // Five units take half a second. The goal lies at least 1.5 units below the start, so
        // travel is never zero and the division in the loop holds.
        const float travel = Vector3::Distance(destination, start) / kTravelSpeed;
        for (float elapsed = 0; elapsed < travel; elapsed += engine::Time::deltaTime()) {
            // The near end is the bearer's current position, so the shield still comes from the
            // bearer if that moves during the flight.
            object->transform()->setPosition(
                Vector3::Lerp(mytransform->position(), destination, elapsed / travel));
            co_await engine::NextFrame{};
        }
        // The last frame usually stops short of the full travel time, so the shield is set exactly
        // on its goal.
        object->transform()->setPosition(destination);
        MatchFace* match = MatchFace::Current();
        const auto difficult = match ? match->CurrentWaveDifficult() : nullptr;
        const float mobHP = difficult ? difficult->mobHP : 1;
        // Shield health grows with the wave: 3000 at a mobHP of 1.5 makes 4500. Without wave data
        // the factor is 1.
        shield->ShieldOn(shieldHealth * mobHP, this);
        co_await engine::WaitForSeconds(shieldDeployClipLength);
        co_await engine::WaitWhile([this] { return shielding; });
        co_await engine::WaitForSeconds(shieldCoolDown);
        if (!gameObject()->activeInHierarchy())
            co_return;
    }
}

engine::Routine ShieldBearer::BigShot() {
    return EliteBigShot::Fire(*this, shootPoint, charging, shooting);
}

engine::Routine ShieldBearer::ShieldBearerBigShot() {
    return EliteBigShot::Cycle(*this, shootPoint, charging, shooting);
}
