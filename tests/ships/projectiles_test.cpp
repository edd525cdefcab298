/*
 * Flies bullets, homing missiles, laser beams and chain lightning against spawned enemies and
 * checks where they go and whom they hurt. Each test places its objects first, launches through
 * the weapon's own entry point, then advances the world with host steps and reads the public state
 * back. Some callbacks, such as HitEnemy, are called directly so that the outcome does not depend
 * on the physics finding a contact. The expected health values take an enemy spawned without a
 * health argument to start at 1000.
 */
#include "ShipScene.h"

#include "arena/Bullet.h"
#include "arena/DummyTarget.h"
#include "arena/HeatSeekingMissile.h"
#include "arena/LaserBeam.h"
#include "arena/Seeking.h"
#include "ships/craft/ShipController.h"
#include "ships/weapons/Lightning.h"
#include "ships/weapons/LightningManager.h"

#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

class Projectiles : public ShipScene {
protected:
    // The bullet is placed before Setup gives it a heading and speed. It belongs to the pool, so
    // once inPool turns true the pointer should no longer be relied on: the pool may hand the same
    // object out again.
    Bullet* Shot(Vector3 at, Vector2 dir, float speed) {
        Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>("ValiantBullet");
        bullet->myTransform()->setPosition(at);
        bullet->Setup(dir, speed, 10);
        return bullet;
    }
    // The missile gets no target here; a test calls Shoot itself and can change fields such as
    // speed before the launch.
    HeatSeekingMissile* Missile(Vector3 at) {
        engine::GameObject* object =
            Pooling::Instance()->SpawnObject("HeatSeekingMissile", at, true, "Bullets/");
        return object->GetComponent<HeatSeekingMissile>();
    }
};

TEST_F(Projectiles, StraightAndFloatingFlight) {
    Bullet* bullet = Shot({0, -2, 0}, {0, 1}, 18);
    host.Step(1, 0.02);
    EXPECT_NEAR(bullet->myTransform()->position().y, -2 + 18 * 0.02f, 1e-4);
    bullet->Floating(true, 1);
    host.Step(1, 0.02);
    // Two steps of flight add 2 * 0.36 = 0.72 and one step of sinking at 1 unit per second takes
    // 0.02 away, so y ends at -1.30. Sinking is added to the flight and does not replace it.
    EXPECT_NEAR(bullet->myTransform()->position().y, -2 + 2 * 18 * 0.02f - 0.02f, 1e-4);
    // Called by hand because the bullet is still near the middle of the field.
    bullet->OnBecameInvisible();
    EXPECT_FALSE(bullet->isFloating) << "out of sight the sinking stops, the flight goes on";
}

TEST_F(Projectiles, DummyTargetCatchesShotsLeavingOnEverySide) {
    for (Vector2 dir : {Vector2{0, 1}, Vector2{0, -1}, Vector2{-1, 0}, Vector2{1, 0}}) {
        Bullet* bullet = Shot({0, 0, 0}, dir, 18);
        ASSERT_TRUE(host.StepUntil([&] { return bullet->inPool; }, 2)) << dir.x << "," << dir.y;
    }
    DummyTarget* dummy = DummyTarget::Instance();
    EXPECT_TRUE(dummy->inScreen);
    EXPECT_GT(dummy->myTransform()->position().y, Static::MaxY()) << "above the field: the homing fallback";
    // Missiles fall back to the dummy when they have no enemy, so even a million points of damage
    // must leave it active.
    dummy->TakeDamage(1e6f);
    host.Step();
    EXPECT_TRUE(dummy->gameObject()->activeInHierarchy());
}

TEST_F(Projectiles, MissileHomesAndTurnsToTheNextEnemyWhenItsTargetIsDestroyed) {
    BaseEnemy* first = SpawnEnemy({2, 3, 0});
    BaseEnemy* second = SpawnEnemy({-2, 3, 0});
    HeatSeekingMissile* missile = Missile({0, -3, 0});
    missile->Shoot(first->myTransform(), {0, 1, 0}, 0, false);
    host.Step(5, 0.02);
    // The target object goes away for good: the missile must not freeze in mid-air.
    engine::DestroyImmediate(first->gameObject());
    // Read after the target is gone but before the next step, so this is the last heading steered
    // towards the first enemy.
    const Vector2 heading = missile->seeking->moveDirection;
    host.Step(2, 0.02);
    EXPECT_EQ(missile->seeking->target.get(), second->myTransform());
    // Two steps may turn the missile by at most two steps' worth of rotateSpeed; the 0.1 is slack
    // for rounding. Homing that restarted from some default heading would jump further than this.
    EXPECT_LE(Vector2::Angle(heading, missile->seeking->moveDirection),
              2 * missile->rotateSpeed * 0.02f + 0.1f)
        << "the new homing starts from the current heading";
    const Vector3 at = missile->myTransform()->position();
    host.Step(5, 0.02);
    // Five steps are 0.1 s, so the missile must still fly at more than 5 units per second. A
    // frozen one would give a distance of 0.
    EXPECT_GT(Vector3::Distance(at, missile->myTransform()->position()), 0.5f);
}

TEST_F(Projectiles, MissileGivesUpAfterThreeSeconds) {
    BaseEnemy* far = SpawnEnemy({3, 6, 0}, 1e6f);
    HeatSeekingMissile* missile = Missile({-3, -6, 0});
    // The enemy is about 13.4 units away and 3.1 s at this speed cover some 1.6, so neither a hit
    // nor a kill can be the reason for the change of target.
    missile->speed = 0.5f; // it never arrives
    missile->Shoot(far->myTransform(), {0, 1, 0}, 0, false);
    // The checks at 2.9 s and 3.1 s bracket the three-second limit.
    host.StepSeconds(2.9, 0.02);
    EXPECT_EQ(missile->seeking->target.get(), far->myTransform());
    host.StepSeconds(0.2, 0.02);
    EXPECT_EQ(missile->seeking->target.get(), DummyTarget::Instance()->myTransform());
}

TEST_F(Projectiles, HeadingRules) {
    HeatSeekingMissile* missile = Missile({0, 0, 0});
    engine::GameObject* target = engine::GameObject::Create("Target");
    // This is 0.71 units away and 45 degrees off the heading, so a missile that still steered at
    // this range would show a clear sideways part.
    target->transform()->setPosition({0.5f, 0.5f, 0});
    missile->Shoot(target->transform(), {0, 1, 0}, 0, false);
    host.Step(1, 0.02);
    EXPECT_NEAR(missile->seeking->moveDirection.x, 0, 1e-5) << "within one unit the heading holds";
    // Now the target is more than a unit away and about 0.34 degrees off the heading, which brings
    // the snap into play.
    target->transform()->setPosition({0.03f, 5, 0});
    host.Step(1, 0.02);
    EXPECT_NEAR(Vector2::Angle(missile->seeking->moveDirection,
                               Vector2(target->transform()->position() - missile->myTransform()->position())),
                0, 0.05f)
        << "less than a degree off snaps onto the target";
}

TEST_F(Projectiles, SplashHurtsTheOthersNearby) {
    BaseEnemy* hit = SpawnEnemy({0, 2, 0});
    BaseEnemy* near = SpawnEnemy({1, 2, 0});
    BaseEnemy* far = SpawnEnemy({3, 2, 0});
    HeatSeekingMissile* missile = Missile({0, 2, 0});
    missile->Shoot(hit->myTransform(), {0, 1, 0}, 0, true);
    missile->SetDamage(50);
    host.Step(1, 0.02);
    // One direct hit gives one blast at (0, 2). The neighbour at 1 unit loses the full 50 and the
    // one at 3 units nothing, so the splash radius has to lie between them.
    missile->HitEnemy(hit);
    EXPECT_EQ(near->health.health, 1000 - 50);
    EXPECT_EQ(far->health.health, 1000);
    EXPECT_FALSE(missile->gameObject()->activeSelf());
}

TEST_F(Projectiles, LaserRunsItsTimeAndReachesTenUnits) {
    engine::GameObject* object = engine::Instantiate(*engine::Templates::Load("Prefabs/Bullets/LaserTest"));
    auto* laser = object->GetComponent<LaserBeam>();
    object->transform()->setPosition({0, -6, 0});
    BaseEnemy* near = SpawnEnemy({0, 2, 0});
    laser->ShootLaser(100, 1.25f, false, 0, nullptr, nullptr);
    // The enemy is 8 units up the beam, within its reach. Damage is dealt frame by frame, hence
    // the tolerance of 4 around 100.
    host.StepSeconds(1);
    EXPECT_TRUE(laser->shooting);
    EXPECT_NEAR(1000 - near->health.health, 100, 4) << "damage per second";
    // 1.3 s in all, just past the 1.25 s asked for.
    host.StepSeconds(0.3);
    EXPECT_FALSE(laser->shooting);
    EXPECT_FALSE(laser->lineRenderer->enabled());

    near->myTransform()->setPosition({0, 6, 0}); // 12 units along the beam
    const float health = near->health.health;
    laser->ShootLaser(-1, true, 1, nullptr, nullptr);
    host.StepSeconds(0.5);
    EXPECT_TRUE(laser->laserWarningRenderer->enabled()) << "a warning of 1 s";
    EXPECT_FALSE(laser->lineRenderer->enabled());
    // At 2.5 s the warning has been over for 1.5 s, longer than the whole first shot, so a beam
    // that reused the old 1.25 s would be off by now.
    host.StepSeconds(2);
    EXPECT_TRUE(laser->shooting) << "-1 runs until cancelled";
    EXPECT_EQ(near->health.health, health) << "beyond 10 units nothing is hit";
    laser->CancelLaser();
    EXPECT_FALSE(laser->shooting);
}

TEST_F(Projectiles, LaserOnTheShipBreaksTheShieldOnce) {
    FlyIn();
    engine::GameObject* object = engine::Instantiate(*engine::Templates::Load("Prefabs/Bullets/LaserTest"));
    auto* laser = object->GetComponent<LaserBeam>();
    // All bits set, so the mask takes in the ship's layer too.
    laser->collideMask = -1;
    object->transform()->setPosition(ship->myTransform()->position() - Vector3{0, 1, 0});
    ship->ShieldUp();
    laser->ShootLaser(100, 0.5f, false, 0, nullptr, nullptr);
    // The beam lasts 0.5 s, so it is still burning on the ship at this check, many frames after
    // the shield broke.
    host.StepSeconds(0.4);
    EXPECT_TRUE(ship->shieldHit);
    EXPECT_FALSE(ship->isDead) << "later frames on a broken shield are ignored";
}

TEST_F(Projectiles, ChainLightning) {
    ship->SetupShip("Ship01", 1, 0);
    LightningManager* chain = ship->lightningManager;
    chain->SetDamage(100);
    BaseEnemy* first = SpawnEnemy({0, 2, 0});
    BaseEnemy* second = SpawnEnemy({1.5f, 2, 0});
    // Centre to centre this one is 3.04 units from the first enemy, just past the 3-unit reach of
    // a jump, but 1.58 from the second. It gets hurt only if the chain goes on from the second.
    BaseEnemy* third = SpawnEnemy({3, 2.5f, 0});
    BaseEnemy* outside = SpawnEnemy({0.5f, Static::MaxY() + 0.2f, 0});
    host.Step();
    chain->ChainLightning(ship->myTransform(), first->myTransform(), 3, false);
    host.StepSeconds(0.1);
    EXPECT_EQ(first->health.health, 1000) << "a bolt strikes half-way through its strike time";
    host.StepSeconds(1);
    EXPECT_EQ(first->health.health, 900);
    EXPECT_EQ(second->health.health, 950) << "jumps deal half";
    EXPECT_EQ(third->health.health, 950);
    EXPECT_EQ(outside->health.health, 1000) << "never outside the vertical field";

    BaseEnemy* lonely = SpawnEnemy({-3, -2, 0});
    chain->ChainLightning(ship->myTransform(), lonely->myTransform(), 3, false);
    host.StepSeconds(1.2);
    EXPECT_EQ(lonely->health.health, 900) << "nothing within 3 units: a single bolt";
    // Still the 900 left by the first chain: the nearest other enemy is 5 units from the lonely
    // one, so no jump came back here.
    EXPECT_EQ(first->health.health, 900);
}

} // namespace
