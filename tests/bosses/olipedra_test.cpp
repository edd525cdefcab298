// Olipedra: how long a dive waits after the guns, the dive at where the ship was and the flight back,
// the return to its starting place at each phase change, the side lasers after a dive cut short by a
// phase change, and the full fight to a won level.
#include "arena/LaserBeam.h"
#include "bosses/Olipedra/OlipedraBehaviour.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/Transform.h"
#include "engine/testing/TestHost.h"

#include "match/GameController.h"
#include "support/BossFight.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

namespace {
OlipedraBehaviour* Olipedra(testsupport::BossFight& fight) {
    return dynamic_cast<OlipedraBehaviour*>(fight.boss());
}

engine::Vector3 ShipAt() {
    return GameController::Instance()->ShipTransform()->position();
}

float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2{a.x - b.x, a.y - b.y}.magnitude();
}
} // namespace

TEST(OlipedraDive, WaitsASecondForEachGunThatFiredWithinTheLastSecond) {
    struct Case {
        int64_t sinceSpread, sinceStraight;
        float delay;
    };
    const Case cases[] = {{500, 500, 2}, {999, 5000, 1}, {5000, 999, 1}, {1000, 1000, 0}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sinceSpread << " / " << c.sinceStraight);
        EXPECT_EQ(OlipedraBehaviour::DiveDelay(c.sinceSpread, c.sinceStraight), c.delay);
    }
}

// The whole fight: a dive at where the ship was and back to the start, the return there at each
// phase change, the side lasers of the last phase, the death with its gold.
TEST(OlipedraFight, DivesReturnsToItsStartAndIsWon) {
    engine::testing::TestHost host{81};
    testsupport::BossFight fight(host, "Olipedra");
    ASSERT_TRUE(fight.Start());
    OlipedraBehaviour* olipedra = Olipedra(fight);
    ASSERT_NE(olipedra, nullptr);
    fight.HoldFire(true);
    engine::Transform* body = fight.body()->transform();
    const engine::Vector3 start = olipedra->posInit;
    EXPECT_LT(Distance2D(body->position(), start), 0.05f) << "where its fight began";

    // With the ship held still, the dive goes exactly where it is.
    fight.pilot->mode = ScriptedPilot::Mode::StandStill;
    ASSERT_TRUE(host.StepUntil([&] { return olipedra->isDiveActive; }, 20));
    const engine::Vector3 shipWhenPlanned = ShipAt();
    EXPECT_FALSE(olipedra->canShot) << "holding its fire";
    // Fire times run on the game clock, in milliseconds.
    EXPECT_LE(olipedra->attack1CurrentTime, OlipedraBehaviour::NowMs());
    EXPECT_GT(olipedra->attack1CurrentTime, OlipedraBehaviour::NowMs() - 10000);
    ASSERT_TRUE(host.StepUntil([&] { return !olipedra->isDiveActive; }, olipedra->diveTimeDive + 0.5));
    EXPECT_GT(fight.ColourAtBody("olipedra.png", 0xc2, 0x18, 0x5b, 1.5f), 300) << "the pink body";
    EXPECT_LT(Distance2D(body->position(), shipWhenPlanned), 0.05f) << "down at the ship";
    fight.pilot->mode = ScriptedPilot::Mode::Hunt;
    ASSERT_TRUE(host.StepUntil([&] { return Distance2D(body->position(), start) < 0.05f; },
                               olipedra->diveTimeDive + 0.5));
    ASSERT_TRUE(host.StepUntil([&] { return olipedra->canShot; }, 1)) << "firing again on its way back";

    // Each phase change brings it back to the start: the stun, then 2 s of flight.
    host.StepSeconds(1);
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(4000) > 0 && fight.phaseIndex() == 1; }, 5));
    host.StepSeconds(2.5 + 2.05);
    EXPECT_LT(Distance2D(body->position(), start), 0.1f);
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(20000) > 0 && fight.phaseIndex() == 2; }, 10));
    ASSERT_TRUE(host.StepUntil([&] { return olipedra->leftLazer->shooting; }, 10));
    EXPECT_TRUE(olipedra->rightLazer->shooting);
    EXPECT_TRUE(olipedra->isLazerActive);

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{2}));
    EXPECT_FALSE(olipedra->leftLazer->shooting || olipedra->rightLazer->shooting);
    testsupport::ExpectWonAndPaid(fight);
}

// A dive whose first leg a phase change cuts short never arrives: the last phase must still fire its
// lasers, which hold for no dive.
TEST(OlipedraFight, ADiveCutShortByAPhaseChangeKeepsNoLaserOrDiveAway) {
    engine::testing::TestHost host{82};
    testsupport::BossFight fight(host, "Olipedra");
    ASSERT_TRUE(fight.Start());
    OlipedraBehaviour* olipedra = Olipedra(fight);
    ASSERT_NE(olipedra, nullptr);
    fight.HoldFire(true);
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(4000) > 0 && fight.phaseIndex() == 1; }, 10));
    ASSERT_TRUE(host.StepUntil([&] { return olipedra->isDiveActive; }, 25));
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(20000) > 0 && fight.phaseIndex() == 2; }, 1));
    engine::Transform* body = fight.body()->transform();
    host.StepSeconds(2.5 + 2.05);
    EXPECT_LT(Distance2D(body->position(), olipedra->posInit), 0.1f) << "back at its start";
    EXPECT_FALSE(olipedra->isDiveActive) << "the dive that never arrived is over";
    EXPECT_TRUE(host.StepUntil([&] { return olipedra->leftLazer->shooting; }, 2)) << "the lasers come";
}
