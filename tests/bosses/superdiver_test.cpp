// SuperDiver: where its dives end, its first stage of volleys and missiles without dives, missiles
// recycled off screen, and the second stage's dive attacks through to a won level.
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/SuperDiver/HomingMissile.h"
#include "bosses/minibosses/SuperDiver/SuperDiverBehavior.h"
#include "enemies/elites/ToxicZone.h"
#include "match/GameController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vector3;

namespace {
// Missiles in flight and ring bombs down (parked ones are switched off).
int Missiles() {
    return static_cast<int>(engine::FindObjectsOfType<HomingMissile>().size());
}
int Bombs() {
    return static_cast<int>(engine::FindObjectsOfType<ToxicZone>().size());
}

Vector3 Ship() {
    return GameController::Instance()->ShipTransform()->position();
}
} // namespace

// A dive aims 15 units out from the screen centre, not from its start: from the top-left point it
// crosses the ship's height well to the right of the ship.
TEST(SuperDiver, DivesEndFifteenUnitsFromTheCentre) {
    struct Case {
        Vector3 from, ship, end;
    };
    const Case cases[] = {
        {{0, 10.55f, 0}, {0, -6, 0}, {0, -15, 0}},
        {{-6.24f, 9.55f, 0}, {0, -6, 0}, {5.59f, -13.92f, 0}},
        {{5.95f, 9.23f, 0}, {2, -6, 0}, {-3.77f, -14.52f, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 end = SuperDiverBehavior::DiveEnd(c.from, c.ship);
        EXPECT_NEAR(end.x, c.end.x, 0.01f) << c.from.x;
        EXPECT_NEAR(end.y, c.end.y, 0.01f) << c.from.x;
        EXPECT_EQ(end.z, 0);
    }
}

// Stage 1: the first volley and missile pair come a second in; volleys and missiles go on, but no
// dive starts however long it patrols; a missile that leaves the screen while still chasing the ship
// is back in the pool at once.
TEST(SuperDiver, FirstStageFiresWithoutDiving) {
    engine::testing::TestHost host{71};
    testsupport::BossFight fight(host, "SuperDiver");
    ASSERT_TRUE(fight.Start());
    auto* diver = dynamic_cast<SuperDiverBehavior*>(fight.miniBoss());
    ASSERT_NE(diver, nullptr);
    fight.HoldFire(true);
    host.StepSeconds(0.9);
    EXPECT_FALSE(diver->lockBulletShooting);
    EXPECT_EQ(Missiles(), 0);
    ASSERT_TRUE(host.StepUntil([&] { return diver->lockBulletShooting; }, 0.2));
    EXPECT_EQ(Missiles(), 2) << "the pair leaves with the first volley";
    EXPECT_GT(fight.ColourAtBody("superdiver.png", 0xec, 0x40, 0x7a), 200) << "the pink body";

    ASSERT_GT(Missiles(), 0);
    HomingMissile* missile = engine::FindObjectsOfType<HomingMissile>().front();
    EXPECT_FALSE(missile->nonTarget) << "it homes on the ship";
    missile->transform()->setPosition({0, 30, 0});
    host.Step();
    host.Step();
    EXPECT_FALSE(missile->gameObject()->activeInHierarchy()) << "off screen, back in the pool";

    bool dived = false;
    for (int i = 0; i < 60 * 30; ++i) {
        host.Step();
        dived = dived || diver->diveAttacking;
    }
    EXPECT_FALSE(dived);
    EXPECT_TRUE(diver->canAttackDive) << "ready, but the first stage never dives";
    EXPECT_FALSE(diver->inPhase2);
}

// Stage 2 begins at 60 %: the running volley stops after its shot, and the dive attack follows:
// four dives, the first re-entry at the top centre, ring bombs on the way and no missiles while it
// dives, then back to where the fight began. Then death and a won level with its gold.
TEST(SuperDiver, SecondStageDivesAtTheShip) {
    engine::testing::TestHost host{72};
    testsupport::BossFight fight(host, "SuperDiver");
    ASSERT_TRUE(fight.Start());
    auto* diver = dynamic_cast<SuperDiverBehavior*>(fight.miniBoss());
    ASSERT_NE(diver, nullptr);
    fight.HoldFire(true);
    ASSERT_TRUE(host.StepUntil([&] { return diver->lockBulletShooting && diver->numberShooting <= 4; }, 30));
    MiniBossHitBox* main = diver->HitBox("HitBox");
    main->TakeDamage(main->health.CurrentHealth() - 0.6f * diver->baseEnemy->health.MaxHealth());
    ASSERT_TRUE(host.StepUntil([&] { return diver->inPhase2; }, 2.1)) << "exactly 60 % switches";
    EXPECT_EQ(diver->numberShooting, 0);
    EXPECT_TRUE(host.StepUntil([&] { return !diver->lockBulletShooting; }, diver->mGunCoolDown + 0.05))
        << "the volley ends after its current shot";

    ASSERT_TRUE(host.StepUntil([&] { return diver->diveAttacking; }, 2.1));
    const Vector3 base = diver->basePos;
    int missiles = Missiles();
    bool missileInDive = false, bombs = false;
    auto watch = [&] {
        const int now = Missiles();
        missileInDive = missileInDive || (diver->diveAttacking && now > missiles);
        missiles = now;
        bombs = bombs || Bombs() > 0;
        return false;
    };
    ASSERT_TRUE(host.StepUntil([&] { return watch() || diver->curDive == 2; }, 5));
    EXPECT_EQ(diver->posToDive, (Vector3{0, 10.55f, 0})) << "the first re-entry";
    const Vector3 aim = SuperDiverBehavior::DiveEnd(diver->posToDive, Ship());
    EXPECT_NEAR(diver->targetDive.x, aim.x, 0.05f);
    EXPECT_NEAR(diver->targetDive.y, aim.y, 0.05f);
    ASSERT_TRUE(host.StepUntil([&] { return watch() || !diver->diveAttacking; }, 15));
    EXPECT_EQ(diver->curDive, SuperDiverBehavior::kDives);
    EXPECT_TRUE(bombs) << "ring bombs drop during the dives";
    EXPECT_FALSE(missileInDive) << "no missile leaves during a dive";
    // Back where the fight began, a frame into its next patrol lap.
    EXPECT_NEAR(fight.body()->transform()->position().x, base.x, 0.05f);
    EXPECT_NEAR(fight.body()->transform()->position().y, base.y, 0.05f);
    EXPECT_EQ(fight.body()->transform()->rotationZ(), 0);
    EXPECT_EQ(diver->listChargePointToDive.size(), 1u) << "each attack leaves one point behind";
    EXPECT_FALSE(diver->canAttackDive) << "resting 10 s";

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    testsupport::ExpectWonAndPaid(fight);
}
