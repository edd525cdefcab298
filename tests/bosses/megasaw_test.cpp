// MegaSaw: how a saw turns off the edges (a corner costs one bounce), a saw without bounces, the
// energy blast's charge and spiral, the spread guns' cycle, and the full fight to a won level.
#include "bosses/MegaSaw/BouncingSaw.h"
#include "bosses/MegaSaw/DiveMissile.h"
#include "bosses/MegaSaw/EnergyBlastBullet.h"
#include "bosses/MegaSaw/MegaSawBehavior.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
MegaSawBehavior* MegaSaw(testsupport::BossFight& fight) {
    return dynamic_cast<MegaSawBehavior*>(fight.boss());
}

template <typename T> T* Take(const char* name) {
    return Pooling::Instance()->SpawnBullet<T>(std::string("BossBullet/") + name);
}

template <typename T> int LiveCount() {
    int count = 0;
    for (T* shot : engine::FindObjectsOfType<T>())
        count += shot->gameObject()->activeInHierarchy();
    return count;
}

struct MegasawKillReports {
    int count = 0;
    MegasawKillReports() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_BOSS_KILLED,
            EventDispatcher::Callback(this, "kill", [this](const std::any&) { ++count; }));
    }
};

} // namespace

TEST(BouncingSawTurn, ReflectsOffTheEdgesAndNeverLeavesFlatterThanItsLimit) {
    constexpr float xEdge = 2.5f, yEdge = 4.5f, maxX = 2.8f, maxY = 4.8f, limit = 20;
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        engine::Vector2 at, dir;
        bool crossed;
        engine::Vector2 out, effectAt;
    };
    const Case cases[] = {
        {"inside: no turn", {0, 0}, {s, s}, false, {s, s}, {0, 0}},
        {"off the right edge", {2.6f, 1}, {s, -s}, true, {-s, -s}, {maxX, 1}},
        {"off the left edge", {-2.6f, 1}, {-s, s}, true, {s, s}, {-maxX, 1}},
        {"off the top", {1, 4.6f}, {s, s}, true, {s, -s}, {1, maxY}},
        {"a corner turns both ways at once", {2.6f, -4.6f}, {s, -s}, true, {-s, s}, {maxX, -maxY}},
        // Straight down it would bounce straight back: it leaves at the limit from the vertical,
        // to the right.
        {"straight down off the bottom",
         {0.5f, -4.6f},
         {0, -1},
         true,
         {std::sin(limit * std::numbers::pi_v<float> / 180),
          std::cos(limit * std::numbers::pi_v<float> / 180)},
         {0.5f, -maxY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BouncingSaw::Turn turn = BouncingSaw::Reflect(c.at, c.dir, xEdge, yEdge, limit, maxX, maxY);
        EXPECT_EQ(turn.crossed, c.crossed);
        EXPECT_NEAR(turn.direction.x, c.out.x, 1e-4f);
        EXPECT_NEAR(turn.direction.y, c.out.y, 1e-4f);
        EXPECT_NEAR(turn.direction.magnitude(), 1, 1e-4f);
        EXPECT_NEAR(turn.effectAt.x, c.effectAt.x, 1e-4f);
        EXPECT_NEAR(turn.effectAt.y, c.effectAt.y, 1e-4f);
    }
}

// In play: a corner uses one bounce; with no bounce left the saw ends at the next edge.
TEST(BouncingSawFlight, ACornerCostsOneBounceAndTheLastEdgeEndsIt) {
    engine::testing::TestHost host{91};
    testsupport::BossFight fight(host, "MegaSaw");
    ASSERT_TRUE(fight.Start());
    fight.HoldFire(true);
    auto* saw = Take<BouncingSaw>("BouncingSaw");
    ASSERT_NE(saw, nullptr);
    saw->bounceCount = 1;
    const float edgeX = Static::MaxX() - saw->sawRadius, edgeY = Static::MaxY() - saw->sawRadius;
    // Heading exactly at the bottom-right corner from just inside it.
    saw->transform()->setPosition({edgeX - 0.3f, -edgeY + 0.3f, 0});
    saw->Setup(engine::Vector2{1, -1}.normalized(), 6, 10);
    ASSERT_TRUE(host.StepUntil([&] { return saw->bCount < 1; }, 1));
    EXPECT_FLOAT_EQ(saw->xEdge, edgeX);
    EXPECT_EQ(saw->bCount, 0) << "one bounce for both edges";
    EXPECT_LT(saw->direction.x, 0);
    EXPECT_GT(saw->direction.y, 0);
    EXPECT_TRUE(saw->gameObject()->activeInHierarchy());
    // Back up and to the left: the next edge it reaches ends it.
    ASSERT_TRUE(host.StepUntil([&] { return !saw->gameObject()->activeInHierarchy(); }, 5));
    const engine::Vector3 end = saw->transform()->position();
    EXPECT_TRUE(std::abs(end.x) > edgeX || std::abs(end.y) > edgeY) << "ended on an edge";
}

// An energy blast shows its charge from 1.2 s before its drift ends (from the start when the drift is
// shorter), then bursts into its spiral and goes; one that hits the ship goes without the spiral.
TEST(EnergyBlast, ChargesBeforeItsBurstAndHitsWithoutIt) {
    engine::testing::TestHost host{92};
    testsupport::BossFight fight(host, "MegaSaw");
    ASSERT_TRUE(fight.Start());
    fight.HoldFire(true);
    auto launch = [&](float drift) {
        auto* blast = Take<EnergyBlastBullet>("MegaSawBlastBullet");
        blast->randomTimes = {drift, drift};
        blast->transform()->setPosition({0, 1, 0});
        blast->Setup({0, -1}, 0.5f, 10);
        return blast;
    };
    EnergyBlastBullet* blast = launch(2);
    EXPECT_FLOAT_EQ(blast->floatTime, 2);
    double elapsed = 0;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            elapsed += 1.0 / 60;
            return blast->isCharge;
        },
        3));
    EXPECT_NEAR(elapsed, 0.8, 0.05);
    EXPECT_TRUE(blast->chargeEffect->isPlaying());
    EXPECT_NEAR(blast->transform()->position().y, 1 - 0.5f * 0.8f, 0.05f) << "drifting down";
    ASSERT_TRUE(host.StepUntil([&] { return blast->spiralShot->shooting(); }, 1.5));
    ASSERT_TRUE(host.StepUntil([&] { return !blast->gameObject()->activeInHierarchy(); }, 3));

    EnergyBlastBullet* brief = launch(1);
    host.Step();
    EXPECT_TRUE(brief->isCharge) << "a drift of 1.2 s or less charges from its first frame";
    brief->HitEnemy(nullptr);
    EXPECT_FALSE(brief->gameObject()->activeInHierarchy());
    EXPECT_FALSE(brief->spiralShot->shooting()) << "no spiral after a hit";
}

// The spread guns take turns gun 0, gun 1, both, gun 0 ...; the full fight runs the three phases with
// their own idle clips and scaled stats, launches saws and homing missiles, and is won.
TEST(MegaSawFight, CyclesItsGunsFightsThreePhasesAndIsWon) {
    engine::testing::TestHost host{93};
    testsupport::BossFight fight(host, "MegaSaw");
    ASSERT_TRUE(fight.Start());
    MegaSawBehavior* megaSaw = MegaSaw(fight);
    ASSERT_NE(megaSaw, nullptr);
    MegasawKillReports kills;
    for (float stat :
         {megaSaw->sawCoolDownP2, megaSaw->sawCoolDownP3, megaSaw->ebCoolDownP1, megaSaw->ebCoolDownP3}) {
        EXPECT_GE(stat, 1.8f);
        EXPECT_LE(stat, 4);
    }
    EXPECT_GE(megaSaw->sawSpeed, 3.5f);
    EXPECT_LE(megaSaw->sawSpeed, 7);
    fight.HoldFire(true);
    std::vector<std::string> volleys;
    bool was[2] = {false, false};
    bool blast = false;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            blast = blast || LiveCount<EnergyBlastBullet>() > 0;
            std::string volley;
            for (int i = 0; i < 2; ++i) {
                const bool now = megaSaw->randomShots[i]->shooting();
                if (now && !was[i])
                    volley += i == 0 ? "L" : "R";
                was[i] = now;
            }
            if (!volley.empty())
                volleys.push_back(volley);
            return volleys.size() >= 4;
        },
        30));
    EXPECT_EQ(volleys, (std::vector<std::string>{"L", "R", "LR", "L"}));
    EXPECT_TRUE(blast) << "energy blasts in the first phase";
    EXPECT_GT(fight.ColourAtBody("megasaw.png", 0xad, 0x14, 0x57, 1.4f), 200) << "the raspberry body";
    EXPECT_EQ(megaSaw->animator->ClipInSlot("Idle")->name, "MegaSawIdle1");

    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(50000) > 0 && fight.phaseIndex() == 1; }, 10));
    bool saw = false, homing = false;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            saw = saw || LiveCount<BouncingSaw>() > 0;
            for (DiveMissile* missile : engine::FindObjectsOfType<DiveMissile>())
                homing = homing || (missile->gameObject()->activeInHierarchy() && !missile->nonTarget);
            return saw && homing;
        },
        15));
    EXPECT_EQ(megaSaw->animator->ClipInSlot("Idle")->name, "MegaSawIdle2");
    EXPECT_EQ(fight.FightToDeath(50000), (std::vector<int>{1, 2}));
    EXPECT_EQ(megaSaw->animator->ClipInSlot("Idle")->name, "MegaSawIdle3");
    EXPECT_EQ(kills.count, 1);
    testsupport::ExpectWonAndPaid(fight);
}
