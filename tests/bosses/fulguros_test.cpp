// Fulguros: where a shard's throw goes and when it lands, the light beam's hit test (its own boss
// spared, a strike of no time still testing once, the fade ending with the faster line), and the
// full fight with shards, lightning and the shards' return at the death.
#include "bosses/Fulguros/FulgurosBehavior.h"
#include "bosses/Fulguros/FulgurosShatter.h"
#include "bosses/Fulguros/LightBeam.h"
#include "bosses/framework/BossHitBox.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/shots/CircleShot.h"
#include "engine/shots/RandomAimingShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
FulgurosBehavior* Fulguros(testsupport::BossFight& fight) {
    return dynamic_cast<FulgurosBehavior*>(fight.boss());
}

// Counts the boss-kill reports on the quest bus.
struct FulgurosKillReports {
    int count = 0;
    FulgurosKillReports() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_BOSS_KILLED,
            EventDispatcher::Callback(this, "kill", [this](const std::any&) { ++count; }));
    }
};

void EndPhase(testsupport::BossFight& fight, int next) {
    ASSERT_TRUE(fight.host.StepUntil(
        [&] { return fight.HitCurrentPhase(2000) == 0 && fight.phaseIndex() == next; }, 30));
}

bool OnAnEdge(engine::Vector3 p) {
    return std::abs(std::abs(p.x) - Static::MaxX()) < 1e-3f || std::abs(p.y - Static::MinY()) < 1e-3f;
}
} // namespace

TEST(FulgurosShard, ThrowsAcrossOrDownAndLandsShortOfTheEnd) {
    engine::testing::TestHost host{51};
    testsupport::BossFight fight(host, "Fulguros");
    ASSERT_TRUE(fight.Start());
    FulgurosShatter& shard = *Fulguros(fight)->leftShard;
    shard.leftPositions = {{-1.5f, 1, 0}};
    shard.rightPositions = {{1.2f, 2, 0}};

    struct Drop {
        float r;
        bool inBottom;
        bool drops;
    };
    for (const Drop& d : {Drop{0.29f, false, true}, Drop{0.3f, false, false}, Drop{0, true, false}}) {
        shard.inBottom = d.inBottom;
        EXPECT_EQ(shard.DropsToBottom(d.r), d.drops) << d.r << " " << d.inBottom;
    }

    struct Throw {
        bool onTheLeft;
        bool toBottom;
        int jitter;
        engine::Vector3 end;
    };
    const Throw throws[] = {
        {true, false, -5, {Static::MaxX(), 1.5f, 1}},
        {true, true, 4, {1.6f, Static::MinY(), 1}},
        {false, false, 0, {Static::MinX(), 1, 1}},
        {false, true, -2, {-1.7f, Static::MinY(), 1}},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(std::to_string(t.onTheLeft) + " " + std::to_string(t.toBottom));
        shard.onTheLeft = t.onTheLeft;
        const engine::Vector3 end = shard.Destination(t.toBottom, t.jitter);
        EXPECT_NEAR(end.x, t.end.x, 1e-4f);
        EXPECT_NEAR(end.y, t.end.y, 1e-4f);
        EXPECT_EQ(end.z, 1);
    }

    // 0.6 units short of the end; a throw no longer than that lands at once instead of waiting a
    // negative or undefined time.
    struct Wait {
        float time, distance, wait;
    };
    for (const Wait& w : {Wait{2, 6, 1.8f}, Wait{1, 0.6f, 0}, Wait{0.1f, 0.3f, 0}, Wait{0, 0, 0}}) {
        const float wait = FulgurosShatter::ImpactWait(w.time, w.distance);
        EXPECT_NEAR(wait, w.wait, 1e-5f) << w.distance;
        EXPECT_GE(wait, 0);
        EXPECT_LE(wait, w.time);
    }
}

// The beam spares its own boss's hit boxes but hurts another enemy in its box, once per physics step
// and at least once for a strike of no time; the fade ends with the faster line, and the next strike
// starts from opaque white.
TEST(LightBeam, HitsOncePerStepSparesItsBossAndFadesWithTheFasterLine) {
    engine::testing::TestHost host{52};
    testsupport::BossFight fight(host, "Fulguros");
    ASSERT_TRUE(fight.Start());
    FulgurosBehavior* fulguros = Fulguros(fight);
    ASSERT_NE(fulguros, nullptr);
    fight.HoldFire(true);
    // The first phase's hit boxes take damage.
    ASSERT_TRUE(host.StepUntil([&] { return fight.HitCurrentPhase(0) > 0; }, 6));
    BaseEnemy* body = fight.body();

    engine::GameObject* target = engine::GameObject::Create("Target");
    engine::GameObject* worker = Pooling::Instance()->SpawnEnemy("Worker1", true);
    ASSERT_NE(worker, nullptr);
    auto* enemy = worker->GetComponent<BaseEnemy>();
    LightBeam& beam = *fulguros->lightBeamLeft;
    beam.damage = 1;
    const float step = engine::Time::fixedDeltaTime();
    struct Case {
        float strikeTime;
        int hits;
    };
    for (const Case& c : {Case{0, 1}, Case{step * 4.5f, 5}}) {
        SCOPED_TRACE(c.strikeTime);
        // From the body's wing through to a point below it, the worker half-way.
        const engine::Vector3 from = fulguros->HitBox("HitBoxWingLeft")->transform()->position();
        target->transform()->setPosition(from + engine::Vector3{0, -3, 0});
        worker->transform()->setPosition(from + engine::Vector3{0, -1.5f, 0});
        enemy->health.SetMaxHealth(1000);
        enemy->health.SetHealth(1000);
        const float bossHealth = body->health.CurrentHealth();
        beam.strikeTime = c.strikeTime;
        beam.Strike(fulguros->HitBox("HitBoxWingLeft")->transform(), target->transform(), false);
        ASSERT_TRUE(host.StepUntil([&] { return !beam.striking; }, 3));
        EXPECT_FLOAT_EQ(enemy->health.CurrentHealth(), 1000.f - static_cast<float>(c.hits));
        EXPECT_FLOAT_EQ(body->health.CurrentHealth(), bossHealth) << "its own boss is spared";
    }
    EXPECT_FLOAT_EQ(LightBeam::BoxAngle({1, 1}), -45);
    EXPECT_FLOAT_EQ(LightBeam::BoxAngle({-1, 0}), 90);

    // The beam fades faster than the lightning: the strike ends with the lightning half faded.
    beam.beam->setColor({1, 0, 0, 1});
    beam.beamFadeTime = 0.2f;
    beam.lightFadeTime = 0.5f;
    beam.strikeTime = 0;
    beam.Strike(fulguros->strikePoint.get(), target->transform(), false);
    float lightAlpha = 1;
    int frames = 0;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            if (beam.striking && beam.beam->startColor.a < 1) {
                lightAlpha = beam.lightning->startColor.a;
                ++frames;
            }
            return !beam.striking;
        },
        2));
    EXPECT_NEAR(frames / 60.0, 0.2, 2.0 / 60);
    EXPECT_NEAR(lightAlpha, 1 - 0.2f / 0.5f, 0.05f);
    EXPECT_FALSE(beam.beam->enabled());
    EXPECT_FALSE(beam.lightning->enabled());
    EXPECT_EQ(beam.beam->startColor.r, 1);
    EXPECT_EQ(beam.beam->startColor.g, 1) << "opaque white for the next strike";
    EXPECT_EQ(beam.beam->startColor.a, 1);
}

// The whole fight: phase 2 detaches the left shard and throws it to an edge, with lightning from the
// body to it that does not hurt the boss; phase 3 the right shard and the chain of three beams; at
// the death both shards go back onto the body and stay there, a throw under way or not.
TEST(FulgurosFight, ThrowsItsShardsStrikesLightningAndIsWon) {
    engine::testing::TestHost host{53};
    testsupport::BossFight fight(host, "Fulguros");
    ASSERT_TRUE(fight.Start());
    FulgurosBehavior* fulguros = Fulguros(fight);
    ASSERT_NE(fulguros, nullptr);
    FulgurosKillReports kills;
    fight.HoldFire(true);
    EXPECT_GE(fulguros->circleShotCoolDown, 1.8f);
    EXPECT_LE(fulguros->circleShotCoolDown, 4);
    EXPECT_GE(fulguros->randomAimingShot->randomSpeedMin, 2.5f);
    EXPECT_LE(fulguros->randomAimingShot->randomSpeedMax, 7.5f);
    EXPECT_GE(fulguros->circleShot1->accelerationSpeed, 1);
    engine::Transform* body = fight.body()->transform();
    FulgurosShatter& left = *fulguros->leftShard;
    FulgurosShatter& right = *fulguros->rightShard;
    ASSERT_TRUE(host.StepUntil([&] { return fulguros->attack1Charge->activeSelf(); }, 10));
    EXPECT_GT(fight.ColourAtBody("fulguros.png", 0xab, 0x47, 0xbc, 1.5f), 300) << "the purple body";

    EndPhase(fight, 1);
    ASSERT_TRUE(host.StepUntil([&] { return left.transform()->parent() == nullptr; }, 5)) << "detached";
    EXPECT_EQ(right.transform()->parent(), body);
    const float health = fight.body()->health.CurrentHealth();
    ASSERT_TRUE(host.StepUntil([&] { return fulguros->lightBeam->striking; }, 15)) << "the lightning";
    EXPECT_FALSE(fulguros->attack3ing);
    ASSERT_TRUE(host.StepUntil([&] { return !fulguros->attack4ing; }, 5));
    EXPECT_FALSE(fulguros->lightBeamLeft->striking) << "one beam with one shard";
    EXPECT_FLOAT_EQ(fight.body()->health.CurrentHealth(), health) << "its own lightning spares it";
    ASSERT_TRUE(host.StepUntil([&] { return left.changingPosition; }, 15)) << "a throw";
    EXPECT_FALSE(fulguros->attack4ing);
    ASSERT_TRUE(host.StepUntil([&] { return !left.changingPosition; }, 10));
    EXPECT_TRUE(OnAnEdge(left.transform()->position()))
        << left.transform()->position().x << ", " << left.transform()->position().y;

    EndPhase(fight, 2);
    ASSERT_TRUE(host.StepUntil([&] { return right.transform()->parent() == nullptr; }, 5));
    ASSERT_TRUE(host.StepUntil([&] { return fulguros->lightBeamRight->striking; }, 15)) << "the chain";
    // The last phase ends with a shard in flight.
    ASSERT_TRUE(host.StepUntil([&] { return left.changingPosition; }, 15));
    host.Step(40);
    ASSERT_TRUE(left.changingPosition);
    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{2}));
    ASSERT_TRUE(host.StepUntil([&] { return left.transform()->parent() == body; }, 6));
    host.Step(30);
    EXPECT_EQ(right.transform()->parent(), body);
    EXPECT_LT(left.transform()->localPosition().magnitude(), 1e-4f) << "the throw's move is over";
    EXPECT_EQ(kills.count, 1);
    testsupport::ExpectWonAndPaid(fight);
}
