/*
 * Drives a turret that charges and fires along its guns. Becoming visible starts one of two
 * endless routines, LockOnShoot or RotateShoot, and both hand the firing to Shoot. Leaving the
 * screen or dying stops them. Start must have filled gunCharges for the charge effects to show,
 * but firing itself goes by guns.
 */
#include "enemies/hazards/MeteorTurret.h"

#include "arena/Bullet.h"
#include "arena/MatchFace.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include <any>

using engine::Vector2;
using engine::Vector3;

void MeteorTurret::Start() {
    BaseEnemy::Start();
    // Guns without a child add nothing, so an index into gunCharges need not match the same index
    // in guns.
    gunCharges.clear();
    for (auto& gun : guns)
        if (gun && gun->childCount() > 0)
            gunCharges.emplace_back(gun->GetChild(0)->GetComponent<engine::ParticleSystem>());
}

void MeteorTurret::OnEnable() {
    BaseEnemy::OnEnable();
    if (flashRenderer)
        flashRenderer->color.a = 0;
}

void MeteorTurret::Update() {
    BaseEnemy::Update();
    if (randomRotateGun && turret)
        turret->Rotate(rotateSpeed * engine::Time::deltaTime());
}

void MeteorTurret::OnBecameVisible() {
    BaseEnemy::OnBecameVisible();
    StartRoutine(randomRotateGun ? RotateShoot() : LockOnShoot());
}

void MeteorTurret::OnBecameInvisible() {
    BaseEnemy::OnBecameInvisible();
    StopAllRoutines();
    // A routine stopped during its charge wait never reaches its own StopCharges, so the effects
    // are ended here.
    StopCharges();
}

void MeteorTurret::Die(bool killed) {
    BaseEnemy::Die(killed);
    StopAllRoutines();
    ReportDeath(killed, "creep");
}

void MeteorTurret::StopCharges() {
    for (auto& charge : gunCharges)
        if (charge)
            charge->Stop();
}

engine::Routine MeteorTurret::LockOnShoot() {
    while (true) {
        MatchFace* match = MatchFace::Current();
        engine::Transform* ship = match ? match->ShipTransform() : nullptr;
        if (ship && turret) {
            const Vector3 offset = ship->position() - mytransform->position();
            const Vector2 toShip{offset.x, offset.y};
            const Vector2 down{0, -1};
            const float angle = Vector2::Angle(toShip, down);
            const float targetZ = Static::AngleDir(toShip, down) < 0 ? -angle : angle;
            const Vector3 gunDown = -turret->up();
            // The time follows from the angle still to turn: 90 degrees at a rotateSpeed of 360
            // takes 0.25 seconds. The wait below lasts as long as the tween, so charging starts
            // once the turn is done. The aim is fixed here and does not follow the ship
            // afterwards.
            const float turnTime = Vector2::Angle(toShip, {gunDown.x, gunDown.y}) / rotateSpeed;
            engine::Tweens::Rotate(turret.get(), targetZ, turnTime).SetEase(engine::Ease::Linear);
            co_await engine::WaitForSeconds(turnTime);
        }
        co_await Shoot();
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine MeteorTurret::RotateShoot() {
    while (true) {
        // Each shot takes its 0.25 second charge and a 0.1 second gap, so a burst lasts about 1.05
        // seconds before the cooldown starts.
        for (int shot = 0; shot < kBurstShots; ++shot) {
            co_await Shoot();
            co_await engine::WaitForSeconds(kBurstGap);
        }
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine MeteorTurret::Shoot() {
    for (auto& charge : gunCharges)
        if (charge)
            charge->Play();
    co_await engine::WaitForSeconds(kChargeTime);
    StopCharges();
    // Looked up after the charge wait, because the match may have ended meanwhile; without one no
    // bullet is spawned.
    MatchFace* match = MatchFace::Current();
    if (!match)
        co_return;
    // Order and exact types matter: MeteorTurretBullet::Setup reads the flag at index 0 and the
    // speed at index 1.
    const std::any extra[] = {isFloating, floatSpeed};
    for (auto& gun : guns) {
        if (!gun)
            continue;
        Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>(bulletName);
        const Vector3 down = -gun->up();
        bullet->Setup({down.x, down.y}, bulletSpeed * kBulletSpeedFactor, kBulletDamage, extra);
        engine::Transform* shot = bullet->transform();
        const Vector3 muzzle = gun->position();
        shot->setPosition(muzzle);
        Static::LookAtDirection2D(shot, muzzle + down);
        // Added to the angle LookAtDirection2D has just set, so it has to come after that call.
        shot->setRotationZ(shot->rotationZ() + 90);
        match->AddEnemyBullet(bullet);
    }
}
