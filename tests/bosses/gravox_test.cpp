// Gravox: where its boxes land and how a landing point steps back from the zones already there, the
// turret's aim, a box's flight and zone (an arc with no point still leaves its zone where the box was
// aimed), its scaling row, and the full fight: twin guns, boxes that outlive the phase that threw
// them, the second clip set, three phases to a won level.
#include "bosses/Gravox/GravoxBehavior.h"
#include "bosses/Gravox/ToxicBoxBullet.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/BossScalingKeys.h"
#include "data/content/ContentCheck.h"
#include "enemies/elites/ToxicZone.h"
#include "match/GameController.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/ContentError.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/LevelScene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
GravoxBehavior* Gravox(testsupport::BossFight& fight) {
    return dynamic_cast<GravoxBehavior*>(fight.boss());
}

engine::Transform* Ship() {
    return GameController::Instance()->ShipTransform();
}

std::vector<ToxicBoxBullet*> BoxesInFlight() {
    std::vector<ToxicBoxBullet*> boxes;
    for (ToxicBoxBullet* box : engine::FindObjectsOfType<ToxicBoxBullet>())
        if (!box->isDone)
            boxes.push_back(box);
    return boxes;
}

std::vector<ToxicZone*> LiveZones() {
    std::vector<ToxicZone*> zones;
    for (ToxicZone* zone : engine::FindObjectsOfType<ToxicZone>())
        if (zone->gameObject()->name() == ToxicBoxBullet::kZone && zone->circleCollider->enabled())
            zones.push_back(zone);
    return zones;
}

ToxicZone* Zone(Vector3 at) {
    auto* zone =
        Pooling::Instance()->SpawnObject(ToxicBoxBullet::kZone, "Bullets/")->GetComponent<ToxicZone>();
    zone->SpawnAlertZone();
    zone->transform()->setPosition(at);
    return zone;
}

int Plays(const char* clip) {
    int count = 0;
    for (const auto& play : engine::Audio::recorder()->plays())
        count += std::string(play.clip) == clip;
    return count;
}

struct GravoxKillReports {
    int count = 0;
    GravoxKillReports() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_BOSS_KILLED,
            EventDispatcher::Callback(this, "kill", [this](const std::any&) { ++count; }));
    }
};

struct GravoxScene : ::testing::Test {
    engine::testing::TestHost host{88};
    GravoxScene() { testsupport::OpenLevel(host, 1); }
};
} // namespace

// Zones far from anything the level itself drops: each one near the landing point at its turn pulls
// the point 1.5 units back toward the cannon, and a zone near only the first point does not pull again.
TEST_F(GravoxScene, ALandingPointStepsBackFromEachZoneNearItAtItsTurn) {
    const Vector3 cannon{20, 30, 0};
    const Vector3 target{20, 24, 0}; // 6 units below the cannon
    struct Case {
        const char* what;
        std::vector<Vector3> zones;
        float expectedY;
    };
    const Case cases[] = {
        {"no zone near", {{20, 20.5f, 0}}, 24},
        {"one zone near", {{21, 24, 0}}, 25.5f},
        {"the second near the moved point", {{20, 23, 0}, {20, 26, 0}}, 27},
        {"the second near the first point only", {{20, 24.5f, 0}, {20, 22.2f, 0}}, 25.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ToxicZone*> zones;
        for (Vector3 at : c.zones)
            zones.push_back(Zone(at));
        const Vector3 moved = GravoxBehavior::AvoidToxicZones(target, cannon);
        EXPECT_NEAR(moved.x, 20, 1e-4f);
        EXPECT_NEAR(moved.y, c.expectedY, 1e-4f);
        EXPECT_EQ(moved.z, 0);
        for (ToxicZone* zone : zones)
            zone->Destroy();
    }
}

// The box lands its zone on the arc's end, flying a point a frame; the zone then drifts down at the
// floating speed, live, for two seconds. An arc with no point is a throw from almost on the spot:
// its zone goes where the box was aimed, not where the pooled zone was last used.
TEST_F(GravoxScene, ABoxLeavesItsZoneAtTheArcsEndOrAtItsAimWithoutAnArc) {
    auto throwBox = [](const std::vector<Vector3>& arc, Vector3 aim) {
        auto* box = Pooling::Instance()
                        ->SpawnObject(ToxicBoxBullet::kTemplate, "Bullets/BossBullet/")
                        ->GetComponent<ToxicBoxBullet>();
        box->Shoot(arc, aim, 1);
        return box;
    };
    const std::vector<Vector3> arc = {{1, 2, 0}, {1.5f, 1, 0}, {2, 0.5f, 0}};
    const int poison = Plays("boss_poison");
    ToxicBoxBullet* box = throwBox(arc, {2, 0.5f, 0});
    ASSERT_EQ(LiveZones().size(), 0u) << "a warning until the box lands";
    host.Step();
    EXPECT_FALSE(box->isDone);
    EXPECT_EQ(box->transform()->position(), arc[1]) << "one point a frame";
    ASSERT_TRUE(host.StepUntil([&] { return box->isDone; }, 0.5));
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "the box goes back to the pool";
    EXPECT_EQ(Plays("boss_poison"), poison + 1);
    ASSERT_EQ(LiveZones().size(), 1u);
    ToxicZone* zone = LiveZones()[0];
    EXPECT_NEAR(zone->transform()->position().x, 2, 1e-4f);
    EXPECT_NEAR(zone->transform()->position().y, 0.5f, 0.05f);
    host.StepSeconds(1);
    EXPECT_NEAR(zone->transform()->position().y, -0.5f, 0.05f) << "one unit a second";
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    host.StepSeconds(1.05);
    EXPECT_FALSE(zone->gameObject()->activeSelf()) << "two seconds live";

    // The pool hands that zone out again; it was last far from the aim.
    const Vector3 aim{-1.5f, 1, 0};
    ToxicBoxBullet* spot = throwBox({}, aim);
    host.Step();
    EXPECT_TRUE(spot->isDone);
    ASSERT_EQ(LiveZones().size(), 1u);
    EXPECT_NEAR(LiveZones()[0]->transform()->position().x, aim.x, 1e-3f);
    EXPECT_NEAR(LiveZones()[0]->transform()->position().y, aim.y, 0.05f);
}

// The boss's scaling row as the content check at load reads it: a row or key that is missing is a
// content error of the table naming the row and the key.
TEST_F(GravoxScene, ItsScalingRowIsCheckedAtLoad) {
    GameData& data = *GameData::Instance();
    EXPECT_NO_THROW(ContentCheck::CheckBossScaling(data, BossScalingKeys::Declared()));
    const ContentNode kept = *data.bossScalings;
    struct Spoil {
        const char* what;
        const char* named;
        void (*spoil)(ContentNode& row);
    };
    const Spoil spoils[] = {
        {"a key gone", "ccc_cooldownp3_max", [](ContentNode& row) { row.erase("ccc_cooldownp3_max"); }},
        {"the row renamed", "row \"Gravox\"", [](ContentNode& row) { row["boss_name"] = "Gravix"; }},
    };
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.what);
        *data.bossScalings = kept;
        for (auto& row : *data.bossScalings)
            if (row["boss_name"] == "Gravox")
                s.spoil(row);
        try {
            ContentCheck::CheckBossScaling(data, BossScalingKeys::Declared());
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("bossscaling.txt"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(s.named), std::string::npos) << e.what();
        }
    }
    *data.bossScalings = kept;
}

// Where a box lands, by the ship's place and the cannon's side, never above 2.5 units under the boss;
// and which way a turret turns to aim at an arc's control point.
TEST(GravoxAim, LandsAboveTheShipLeaningByWallOrCannonAndTurnsItsTurretThatWay) {
    engine::testing::TestHost host{89};
    testsupport::BossFight fight(host, "Gravox");
    ASSERT_TRUE(fight.Start());
    GravoxBehavior* gravox = Gravox(fight);
    ASSERT_NE(gravox, nullptr);
    ASSERT_EQ(gravox->phase1Cannons.size(), 2u);
    engine::Transform* left = gravox->phase1Cannons[0];
    engine::Transform* right = gravox->phase1Cannons[1];
    ASSERT_LT(left->position().x, 0);
    ASSERT_GT(right->position().x, 0);
    struct Case {
        const char* what;
        float shipX;
        engine::Transform* cannon;
        float minAngle, maxAngle;
    };
    const Case cases[] = {
        {"mid-screen, a left cannon: up and left", 0, left, 91, 120},
        {"mid-screen, a right cannon: up and right", 0, right, 70, 89},
        {"by the left wall, whichever cannon", -Static::MaxX() + 0.5f, left, 60, 90},
        {"by the right wall, whichever cannon", Static::MaxX() - 0.5f, right, 90, 130},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(c.what);
            const Vector3 ship{c.shipX, -3, 0};
            Ship()->setPosition(ship);
            const Vector2 off = gravox->GetToxicZoneTargetPosition(c.cannon) - Vector2(ship);
            const float angle = std::atan2(off.y, off.x) * 180 / 3.14159265f;
            EXPECT_GE(angle, c.minAngle - 0.5f);
            EXPECT_LE(angle, c.maxAngle + 0.5f);
            EXPECT_GE(off.magnitude(), 2 - 1e-3f);
            EXPECT_LE(off.magnitude(), 2.5f + 1e-3f);
        }
    const float ceiling = gravox->transform()->position().y - 2.5f;
    Ship()->setPosition({0, ceiling, 0});
    EXPECT_FLOAT_EQ(gravox->GetToxicZoneTargetPosition(left).y, ceiling) << "never nearer the boss";
    Ship()->setPosition({0, -Static::MaxY() - 2, 0});
    EXPECT_FLOAT_EQ(gravox->GetToxicZoneTargetPosition(left).y, -(Static::MaxY() - 1.5f)) << "nor the floor";

    EXPECT_NEAR(GravoxBehavior::TurretAngle({0, 0, 0}, {0, -0.5f, 0}, {1, -1, 0}), 45, 1e-3f);
    EXPECT_NEAR(GravoxBehavior::TurretAngle({0, 0, 0}, {0, -0.5f, 0}, {-1, -1, 0}), -45, 1e-3f);
    EXPECT_NEAR(GravoxBehavior::TurretAngle({0, 0, 0}, {0, -0.5f, 0}, {0, -3, 0}), 0, 1e-3f);
}

// The fight: scaled stats in their ranges and the twin guns' acceleration; the small twin guns and the
// boxes of the first phase, one box in the air at a time; a box in the air when its phase ends still
// lands and leaves a live zone; the second clip set from phase 2 on; three phases to a won level.
TEST(GravoxFight, ThrowsBoxesThatOutliveTheirPhaseFightsThreePhasesAndIsWon) {
    engine::testing::TestHost host{90};
    testsupport::BossFight fight(host, "Gravox");
    ASSERT_TRUE(fight.Start());
    GravoxBehavior* gravox = Gravox(fight);
    ASSERT_NE(gravox, nullptr);
    GravoxKillReports kills;
    for (float stat :
         {gravox->toxicCoolDownP1, gravox->toxicCoolDownP3, gravox->cccCoolDownP2, gravox->cccCoolDownP3}) {
        EXPECT_GE(stat, 1.8f);
        EXPECT_LE(stat, 4);
    }
    EXPECT_GE(gravox->attack1BulletAccel, 1);
    EXPECT_LE(gravox->attack1BulletAccel, 4);
    for (const auto& gun : gravox->attack1Guns)
        EXPECT_EQ(gun->accelerationSpeed, gravox->attack1BulletAccel);
    ASSERT_NE(gravox->animator->overrides(), nullptr);
    EXPECT_EQ(gravox->animator->overrides()->name, "GravoxAnimator");
    EXPECT_EQ(gravox->animator->ClipInSlot("Idle")->name, "GravoxCalmIdle");

    fight.HoldFire(true);
    bool smallGuns = false, bigGuns = false;
    size_t mostInFlight = 0;
    auto watch = [&] {
        // A one-line volley is over in its frame: its muzzle flash shows it.
        smallGuns = smallGuns || gravox->particleSystemAttack1[0]->isPlaying();
        bigGuns = bigGuns || gravox->particleSystemAttack1[2]->isPlaying();
        mostInFlight = std::max(mostInFlight, BoxesInFlight().size());
    };
    ASSERT_TRUE(host.StepUntil(
        [&] {
            watch();
            return !BoxesInFlight().empty();
        },
        15))
        << "a box thrown in the first phase";
    ASSERT_TRUE(host.StepUntil(
        [&] {
            watch();
            return !LiveZones().empty();
        },
        3));
    EXPECT_GT(fight.ColourAtBody("gravox.png", 0x82, 0x77, 0x17, 1.4f), 200) << "the olive body";

    // The next box: the phase ends while it is in the air.
    ASSERT_TRUE(host.StepUntil(
        [&] {
            watch();
            return !BoxesInFlight().empty();
        },
        15));
    ToxicBoxBullet* late = BoxesInFlight()[0];
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(50000) > 0 && fight.phaseIndex() == 1; }, 5));
    ASSERT_TRUE(host.StepUntil([&] { return late->isDone; }, 2)) << "the box flies on";
    EXPECT_FALSE(LiveZones().empty()) << "and its zone comes";
    EXPECT_TRUE(smallGuns);
    EXPECT_FALSE(bigGuns) << "the big guns wait for phase 2";
    EXPECT_EQ(mostInFlight, 1u) << "each box waits for the one before to land";

    ASSERT_TRUE(host.StepUntil(
        [&] {
            watch();
            return bigGuns;
        },
        10));
    EXPECT_EQ(gravox->animator->ClipInSlot("Idle")->name, "GravoxAngryIdle");
    EXPECT_EQ(gravox->animator->overrides()->name, "GravoxAnimator");
    EXPECT_EQ(fight.FightToDeath(50000), (std::vector<int>{1, 2}));
    EXPECT_EQ(kills.count, 1);
    testsupport::ExpectWonAndPaid(fight);
}
