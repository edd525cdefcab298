/*
 * Checks the special weapons of six ships one by one: mount angles and damage factors, splash
 * radii, piercing, charge and beam times, and the way a clone bounces. Each test flies its ship in
 * with the guns held, so that the damage it measures comes from the weapon it launches itself.
 * Projectiles are taken from the pool, placed, set up and then either stepped through the world or
 * told directly what they hit. Bodies start at kHp and Lost gives what they have taken since.
 */
#include "ShipTypeScene.h"

#include "arena/LaserBeam.h"
#include "arena/Seeking.h"
#include "ships/craft/ShipController.h"
#include "ships/craft/ShipCorsair.h"
#include "ships/craft/ShipCorvus.h"
#include "ships/craft/ShipFizard.h"
#include "ships/craft/ShipProximo.h"
#include "ships/craft/ShipRedTail.h"
#include "ships/craft/ShipSpitfire.h"
#include "ships/weapons/CorsairRocket.h"
#include "ships/weapons/CorvusClone.h"
#include "ships/weapons/FizardMissile.h"
#include "ships/weapons/ProximoEnergySphere.h"
#include "ships/weapons/SpitFireGetsu.h"
#include "ships/weapons/SpitfireMissile.h"

#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"
#include "engine/render/LineRenderer.h"

#include <any>
#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

// Far above the damage dealt here, so no body dies and Lost can still read it after several hits.
constexpr float kHp = 1e4f;

class MoreShipWeapons : public ShipTypeScene {
protected:
    static float Lost(const BaseEnemy* body) { return kHp - body->health.health; }
};

TEST_F(MoreShipWeapons, SpitfireTiltsAndOuterShotsAtHalfDamage) {
    struct Case {
        int evolve;
        std::vector<float> tilts, factors;
    };
    const Case cases[] = {{0, {5, 0, 0, -5}, {0.5f, 1, 1, 0.5f}},
                          {2, {10, 5, 0, 0, -5, -10}, {0.5f, 0.5f, 1, 1, 0.5f, 0.5f}}};
    // The ship is flown in anew for each case, so its pointer has to be fetched again inside the
    // loop.
    for (const Case& c : cases) {
        FlyInShip("Ship02", c.evolve, true);
        auto* spitfire = dynamic_cast<ShipSpitfire*>(ship->CurrentShip());
        ASSERT_EQ(spitfire->mainGuns.size(), c.tilts.size());
        for (size_t i = 0; i < c.tilts.size(); ++i)
            EXPECT_FLOAT_EQ(spitfire->mainGuns[i]->localRotationZ(), c.tilts[i])
                << c.evolve << " mount " << i;
        EXPECT_EQ(spitfire->damageMultipliers, c.factors);
        EXPECT_EQ(spitfire->normalBullet.front(), "SpitfireBullet");
        // Half the mount count lands on the inner pair: index 2 of mounts 1 and 2 with four guns,
        // index 3 of mounts 2 and 3 with six.
        EXPECT_EQ(spitfire->normalBullet[c.tilts.size() / 2], "SpitfireInnerBullet");
    }
}

TEST_F(MoreShipWeapons, SpitfireMissileSplashesHalfWithinOneAndNothingOffScreen) {
    FlyInShip("Ship02", 0, true);
    BaseEnemy* hit = SpawnEnemy({0, 2, 0}, kHp);
    BaseEnemy* near = SpawnEnemy({0.8f, 2, 0}, kHp);
    BaseEnemy* far = SpawnEnemy({1.6f, 2, 0}, kHp);
    auto* missile = Pooling::Instance()->SpawnBullet<SpitfireMissile>("SpitfireMissile");
    missile->myTransform()->setPosition({0, 0, 0});
    missile->Setup({0, 1}, 10, 40);
    missile->SetAOE(1);
    ASSERT_TRUE(host.StepUntil([&] { return missile->inPool; }, 1));
    // 40 and not 60: the blast leaves out the enemy that took the contact. The neighbour 0.8 away
    // takes 20 and the one at 1.6 is outside the radius of 1.
    EXPECT_NEAR(Lost(hit), 40, 1e-3) << "the contact";
    EXPECT_NEAR(Lost(near), 20, 1e-3) << "half within 1";
    EXPECT_EQ(Lost(far), 0);
    // Reported hitting an enemy off screen: back to the pool without a blast.
    near->inScreen = false;
    auto* second = Pooling::Instance()->SpawnBullet<SpitfireMissile>("SpitfireMissile");
    second->myTransform()->setPosition({0.8f, 2, 0});
    // Zero speed keeps the missile on the spot where the hit is reported.
    second->Setup({0, 1}, 0, 40);
    second->SetAOE(1);
    second->HitEnemy(near);
    EXPECT_TRUE(second->inPool);
    // This enemy is 0.8 from the second missile, so a blast would have taken another 20 and
    // brought its loss to 60.
    EXPECT_NEAR(Lost(hit), 40, 1e-3);
}

TEST_F(MoreShipWeapons, SpitfireFlarePiercesAndStopsHittingOutOfSight) {
    FlyInShip("Ship02", 0, true);
    BaseEnemy* low = SpawnEnemy({3, 0, 0}, kHp);
    BaseEnemy* high = SpawnEnemy({3, 3, 0}, kHp);
    auto* flare = Pooling::Instance()->SpawnFlare<SpitFireGetsu>("SpitFireGetsu");
    flare->myTransform()->setPosition({3, -3, 0});
    // std::any keeps the exact type it is given, so a plain 12 would be stored as an int and an
    // any_cast to float would fail.
    const std::any pars[] = {12.f};
    flare->Setup(15, pars);
    ASSERT_TRUE(host.StepUntil([&] { return !flare->gameObject()->activeSelf(); }, 3)) << "back above y = 10";
    // Exactly one hit each: the lower body does not stop the flare, and staying in contact over
    // several frames does not hurt it again.
    EXPECT_NEAR(Lost(low), 15, 1e-3);
    EXPECT_NEAR(Lost(high), 15, 1e-3);
}

TEST_F(MoreShipWeapons, ProximoBlastRadiiAndTheEvolveThreeDoubleHit) {
    struct Case {
        int evolve;
        float range;
    };
    // Evolve 3 must stay last, because the rest of the test goes on with the ship this loop leaves
    // behind.
    for (const Case c : {Case{0, 2}, Case{1, 2.3f}, Case{3, 2.3f}}) {
        FlyInShip("Ship05", c.evolve, true);
        EXPECT_FLOAT_EQ(dynamic_cast<ShipProximo*>(ship->CurrentShip())->turretRange, c.range);
    }
    auto* proximo = dynamic_cast<ShipProximo*>(ship->CurrentShip());
    const Vector3 from = proximo->mainGuns[0]->position();
    // Bursting 5 units up with nothing to touch: one body at 2.2 from the burst, one inside both circles.
    BaseEnemy* ring = SpawnEnemy(from + Vector3{2.2f, 5, 0}, kHp);
    BaseEnemy* both = SpawnEnemy(ship->myTransform()->position() + Vector3{1.2f, 0, 0}, kHp);
    auto* sphere = Pooling::Instance()->SpawnFlare<ProximoEnergySphere>("ProximoEnergySphere");
    sphere->myTransform()->setPosition(from);
    // The order and exact types matter: the radius is a float, the evolve level an int, and the
    // ship is stored as ShipProximo*, which an any_cast to a base class pointer would not find.
    const std::any pars[] = {Vector2{0, 1}, 8.f, 2.3f, 3, proximo};
    sphere->Setup(30, pars);
    // The body beside the ship sits in the sphere's circle too once it bursts near it.
    sphere->maxY = from.y + 0.5f;
    ASSERT_TRUE(host.StepUntil([&] { return !sphere->moving; }, 2));
    // 30 from the sphere's circle and 30 from the ship's.
    EXPECT_NEAR(Lost(both), 60, 1e-3) << "inside the sphere's circle and the ship's";
    EXPECT_EQ(Lost(ring), 0) << "out of both circles";
    EXPECT_TRUE(sphere->linkLine->enabled());
    // The line linking ship and burst is a brief effect and has to switch itself off.
    host.StepSeconds(0.4);
    EXPECT_FALSE(sphere->linkLine->enabled());
}

TEST_F(MoreShipWeapons, FizardMissileGoesOnToTheSecondNearestAtEvolveThree) {
    FlyInShip("Ship04", 3, true);
    BaseEnemy* first = SpawnEnemy({0, 0, 0}, kHp);
    BaseEnemy* second = SpawnEnemy({1, 0.5f, 0}, kHp);
    // Present as the farther choice: 2.24 units from the missile against 1.12 for the second, so
    // picking the wrong neighbour would show.
    BaseEnemy* third = SpawnEnemy({-2, 1, 0}, kHp);
    auto* fizard = dynamic_cast<ShipFizard*>(ship->CurrentShip());
    // Read before the upgrade, to show that raising the gun level leaves this value alone.
    const float side = fizard->subMainGunDamage;
    fizard->GunUpgrade(3);
    EXPECT_FLOAT_EQ(fizard->subMainGunDamage, side) << "side guns keep their set-up damage";
    engine::GameObject* object = Pooling::Instance()->SpawnObject("FizardMissile", "Bullets/");
    auto* missile = object->GetComponent<FizardMissile>();
    missile->myTransform()->setPosition({0, 0, 0});
    missile->Setup({0, 1}, 9, 10);
    missile->Shoot(first->myTransform(), {0, 1, 0}, 0, false);
    missile->SetPiercing(2);
    // Called directly with no step in between, so the missile stays at the origin and the
    // distances hold. The hit uses up one of the two pierces.
    missile->HitEnemy(first);
    EXPECT_EQ(missile->seeking->target.get(), second->myTransform()) << "the nearest is the one just hit";
    EXPECT_EQ(missile->pierceCount, 1);
    missile->SetPiercing(0);
    missile->HitEnemy(second);
    EXPECT_FALSE(object->activeSelf()) << "no pierce left: back to the pool";
    (void)third;
}

TEST_F(MoreShipWeapons, RedTailChargesOneSecondThenBeamsForOneAndAQuarter) {
    FlyInShip("Ship03", 2, true);
    auto* redTail = dynamic_cast<ShipRedTail*>(ship->CurrentShip());
    ASSERT_EQ(redTail->lasers.size(), 2u);
    redTail->TurretGun();
    redTail->ShipStop(); // kept as built: a charge already running still fires
    // The checks fall at 0.9, 1.1, 2.2 and 2.5 s. With a charge of 1 s the beam runs from 1 to
    // 2.25 s, so each pair brackets one switch.
    host.StepSeconds(0.9);
    EXPECT_FALSE(redTail->lasers[0]->shooting);
    host.StepSeconds(0.2);
    EXPECT_TRUE(redTail->lasers[0]->shooting);
    host.StepSeconds(1.1);
    EXPECT_TRUE(redTail->lasers[1]->shooting);
    host.StepSeconds(0.3);
    EXPECT_FALSE(redTail->lasers[1]->shooting);
}

TEST_F(MoreShipWeapons, CorsairRippleAndFullSplashWithinHalf) {
    FlyInShip("Ship09", 2, true);
    auto* corsair = dynamic_cast<ShipCorsair*>(ship->CurrentShip());
    ASSERT_EQ(corsair->turretGuns.size(), 4u);
    // Rockets may already be in play after the fly-in, so the test counts the increase and not the
    // total.
    const int before = ActiveCount("CorsairRocket");
    corsair->TurretGun();
    host.Step(1, 0.02);
    EXPECT_EQ(ActiveCount("CorsairRocket") - before, 1);
    // Eight steps in all, 0.16 s, just past the gap between two launches.
    host.Step(7, 0.02); // 0.15 s later
    EXPECT_EQ(ActiveCount("CorsairRocket") - before, 2);
    BaseEnemy* hit = SpawnEnemy({2, 0, 0}, kHp);
    BaseEnemy* near = SpawnEnemy({2.4f, 0, 0}, kHp);
    BaseEnemy* far = SpawnEnemy({3.2f, 0, 0}, kHp); // its body more than 0.5 away
    auto* rocket = Pooling::Instance()->SpawnBullet<CorsairRocket>("CorsairRocket");
    rocket->myTransform()->setPosition({2, 0, 0});
    const std::any args[] = {20.f};
    rocket->Setup({0, 1}, 0, 30, args);
    // No step runs from here on, so the rockets in flight cannot add damage and the losses come
    // from this call alone. Unlike the Spitfire missile's blast, this one passes on the full 30.
    rocket->HitEnemy(hit);
    EXPECT_NEAR(Lost(near), 30, 1e-3) << "full damage within 0.5";
    EXPECT_EQ(Lost(far), 0);
    auto* miss = Pooling::Instance()->SpawnBullet<CorsairRocket>("CorsairRocket");
    miss->Setup({0, 1}, 0, 30, args);
    // A hit without an enemy must be accepted and still send the rocket back to the pool.
    miss->HitEnemy(nullptr);
    EXPECT_TRUE(miss->inPool);
}

TEST_F(MoreShipWeapons, CorvusCloneBounceRules) {
    FlyInShip("Ship07", 3, true);
    auto* corvus = dynamic_cast<ShipCorvus*>(ship->CurrentShip());
    auto* clone = Pooling::Instance()->SpawnFlare<CorvusClone>("CorvusClone");
    host.Step(1, 0.02);
    const std::any pars[] = {3, 0.f, Vector2{0, 0}, 0.01f, corvus};
    clone->Setup(10, pars);
    // Lets the clone get through its start; the bounce cases below need it moving.
    host.Step(2, 0.02);
    ASSERT_TRUE(clone->moving);
    struct Case {
        Vector2 at, heading, expected;
    };
    const float x = Static::MaxX(), y = Static::MaxY();
    // Mirroring (0.1, 0.995) at the side leaves 11.5 degrees between the old and new headings.
    // Half of that from 30 gives 24.3 degrees, whose tangent is about 0.45, so the expected
    // heading is (-0.1, 0.045) normalised, roughly (-0.91, 0.41). The clone thus leaves the wall
    // at a much flatter angle than a mirror would give.
    const float steep =
        std::tan(Static::DegreeToRadian(30 - Vector2::Angle({0.1f, 0.995f}, {-0.1f, 0.995f}) / 2));
    const Case cases[] = {
        {{x, 0}, Vector2{1, 1}.normalized(), Vector2{-1, 1}.normalized()}, // plain mirror at the side
        {{0, y}, Vector2{1, 1}.normalized(), Vector2{1, -1}.normalized()}, // and at the top
        {{x, 0}, Vector2{0.1f, 0.995f}, Vector2{-0.1f, 0.1f * steep}.normalized()}, // under 30 degrees apart
    };
    for (const Case& c : cases) {
        // Puts the last bounce far in the past. Update is called by hand and the clock stands
        // still between cases, so without this the later bounces would fall within 0.35 s and not
        // be counted.
        clone->lastBounceTime = -10;
        clone->myTransform()->setPosition(Vector3(c.at));
        clone->direction = Vector3(c.heading);
        const int count = clone->bounceCount;
        clone->Update();
        EXPECT_NEAR(clone->direction.x, c.expected.x, 1e-3);
        EXPECT_NEAR(clone->direction.y, c.expected.y, 1e-3);
        EXPECT_EQ(clone->bounceCount, count - 1);
    }
    // A bounce within 0.35 s of the last turns the clone but is not counted.
    const int count = clone->bounceCount;
    // lastBounceTime is deliberately not reset here: it still holds the bounce of the last case,
    // and no time has passed since. The clone sits at the left edge heading out, so it has to turn
    // back to the right.
    clone->myTransform()->setPosition({-x, 0, 0});
    clone->direction = {-1, 0, 0};
    clone->Update();
    EXPECT_EQ(clone->bounceCount, count);
    EXPECT_GT(clone->direction.x, 0);
}

} // namespace
