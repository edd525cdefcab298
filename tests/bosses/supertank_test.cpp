// SuperTank: its aim, sweep and blast arithmetic, its shield, and a fight through both stages.
#include "arena/Bullet.h"
#include "arena/LaserBeam.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/SuperTank/SuperTank.h"
#include "bosses/minibosses/SuperTank/SuperTankBehavior.h"
#include "core/Pooling.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Vector3;

namespace {
int SupertankActiveNamed(const std::string& name) {
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        count += object && object->activeInHierarchy() && object->name() == name;
    return count;
}
} // namespace

TEST(SuperTank, AimSweepAndBlastArithmetic) {
    // Blasts of numBullet bombs make numBullet / 5 turns, halves going to the even neighbour.
    const std::pair<float, int> turns[] = {{5, 1}, {7.5f, 2}, {12.5f, 2}, {17.5f, 4}};
    for (auto [numBullet, expected] : turns)
        EXPECT_EQ(SuperTankBehavior::AoeTurns(numBullet), expected) << numBullet;

    // The sweep turns towards the side of the aim line the ship now lies on.
    struct Sweep {
        const char* what;
        Vector3 aimed, ship;
        int direction;
    };
    const Vector3 body{0, 5, 0};
    const Sweep sweeps[] = {
        {"aimed right, ship below the line", {3, -5, 0}, {0, -5, 0}, -1},
        {"aimed right, ship above the line", {3, -5, 0}, {4, -2, 0}, 1},
        {"aimed left, ship below the line", {-3, -5, 0}, {0, -5, 0}, 1},
        {"aimed left, ship above the line", {-3, -5, 0}, {-4, -2, 0}, -1},
        {"aimed straight down", {0, -5, 0}, {3, -5, 0}, 1},
    };
    for (const Sweep& s : sweeps)
        EXPECT_EQ(SuperTankBehavior::SweepDirection(body, s.aimed, s.ship), s.direction) << s.what;

    // The pivot's aim: the angle off straight down, positive towards a ship on the right.
    EXPECT_NEAR(SuperTankBehavior::AimAngle(body, {3, 2, 0}), 45, 1e-3f);
    EXPECT_NEAR(SuperTankBehavior::AimAngle(body, {-3, 2, 0}), -45, 1e-3f);
    EXPECT_NEAR(SuperTankBehavior::AimAngle(body, {0, -4, 0}), 0, 1e-3f);

    // One turn: four of the five ring points in some order, the ship's point second.
    const Vector3 ship{1, -4, 0};
    std::vector<Vector3> ring;
    for (int k = 0; k < 5; ++k)
        ring.push_back({ship.x + static_cast<float>(k), ship.y + 3, 0});
    std::vector<Vector3> order;
    SuperTankBehavior::AoeTargets(ring, {ship}, order);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[1], ship);
    std::vector<Vector3> taken = {order[0], order[2], order[3], order[4]};
    for (const Vector3& p : taken)
        EXPECT_NE(std::find(ring.begin(), ring.end(), p), ring.end());
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = i + 1; j < taken.size(); ++j)
            EXPECT_NE(taken[i], taken[j]) << "a ring point is bombed once";
}

// Stage 1: volleys and blasts from the first tick, one second in; the shield lets bullets burst
// harmlessly. Stage 2 at 60 % of the hit box: the laser cuts the volley short, aims, sweeps 46.2
// degrees (47 frames at 60 a second, 28 at 30) and cools down while volleys resume; never both at
// once. Then the death and a won level with the tank's gold.
TEST(SuperTank, FightsThroughBothStages) {
    engine::testing::TestHost host{28};
    testsupport::BossFight fight(host, "SuperTank");
    ASSERT_TRUE(fight.Start());
    auto* tank = dynamic_cast<SuperTankBehavior*>(fight.miniBoss());
    ASSERT_NE(tank, nullptr);
    fight.HoldFire(true);

    // The first tick, one second in, starts a volley and a blast together.
    ASSERT_TRUE(host.StepUntil([&] { return tank->lockBulletShooting; }, 1.2));
    EXPECT_FALSE(tank->canAttackAoe) << "the blast started on the same tick";
    ASSERT_EQ(tank->aoeTargets.size(), 5u);
    // The ship's point is the ring's centre, 3 units from each ring point.
    for (size_t i : {0u, 2u, 3u, 4u})
        EXPECT_NEAR((tank->aoeTargets[i] - tank->aoeTargets[1]).magnitude(), 3, 1e-3f) << i;
    const int bombs = SupertankActiveNamed("SuperShooterBulletRing");
    host.StepSeconds(1.3);
    EXPECT_GE(SupertankActiveNamed("SuperShooterBulletRing") - bombs, 4) << "the bombs drop 0.3 s apart";
    EXPECT_GT(fight.ColourAtBody("supertank.png", 0x9e, 0x9d, 0x24), 200) << "the olive tank";

    // The shield: a bullet bursts on the body without harm, and touching the body is harmless.
    auto* body = dynamic_cast<SuperTank*>(fight.body());
    ASSERT_NE(body, nullptr);
    const float health = body->health.CurrentHealth();
    auto shoot = [&] {
        auto* bullet = Pooling::Instance()->SpawnBullet<Bullet>("EnemyBullet");
        bullet->damage = 50;
        body->OnTriggerEnter2D(bullet->GetComponent<engine::Collider2D>());
        return bullet;
    };
    body->UseShield();
    EXPECT_TRUE(shoot()->inPool) << "the bullet's own hit ran";
    EXPECT_EQ(body->health.CurrentHealth(), health);
    ShipController* ship = GameController::Instance()->PlayerShip();
    auto* shipCollider = ship->GetComponentInChildren<engine::Collider2D>();
    ASSERT_NE(shipCollider, nullptr);
    ship->invulnerable = false;
    body->OnTriggerEnter2D(shipCollider);
    EXPECT_FALSE(ship->isDead);
    body->EndUseShield();
    shoot();
    EXPECT_EQ(body->health.CurrentHealth(), health - 50);

    // 60 % of the body's health on the hit box switches at the next look of the poll.
    MiniBossHitBox* main = tank->HitBox("HitBox");
    main->TakeDamage(main->health.CurrentHealth() - 0.6f * tank->baseEnemy->health.MaxHealth());
    ASSERT_TRUE(host.StepUntil([&] { return tank->attackPhase2Seeking; }, 2.1));
    EXPECT_EQ(tank->turnShootAoe, 2);
    EXPECT_FALSE(tank->lockBulletShooting) << "the laser ends the running volley";
    tank->laserRotationAccel = 1;

    host.Step();
    EXPECT_FALSE(tank->canAttackLazer);
    EXPECT_TRUE(tank->lazerIsShooting);

    // The beam comes after the 1 s aim and sweeps once its warning is over, for as many frames as it
    // takes to pass 45 degrees; the pivot then turns back.
    auto sweep = [&](double frameSeconds) {
        host.StepSeconds(0.5, frameSeconds);
        const float aimed = tank->spGun->localRotationZ();
        int frames = 0;
        float last = aimed;
        while (tank->lazerGun->shooting && frames < 200) {
            host.Step(1, frameSeconds);
            const float z = tank->spGun->localRotationZ();
            frames += z != last;
            last = z;
            EXPECT_FALSE(tank->lockBulletShooting) << "no volley while the laser is out";
        }
        EXPECT_NEAR(std::abs(last - aimed), 46.2f, 0.2f);
        return frames;
    };
    ASSERT_TRUE(host.StepUntil([&] { return tank->lazerGun->shooting; }, 1.2));
    EXPECT_EQ(sweep(1.0 / 60), 47);
    host.StepSeconds(0.6);
    EXPECT_NEAR(tank->spGun->localRotationZ(), 0, 1e-3f) << "the pivot turned back";
    EXPECT_FALSE(tank->lazerIsShooting);

    // The cool-down: volleys resume, never while the laser is out, until the laser comes again.
    bool volley = false;
    for (int i = 0; i < 60 * 12 && !tank->lazerGun->shooting; ++i) {
        host.Step();
        volley = volley || tank->lockBulletShooting;
        ASSERT_FALSE(tank->lockBulletShooting && tank->lazerIsShooting);
    }
    EXPECT_TRUE(volley);
    ASSERT_TRUE(tank->lazerGun->shooting) << "the laser again after its cool-down";
    // The sweep speeds up per frame, not per second: at 30 frames a second it takes 28 frames.
    EXPECT_EQ(sweep(1.0 / 30), 28);

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    EXPECT_FALSE(tank->lazerGun->shooting) << "the death cancels the laser";
    testsupport::ExpectWonAndPaid(fight);
}
