// Vision: the blade's three falls and its way home, the throw that goes on without its clip's event,
// a phase end that brings a falling blade back fast, the electric ball that only the depths remove,
// and the full fight to a won level.
#include "bosses/Vision/VisionAnimEvent.h"
#include "bosses/Vision/VisionBehavior.h"
#include "bosses/Vision/VisionBlade.h"
#include "bosses/Vision/VisionElectricBall.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/shots/BaseShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
GameController& Match() {
    return *GameController::Instance();
}

VisionBehavior* VisionOf(testsupport::BossFight& fight) {
    return dynamic_cast<VisionBehavior*>(fight.boss());
}

float ShipX() {
    return Match().ShipTransform()->position().x;
}
} // namespace

// One throw without the ship's guns: a scaled count of 5.9 fires 5 bullets a volley; the blade falls
// from the hand, wraps twice to above the ship, the third time to above its holder, and lands in the
// hand a second later; touching the ship does not use it up.
TEST(VisionFight, ItsBladeFallsThreeTimesAndFliesHome) {
    engine::testing::TestHost host{51};
    testsupport::BossFight fight(host, "Vision");
    ASSERT_TRUE(fight.Start());
    VisionBehavior* vision = VisionOf(fight);
    ASSERT_NE(vision, nullptr);
    fight.HoldFire(true);
    vision->attack1bulletNumber = 5.9f;
    ASSERT_TRUE(host.StepUntil([&] { return vision->attack1InAction; }, 5));
    EXPECT_EQ(vision->Gun("LRandomAimingShot")->bulletNum, 5);
    EXPECT_EQ(vision->Gun("RRandomAimingShot")->bulletNum, 5);
    VisionBlade* blade = vision->visionBlade.get();
    engine::Transform* b = blade->transform();
    ASSERT_TRUE(host.StepUntil([&] { return blade->throwing; }, 5));
    EXPECT_EQ(b->parent(), nullptr) << "out of the hand";
    blade->HitEnemy(nullptr);
    EXPECT_TRUE(blade->gameObject()->activeSelf()) << "the ship does not use it up";
    std::vector<float> wrapX, shipX;
    float lastY = b->position().y;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            const float y = b->position().y;
            if (y > lastY + 1) {
                wrapX.push_back(b->position().x);
                shipX.push_back(ShipX());
            }
            lastY = y;
            return !blade->throwing;
        },
        20));
    ASSERT_EQ(wrapX.size(), 3u) << "three falls";
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(wrapX[i], shipX[i], 0.2f) << "fall " << i + 2 << " comes down over the ship";
    EXPECT_NEAR(wrapX[2], blade->parent->position().x, 0.05f) << "the last over the holder";
    EXPECT_EQ(b->parent(), blade->parent);
    const double landing = engine::Time::time();
    ASSERT_TRUE(host.StepUntil([&] { return blade->bladeReady; }, 3));
    EXPECT_NEAR(engine::Time::time() - landing, VisionBlade::kReturnTime, 0.05);
    EXPECT_LT((b->localPosition() - blade->lastLocalPosition).magnitude(), 1e-3f);
    EXPECT_GT(fight.ColourAtBody("vision.png", 0xd8, 0x43, 0x15, 1.3f), 300) << "the orange body";
}

// The throwing clip may never raise its event: the blade is thrown once the clip has had its time,
// so the blade loop goes on.
TEST(VisionFight, AThrowWithoutItsEventStillLetsTheBladeGo) {
    engine::testing::TestHost host{52};
    testsupport::BossFight fight(host, "Vision");
    ASSERT_TRUE(fight.Start());
    VisionBehavior* vision = VisionOf(fight);
    ASSERT_NE(vision, nullptr);
    fight.HoldFire(true);
    fight.body()->GetComponentInChildren<VisionAnimEvent>()->visionBehavior = nullptr;
    VisionBlade* blade = vision->visionBlade.get();
    ASSERT_TRUE(host.StepUntil([&] { return !blade->bladeReady; }, 8));
    const double windUp = engine::Time::time();
    ASSERT_TRUE(host.StepUntil([&] { return blade->throwing; }, 3)) << "thrown after the time-out";
    EXPECT_NEAR(engine::Time::time() - windUp, AnimationEventWait::TimeoutFor(vision->animator, "Action2"),
                0.1);
    ASSERT_TRUE(host.StepUntil([&] { return blade->bladeReady; }, 15));
    ASSERT_TRUE(host.StepUntil([&] { return !blade->bladeReady; }, 8)) << "and the next throw comes";
}

// A phase that ends while the blade falls brings it back to the hand in a quarter second; the guns
// stop following the ship and keep their aim.
TEST(VisionFight, APhaseEndBringsAFallingBladeBackFast) {
    engine::testing::TestHost host{53};
    testsupport::BossFight fight(host, "Vision");
    ASSERT_TRUE(fight.Start());
    VisionBehavior* vision = VisionOf(fight);
    ASSERT_NE(vision, nullptr);
    fight.HoldFire(true);
    VisionBlade* blade = vision->visionBlade.get();
    ASSERT_TRUE(host.StepUntil([&] { return blade->throwing; }, 8));
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(50000) > 0 && fight.phaseIndex() == 1; }, 2));
    EXPECT_FALSE(blade->throwing);
    EXPECT_FALSE(vision->attack1InAction);
    EXPECT_EQ(blade->transform()->parent(), blade->parent);
    const float aim = vision->leftGun->rotationZ();
    const double end = engine::Time::time();
    ASSERT_TRUE(host.StepUntil([&] { return blade->bladeReady; }, 2));
    EXPECT_NEAR(engine::Time::time() - end, VisionBlade::kPhaseEndReturnTime, 0.05);
    host.StepSeconds(0.5);
    EXPECT_NEAR(vision->leftGun->rotationZ(), aim, 1e-3f) << "no tracking outside the gun loop";
}

// Phase 2 throws no blade but drops electric balls: the ship does not use a ball up, and it leaves
// play only below y = -15.
TEST(VisionFight, ItsElectricBallFallsPastTheShipToTheDepths) {
    engine::testing::TestHost host{54};
    testsupport::BossFight fight(host, "Vision");
    ASSERT_TRUE(fight.Start());
    VisionBehavior* vision = VisionOf(fight);
    ASSERT_NE(vision, nullptr);
    ASSERT_TRUE(fight.ReachPhase(1, 50000, 10));
    fight.HoldFire(true);
    VisionElectricBall* ball = nullptr;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            for (VisionElectricBall* b : engine::FindObjectsOfType<VisionElectricBall>())
                ball = b;
            return ball != nullptr;
        },
        10));
    EXPECT_FALSE(vision->visionBlade->throwing) << "no blade in phase 2";
    ball->HitEnemy(nullptr);
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    float lastY = ball->transform()->position().y;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            if (!ball->gameObject()->activeSelf())
                return true;
            lastY = ball->transform()->position().y;
            return false;
        },
        5));
    EXPECT_LT(lastY, Static::MinY()) << "well past the bottom edge";
    EXPECT_GE(lastY, VisionElectricBall::kBottom - 0.5f);
}

// The ship's own guns reach the hit boxes of every phase, each watched past its opening or its stun
// and its boxes' invulnerable second.
TEST(VisionFight, TheShipsGunsReachEveryPhase) {
    engine::testing::TestHost host{56};
    testsupport::BossFight fight(host, "Vision");
    ASSERT_TRUE(fight.Start());
    VisionBehavior* vision = VisionOf(fight);
    ASSERT_NE(vision, nullptr);
    testsupport::ExpectShipsGunsReachEveryPhase(fight, 4.5, vision->stunAnim.length + 2);
}

// The whole fight: three phases, the kill reported once, the level won with its gold.
TEST(VisionFight, FightsThreePhasesAndIsWon) {
    engine::testing::TestHost host{55};
    testsupport::BossFight fight(host, "Vision");
    ASSERT_TRUE(fight.Start());
    int kills = 0;
    QuestEventDispatcher::Instance()->RegisterListener(
        EventID::NOTI_BOSS_KILLED,
        EventDispatcher::Callback(&kills, "kill", [&kills](const std::any&) { ++kills; }));
    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(kills, 1);
    testsupport::ExpectWonAndPaid(fight);
}
