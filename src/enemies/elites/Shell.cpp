/*
 * Turns the model towards a target kept on the ship, plays the attack clip and fires both guns
 * when the clip raises Action1, three volleys to a series. Start wires the event catcher to
 * action1, and StartShooting arms action1 anew for each volley. StartShooting and BigShot take
 * turns through isBothShooting and isBigShooting: each waits for the other's flag to drop before
 * it raises its own.
 */
#include "enemies/elites/Shell.h"

#include "arena/EventAniCatcher.h"
#include "enemies/elites/EliteBigShot.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Tweens.h"

using engine::Vector2;
using engine::Vector3;

// The part that turns to aim: the first child if there is one, so that the root keeps its
// rotation, otherwise the root itself.
engine::Transform* Shell::Model() const {
    return mytransform->childCount() > 0 ? mytransform->GetChild(0) : mytransform;
}

void Shell::Start() {
    Elite::Start();
    // It takes hits from the start, seen on screen or not.
    inScreen = true;
    if (animator)
        animator->setEnabled(true);
    const auto catchers = gameObject()->GetComponentsInChildren<EventAniCatcher>(true);
    eventAniCatcher = catchers.empty() ? nullptr : catchers.front();
    if (eventAniCatcher) {
        // A late Action1 finds no volley waiting and fires nothing.
        eventAniCatcher->CallBackDoAction1([this] { action1.Raise(); });
        eventAniCatcher->CallBackEndAni([this] { EndShoot(); });
    }
    if (charging)
        charging->SetActive(false);
}

void Shell::OnEnable() {
    Elite::OnEnable();
    if (animator)
        animator->setEnabled(true);
}

void Shell::StartSelfBehavior() {
    Elite::StartSelfBehavior();
    isBothShooting = true;
    StartRoutine(StartShooting(kDelayBetween));
}

void Shell::TakeDamage(float damage) {
    Elite::TakeDamage(damage);
    if (InGameSound* sound = Sound())
        sound->EliteTankGetHit();
}

void Shell::Die(bool killed) {
    Elite::Die(killed);
    // Routines stopped halfway leave their flags raised. They are cleared here, since a leftover
    // isBigShooting would hold the volley loop at its first wait in a later run.
    StopAllRoutines();
    isShooting = false;
    isBothShooting = false;
    isBigShooting = false;
    if (InGameSound* sound = Sound())
        sound->EliteStopCharge();
}

float Shell::GetAngleForward(Vector3 from, Vector3 to, float /*distance*/) const {
    return Static::FaceDownAngle(from, to);
}

void Shell::Shoot() {
    if (InGameSound* sound = Sound())
        sound->EliteShoot();
    for (engine::BaseShot* gun : {gun1.get(), gun2.get()})
        if (gun)
            gun->Shot();
    isShooting = false;
}

engine::Routine Shell::StartShooting(float delayBetween) {
    const float t = kTurnTime;
    for (engine::BaseShot* gun : {gun1.get(), gun2.get()})
        if (gun)
            gun->bulletSpeed = kGunSpeed;
    engine::Transform* model = Model();
    engine::Ref<Shell> self = this;
    while (true) {
        int n = kVolleys;
        co_await engine::WaitWhile([this] { return isBigShooting; });
        isBothShooting = true;
        while (n > 0) {
            MatchFace* match = MatchFace::Current();
            // With no ship to follow, the target stays where it was last put.
            if (target_shooter && match && match->ShipTransform())
                target_shooter->transform()->setPosition(match->ShipTransform()->position());
            isShooting = true;
            // Without a target the guns aim at the point (0, -1), which is a position and not a
            // direction.
            const Vector3 aim = target_shooter ? target_shooter->transform()->position() : Vector3{0, -1, 0};
            // The clip is triggered only when the turn is complete, so that the volley leaves
            // along the new aim. The tween is no routine of this elite and may finish after it is
            // gone, hence the check on self.
            engine::Tweens::LocalRotate(model, GetAngleForward(mytransform->position(), aim), t)
                .OnComplete([self] {
                    if (self && self->animator)
                        self->animator->SetTrigger("Attack");
                });
            action1.Arm([this] { Shoot(); });
            // The clip starts only after the turn, so the turn time is added to the clip's own
            // timeout.
            co_await action1.Wait(t + AnimationEventWait::TimeoutFor(animator, kAttackClip));
            co_await engine::WaitForSeconds(delayBetween);
            // The model turns back only after the third volley, when n reaches 0. The wait below
            // runs after each volley, so 0.3 + 0.15 = 0.45 s pass before the next aim.
            if (--n == 0)
                engine::Tweens::LocalRotate(model, 0, t);
            co_await engine::WaitForSeconds(t);
        }
        // The upper bound is left out, so this draws 0 or 1: an even chance of the second idle.
        if (engine::Random::Range(0, 2) == 1 && animator)
            animator->SetTrigger("Idle2");
        isBothShooting = false;
        // Draws -20 to 19 hundredths around one second, a pause of 0.8 to 1.19 s. With
        // isBothShooting down, this is the gap in which a waiting BigShot can begin.
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(-20, 20)) / 100 + 1);
    }
}

engine::Routine Shell::BigShot() {
    while (true) {
        co_await engine::WaitWhile([this] { return isBothShooting; });
        isBigShooting = true;
        engine::Transform* model = Model();
        const Vector3 aim = target_shooter ? target_shooter->transform()->position() : Vector3{0, -1, 0};
        engine::Tweens::LocalRotate(model, GetAngleForward(mytransform->position(), aim), kTurnTime);
        co_await engine::WaitWhile([model] { return engine::Tweens::IsTweening(model); });
        co_await EliteBigShot::Charge(charging);
        EliteBigShot::Shoot(*this, shootPoint ? shootPoint.get() : mytransform, "TankerBullet");
        co_await engine::WaitForSeconds(1);
        isBigShooting = false;
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(-20, 20)) / 100 * 5 + 5);
    }
}
