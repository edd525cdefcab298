/*
 * Gives creeps their shared shot, dive animation and model bobbing. StraightShot marks the Attack
 * component busy, waits for Charge, fires and frees it; CancelShot does that cleanup when the
 * routine is stopped midway. The bullet comes from the pool named by bulletName, so that must be
 * set before the first shot.
 */
#include "enemies/creeps/Creep.h"

#include "enemies/Attack.h"

#include "arena/Bullet.h"
#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/object/GameObject.h"

void Creep::Awake() {
    BaseEnemy::Awake();
    ShiftModelAtRandom();
}

void Creep::Start() {
    BaseEnemy::Start();
    explodeEffectName = "EnemyExplode";
}

void Creep::OnDisable() {
    BaseEnemy::OnDisable();
    RestModel();
}

void Creep::OnBecameVisible() {
    BaseEnemy::OnBecameVisible();
    Bob(true, true);
}

void Creep::Die(bool killed) {
    BaseEnemy::Die(killed);
    ReportDeath(killed, "creep");
}

engine::Routine Creep::StraightShot(engine::Ref<engine::GameObject> chargeEffect) {
    SetAttacking(true);
    co_await Charge(chargeEffect);
    FireBullet({0, -1}, bulletSpeed);
    SetAttacking(false);
}

// The effect is tested again after the wait, since it may be gone by then.
engine::Routine Creep::Charge(engine::Ref<engine::GameObject> chargeEffect) {
    if (chargeEffect)
        chargeEffect->SetActive(true);
    if (InGameSound* sound = InGameSound::Instance())
        sound->EnemyCharge();
    co_await engine::WaitForSeconds(kChargeTime);
    if (chargeEffect)
        chargeEffect->SetActive(false);
    if (InGameSound* sound = InGameSound::Instance())
        sound->EnemyShoot();
}

void Creep::FireBullet(engine::Vector2 direction, float speed) {
    FireBullet(mytransform->position(), direction, speed, 90);
}

void Creep::FireBullet(engine::Vector3 muzzle, engine::Vector2 direction, float speed, float turn) {
    // Checked before spawning, so no bullet leaves the pool without a match list to go into.
    MatchFace* match = MatchFace::Current();
    if (!match)
        return;
    Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>(bulletName);
    bullet->Setup(direction, speed, kBulletDamage);
    engine::Transform* shot = bullet->transform();
    shot->setPosition(muzzle);
    // The position is set first and the target lies one direction step from the muzzle. For a shot
    // straight down, +x turns to -90 degrees; adding 90 gives 0, with -y pointing down.
    Static::LookAtDirection2D(shot, muzzle + engine::Vector3{direction.x, direction.y, 0});
    shot->setRotationZ(shot->rotationZ() + turn);
    match->AddEnemyBullet(bullet);
}

void Creep::CancelShot(engine::GameObject* chargeEffect) {
    // Stops every routine of this creep, not just the shot, so StraightShot never reaches its own
    // cleanup.
    StopAllRoutines();
    if (chargeEffect)
        chargeEffect->SetActive(false);
    SetAttacking(false);
}

void Creep::SetAttacking(bool attacking) {
    if (Attack* attack = GetComponent<Attack>())
        attack->attacking = attacking;
}

void Creep::FollowOrder(ActionArgs args, engine::Ref<engine::GameObject> chargeEffect) {
    // An order without a readable action type falls back to Retreat, which does nothing.
    switch (FirstArgAs<ActionType>(args).value_or(ActionType::Retreat)) {
    case ActionType::Shoot:
    case ActionType::ShootFree:
    case ActionType::AimShoot:
        StartRoutine(StraightShot(chargeEffect));
        break;
    case ActionType::Dive:
        PlayDiveAnimation();
        break;
    case ActionType::Stalk:
    case ActionType::Retreat:
        break;
    }
}

void Creep::PlayDiveAnimation() {
    PlayAnimationState(AnimatorState::Action, 1, true, false, false);
}

void Creep::EndDiveAnimation(ActionArgs args) {
    // Other orders end without touching the animation.
    if (IsAction(args, ActionType::Dive))
        PlayAnimationState(AnimatorState::Idle);
}
