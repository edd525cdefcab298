// Roach: the full fight with its phase openings and idle swaps to a won level, the egg's flight, the
// twin lasers' aim, the rocket that leaves the screen, and a fight without its scaling row.
#include "arena/LaserBeam.h"
#include "bosses/Roach/BulletRoachEgg.h"
#include "bosses/Roach/RoachBehavior.h"
#include "bosses/Roach/RoachRocket.h"
#include "bosses/framework/BossMovement.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/LevelScene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
RoachBehavior* Roach(testsupport::BossFight& fight) {
    return dynamic_cast<RoachBehavior*>(fight.boss());
}

int Active(const std::string& name) {
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        count += object && object->activeInHierarchy() && object->name() == name;
    return count;
}

std::string IdleClip(const RoachBehavior& roach) {
    const engine::AnimationClip* clip = roach.animator->ClipInSlot("Idle");
    return clip ? clip->name : "";
}

// Counts the boss-kill reports on the quest bus.
struct RoachKillReports {
    int count = 0;
    RoachKillReports() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_BOSS_KILLED,
            EventDispatcher::Callback(this, "kill", [this](const std::any&) { ++count; }));
    }
};

// Breaks the running phase and waits for the next one to have started.
void EndPhase(testsupport::BossFight& fight, int next) {
    ASSERT_TRUE(fight.host.StepUntil(
        [&] { return fight.HitCurrentPhase(2000) == 0 && fight.phaseIndex() == next; }, 30));
}
} // namespace

TEST(RoachEgg, TurnsFromStraightUpTowardsItsSide) {
    struct Case {
        bool toLeft;
        float angle;
        engine::Vector2 direction;
    };
    const Case cases[] = {
        {true, 30, {-0.5f, 0.8660f}},
        {false, 30, {0.5f, 0.8660f}},
        // The lowest draw leans the other way a little.
        {true, -20, {0.3420f, 0.9397f}},
        {false, -20, {-0.3420f, 0.9397f}},
        {true, 89, {-0.9998f, 0.0175f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.toLeft) + " " + std::to_string(c.angle));
        const engine::Vector2 d = RoachBehavior::EggDirection(c.toLeft, c.angle);
        EXPECT_NEAR(d.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-3f);
    }
}

// The whole fight: the entry's end and its margin before the first attack, each stun playing the new
// phase's opening and swapping in its idle, eggs from phase 2, rockets in phase 3, death and gold.
TEST(RoachFight, OpensEachPhaseWithItsOwnIdleAndIsWon) {
    engine::testing::TestHost host{41};
    testsupport::BossFight fight(host, "Roach");
    ASSERT_TRUE(fight.Start());
    RoachBehavior* roach = Roach(fight);
    ASSERT_NE(roach, nullptr);
    RoachKillReports kills;
    fight.HoldFire(true);
    // The scaling row's ranges reach the stats.
    for (float coolDown : roach->attack1CoolDowns) {
        EXPECT_GE(coolDown, 1.8f);
        EXPECT_LE(coolDown, 4);
    }
    EXPECT_GE(roach->twinlaserWarningTime, 0.6f);
    EXPECT_LE(roach->twinlaserWarningTime, 1.2f);
    EXPECT_GE(roach->rocketRotateSpeed, 90);
    EXPECT_EQ(roach->lasers[0]->gameObject()->activeSelf(), true) << "the lasers are on for the fight";

    // The first fan is charged the end clip plus half a second after the fight starts.
    double waited = 0;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            waited += 1.0 / 60;
            return roach->attack1Charge->activeSelf();
        },
        3));
    EXPECT_NEAR(waited, roach->startPhaseAnims[0].length + 0.5, 2.0 / 60);
    EXPECT_EQ(IdleClip(*roach), "RoachIdle1");
    EXPECT_GT(fight.ColourAtBody("roach.png", 0xa0, 0x52, 0x2d, 1.5f), 300) << "the brown body";

    EndPhase(fight, 1);
    EXPECT_EQ(roach->animator->currentState(), "Stunned");
    ASSERT_TRUE(host.StepUntil([&] { return roach->animator->currentState() == "Action2"; }, 3));
    EXPECT_EQ(IdleClip(*roach), "RoachIdle1") << "the new idle comes at the opening's end";
    ASSERT_TRUE(host.StepUntil([&] { return IdleClip(*roach) == "RoachIdle2"; }, 3));
    ASSERT_TRUE(host.StepUntil([&] { return Active("BossBullet/RoachEgg") > 0; }, 8)) << "the egg rain";
    EXPECT_EQ(Active("RoachRocket"), 0);

    EndPhase(fight, 2);
    ASSERT_TRUE(host.StepUntil([&] { return roach->animator->currentState() == "Stunned2"; }, 1));
    ASSERT_TRUE(host.StepUntil([&] { return IdleClip(*roach) == "RoachIdle3"; }, 5));
    ASSERT_TRUE(host.StepUntil([&] { return Active("RoachRocket") > 0; }, 6)) << "the rockets";

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{2}));
    EXPECT_FALSE(roach->lasers[0]->shooting) << "no beam outlives the last phase";
    EXPECT_EQ(kills.count, 1);
    testsupport::ExpectWonAndPaid(fight);
}

// An egg launched near the top rises off the screen and comes back to its launch height after
// 2 v / a, falls at no more than its top speed, and is gone only half a unit below the bottom edge.
TEST(RoachEgg, RisesFallsBackAndIsRemovedBelowTheScreen) {
    engine::testing::TestHost host{42};
    testsupport::BossFight fight(host, "Roach");
    ASSERT_TRUE(fight.Start());
    fight.HoldFire(true);
    auto* egg = Pooling::Instance()->SpawnBullet<BulletRoachEgg>("BossBullet/RoachEgg");
    ASSERT_NE(egg, nullptr);
    const engine::Vector3 launch{1, Static::MaxY() - 1, 0};
    egg->transform()->setPosition(launch);
    constexpr float kSpeed = 8.5f;
    const engine::Vector2 dir = RoachBehavior::EggDirection(false, 60);
    egg->Setup(dir, kSpeed, 10);
    const double rise = 2 * kSpeed / egg->acceleration;
    float top = launch.y;
    host.StepUntil(
        [&] {
            top = std::max(top, egg->transform()->position().y);
            return egg->falling;
        },
        rise + 1);
    EXPECT_GT(top, Static::MaxY() + 1) << "off the top";
    EXPECT_TRUE(egg->gameObject()->activeInHierarchy()) << "and still in play";
    EXPECT_NEAR(egg->transform()->position().y, launch.y, 0.2f) << "back at its launch height";
    EXPECT_NEAR(egg->transform()->position().x - launch.x, dir.x * rise, 0.1f)
        << "drifting by dir.x a second";

    float fastest = 0, lowestAlive = launch.y;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            if (!egg->gameObject()->activeInHierarchy())
                return true;
            fastest = std::max(fastest, -egg->direction.y);
            lowestAlive = egg->transform()->position().y;
            return false;
        },
        10));
    EXPECT_FLOAT_EQ(fastest, egg->maxSpeed);
    EXPECT_LT(lowestAlive, Static::MinY() - 0.3f) << "kept below the edge";
    EXPECT_GE(lowestAlive, Static::MinY() - 0.5f - 0.2f);
}

// A volley burns where the ship was when it began, however the boss swings and the ship moves; the
// beams are off again after the warning and a quarter second.
TEST(RoachLasers, AVolleyBurnsWhereTheShipWasWhenItBegan) {
    engine::testing::TestHost host{43};
    testsupport::BossFight fight(host, "Roach");
    ASSERT_TRUE(fight.Start());
    RoachBehavior* roach = Roach(fight);
    ASSERT_NE(roach, nullptr);
    fight.HoldFire(true);
    engine::Transform* ship = GameController::Instance()->ShipTransform();
    ASSERT_TRUE(host.StepUntil([&] { return roach->lasers[0]->shooting; }, 10));
    const engine::Vector3 mark = ship->position();
    const auto aimError = [&](const LaserBeam& laser) {
        const engine::Vector3 up = laser.transform()->up();
        const engine::Vector3 to = (mark - laser.transform()->position()).normalized();
        return std::acos(std::clamp(up.x * to.x + up.y * to.y, -1.f, 1.f)) * 57.2958f;
    };
    double burning = 0;
    float worst = 0;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            if (!roach->lasers[0]->shooting)
                return true;
            burning += 1.0 / 60;
            ship->setPosition({Static::MaxX() - 0.5f, Static::MinY() + 1, 0});
            worst = std::max({worst, aimError(*roach->lasers[0]), aimError(*roach->lasers[1])});
            return false;
        },
        3));
    EXPECT_LT(worst, 3) << "the ship at the right edge is not followed";
    EXPECT_NEAR(burning, roach->twinlaserWarningTime + 0.25, 3.0 / 60);
    EXPECT_FALSE(roach->lasers[1]->shooting);
}

// A rocket that leaves the screen goes back to the pool at once, its homing time not yet over.
TEST(RoachRocket, LeavingTheScreenEndsItAtOnce) {
    engine::testing::TestHost host{44};
    testsupport::BossFight fight(host, "Roach");
    ASSERT_TRUE(fight.Start());
    fight.HoldFire(true);
    engine::GameObject* object =
        Pooling::Instance()->SpawnObject("RoachRocket", {0, 2, 0}, true, "Bullets/BossBullet/");
    ASSERT_NE(object, nullptr);
    auto* rocket = object->GetComponent<RoachRocket>();
    rocket->Shoot(GameController::Instance()->ShipTransform(), {0, -1, 0}, 0, false);
    host.Step(3);
    ASSERT_TRUE(object->activeInHierarchy());
    object->transform()->setPosition({0, Static::MaxY() + 3, 0});
    host.Step(2);
    EXPECT_FALSE(object->activeInHierarchy());
    EXPECT_GT(rocket->timeLife, 2) << "still homing when it left";
}

// Without its scaling row the fight keeps the template's fan pauses rather than having none.
TEST(RoachFight, WithoutItsScalingRowTheFanKeepsTheTemplatesPauses) {
    engine::testing::TestHost host{45};
    testsupport::OpenLevel(host, 1);
    for (auto& row : *GameData::Instance()->bossScalings)
        if (row["boss_name"] == "Roach")
            row["boss_name"] = "RoachRenamed";
    testsupport::BossFight fight(host, "Roach");
    ASSERT_TRUE(fight.Start());
    RoachBehavior* roach = Roach(fight);
    ASSERT_NE(roach, nullptr);
    for (float coolDown : roach->attack1CoolDowns)
        EXPECT_EQ(coolDown, 3);
    fight.HoldFire(true);
    int fans = 0;
    bool charging = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        host.Step();
        const bool now = roach->attack1Charge->activeSelf();
        fans += now && !charging;
        charging = now;
    }
    EXPECT_EQ(fans, 3) << "a fan every 1 s charge + 3 s pause";
}
