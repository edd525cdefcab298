// Diptera: where a thrown hand stops, the full fight through its three phases to a won level, the
// first campaign level's fly-away after one phase, and a hand attack that a phase end cuts short.
#include "bosses/Diptera/DipteraBehavior.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"

#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
GameController& DipteraMatch() {
    return *GameController::Instance();
}

DipteraBehavior* Diptera(testsupport::BossFight& fight) {
    return dynamic_cast<DipteraBehavior*>(fight.boss());
}

// Counts the boss-kill reports on the quest bus.
struct DipteraKillReports {
    int count = 0;
    DipteraKillReports() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_BOSS_KILLED,
            EventDispatcher::Callback(this, "kill", [this](const std::any&) { ++count; }));
    }
};
} // namespace

TEST(DipteraThrow, EndsOnTheBottomBandOrOnTheSideBandOfTheTargetsSide) {
    constexpr float maxX = 3, maxY = 5;
    struct Case {
        const char* what;
        engine::Vector3 start, target, end;
    };
    const Case cases[] = {
        {"straight down", {1, 2, 0}, {1, -4, 0}, {1, -3.7f, 0}},
        {"slanted, inside the bands", {0, 2, 0}, {1, -1, 0}, {1.9f, -3.7f, 0}},
        // The line would cross the bottom band at x = 11: it stops at x = 2.6 at the crossing height.
        {"far right", {0, 2, 0}, {2, 1.5f, 0}, {2.6f, 1.35f, 0}},
        {"far left", {0, 2, 0}, {-2, 1.5f, 0}, {-2.6f, 1.35f, 0}},
        {"level with the hand", {0, 2, 0}, {-3, 2, 0}, {-2.6f, 2, 0}},
        {"on the hand: straight down", {0.5f, 2, 0}, {0.5f, 2, 0}, {0.5f, -3.7f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vector3 end = DipteraBehavior::ThrowEnd(c.start, c.target, maxX, maxY);
        EXPECT_NEAR(end.x, c.end.x, 1e-4f);
        EXPECT_NEAR(end.y, c.end.y, 1e-4f);
    }
}

// The whole fight: hands thrown and back at their mounts, the three phases, the death and the gold.
TEST(DipteraFight, ThrowsItsHandsFightsThreePhasesAndIsWon) {
    engine::testing::TestHost host{31};
    testsupport::BossFight fight(host, "Diptera");
    ASSERT_TRUE(fight.Start());
    DipteraBehavior* diptera = Diptera(fight);
    ASSERT_NE(diptera, nullptr);
    DipteraKillReports kills;
    // The scaling row reaches the guns: a whole bullet count and the lock-on's acceleration.
    EXPECT_GE(diptera->Gun("RandomAimingShot")->bulletNum, 8);
    EXPECT_LE(diptera->Gun("RandomAimingShot")->bulletNum, 18);
    EXPECT_GE(diptera->Gun("LinearLockOnShot")->accelerationSpeed, 1);
    EXPECT_LE(diptera->Gun("LinearLockOnShot")->accelerationSpeed, 4);
    EXPECT_GE(diptera->handSpeed, 3.5f);
    fight.HoldFire(true);
    engine::Transform* hand = diptera->hands[0];
    engine::Transform* mount = hand->parent();
    // The first hand leaves its mount, flies down towards the ship and comes back.
    ASSERT_TRUE(host.StepUntil([&] { return hand->parent() != mount; }, 10));
    EXPECT_TRUE(diptera->handShooting);
    ASSERT_TRUE(host.StepUntil([&] { return hand->position().y < Static::MinY() + 1.4f; }, 10));
    EXPECT_GT(fight.ColourAtBody("diptera.png", 0x9c, 0xcc, 0x65, 1.6f), 300) << "the green body";
    ASSERT_TRUE(host.StepUntil([&] { return hand->parent() == mount && !diptera->handShooting; }, 10));
    host.StepSeconds(2);
    EXPECT_LT(hand->localPosition().magnitude(), 1e-3f) << "back at rest on its mount";
    fight.HoldFire(false);

    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(diptera->handColliders[0]->enabled()) << "the hands take no part in the death";
    EXPECT_EQ(kills.count, 1);
    testsupport::ExpectWonAndPaid(fight);
}

// In the first campaign level the fight ends with its first phase: the boss is stunned, flies off the
// top at 4 units a second and is removed, dead but with no gold, no death and no kill report.
TEST(DipteraFight, InTheFirstLevelItLeavesAfterItsFirstPhase) {
    engine::testing::TestHost host{32};
    testsupport::BossFight fight(host, "Diptera");
    ASSERT_TRUE(fight.Start());
    DipteraBehavior* diptera = Diptera(fight);
    ASSERT_NE(diptera, nullptr);
    DipteraKillReports kills;
    DipteraMatch().currentLevelNumber = 1;
    const int goldBefore = DipteraMatch().collectedGold;
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(500) == 0 && fight.phaseIndex() == 1; }, 30));
    EXPECT_TRUE(diptera->Dead()) << "dead from the start of the stun";
    EXPECT_FALSE(DipteraMatch().waveTiming);
    BaseEnemy* body = fight.body();
    ASSERT_NE(body, nullptr);
    // Held through the stun and its rest, then straight up.
    const float stunY = body->transform()->position().y;
    host.StepSeconds(diptera->stunAnim.length + 0.4);
    EXPECT_NEAR(body->transform()->position().y, stunY, 0.3f);
    ASSERT_TRUE(host.StepUntil([&] { return body->transform()->position().y > stunY + 0.01f; }, 2));
    const float startX = body->transform()->position().x;
    const double rise = (Static::MaxY() + 4.5f - stunY) / 4;
    double elapsed = 0;
    engine::Vector3 last = body->transform()->position();
    ASSERT_TRUE(host.StepUntil(
        [&] {
            elapsed += 1.0 / 60;
            if (fight.body())
                last = fight.body()->transform()->position();
            return fight.body() == nullptr;
        },
        rise + 3));
    EXPECT_NEAR(elapsed, rise, 0.2) << "4 units a second";
    EXPECT_NEAR(last.y, Static::MaxY() + 4.5f, 0.05f) << "removed 4.5 above the top";
    EXPECT_NEAR(last.x, startX, 1e-3f) << "straight up";
    EXPECT_EQ(DipteraMatch().collectedGold, goldBefore);
    EXPECT_TRUE(DipteraMatch().items.empty()) << "no gold dropped";
    EXPECT_EQ(kills.count, 0);
}

// A phase that ends while a hand is out stops the attacks, but the hand still comes back to its mount
// and puts its fire out; the stun then holds the swing and frees it again.
TEST(DipteraFight, AHandOutWhenAPhaseEndsStillComesBack) {
    engine::testing::TestHost host{33};
    testsupport::BossFight fight(host, "Diptera");
    ASSERT_TRUE(fight.Start());
    DipteraBehavior* diptera = Diptera(fight);
    ASSERT_NE(diptera, nullptr);
    fight.HoldFire(true);
    engine::Transform* hand = diptera->hands[0];
    engine::Transform* mount = hand->parent();
    auto* fire = hand->Find("Boss_Fire_hand")->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(host.StepUntil([&] { return hand->parent() != mount; }, 10));
    EXPECT_TRUE(fire->isPlaying());
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(5000) > 0 && fight.phaseIndex() == 1; }, 5));
    EXPECT_NE(hand->parent(), mount) << "still out as the phase ends";
    EXPECT_FALSE(diptera->handColliders[0]->enabled()) << "the stun holds the hands";
    engine::Transform* body = fight.body()->transform();
    const float x = body->position().x;
    host.StepSeconds(0.5);
    EXPECT_NEAR(body->position().x, x, 1e-3f) << "no swing in the stun";
    ASSERT_TRUE(host.StepUntil([&] { return hand->parent() == mount && !fire->isPlaying(); }, 10));
    ASSERT_TRUE(host.StepUntil([&] { return diptera->handColliders[0]->enabled(); }, 5));
    host.StepSeconds(1);
    EXPECT_GT(std::abs(body->position().x - x), 0.05f) << "the swing goes on after the stun";
}
