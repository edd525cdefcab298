// Overlord: its bomb's flight, burst and sounds, the fan's angle, and the full fight: the flight, the
// turn-taking attacks, the fan and the head ring from pooled bombs, three phases to a won level.
#include "bosses/Overlord/OverlordBehaviour.h"
#include "bosses/Overlord/OverlordBullet.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"
#include "enemies/elites/ToxicZone.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/LevelScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::GameObject;

namespace {
OverlordBehaviour* Overlord(testsupport::BossFight& fight) {
    return dynamic_cast<OverlordBehaviour*>(fight.boss());
}

std::vector<OverlordBullet*> LiveBombs() {
    std::vector<OverlordBullet*> bombs;
    for (GameObject* object : GameObject::All())
        if (object && object->activeInHierarchy())
            if (auto* bomb = object->GetComponent<OverlordBullet>())
                bombs.push_back(bomb);
    return bombs;
}

int AllOf(const char* kind) {
    int count = 0;
    for (GameObject* object : GameObject::All())
        count += object && object->name() == kind;
    return count;
}

ToxicZone* LiveRingAt(engine::Vector3 at) {
    for (GameObject* object : GameObject::All())
        if (object && object->activeInHierarchy() && object->name() == "OverlordBulletRing")
            if ((object->transform()->position() - at).magnitude() < 1e-3f)
                return object->GetComponent<ToxicZone>();
    return nullptr;
}

int BurstSounds() {
    int count = 0;
    for (const auto& play : engine::Audio::recorder()->plays())
        count += std::string(play.clip) == "boss_part_explode";
    return count;
}

struct BombFixture : ::testing::Test {
    engine::testing::TestHost host{81};
    BombFixture() { testsupport::OpenLevel(host, 1); }

    // A bomb armed at `at` along `dir` at `speed`, as one of a volley of `volley`.
    OverlordBullet* Bomb(engine::Vector3 at, engine::Vector3 dir, float speed, int volley = 1) {
        auto* bomb = Pooling::Instance()->SpawnBullet<OverlordBullet>("BossBullet/OverlordBullet");
        bomb->transform()->setPosition(at);
        bomb->speed = speed;
        bomb->SetMoveBullet(dir, volley);
        return bomb;
    }
};
} // namespace

TEST_F(BombFixture, SlowsToItsFloorAndBurstsIntoARingAtTheEdgeOrOnTheShip) {
    // Away from the ship, with the edges moved out of reach: the speed profile alone.
    OverlordBullet* slow = Bomb({-2, 0, 0}, {0, 1, 0}, 10);
    host.Step();
    slow->xEdge = slow->yEdge = 1000;
    struct Sample {
        double at;
        float speed;
    };
    double t = 1.0 / 60;
    for (Sample s : {Sample{1, 7}, Sample{2.5, 2.5f}, Sample{8.0 / 3 + 0.05, 2}, Sample{4, 2}}) {
        host.StepSeconds(s.at - t);
        t = s.at;
        EXPECT_NEAR(slow->speed, s.speed, 0.1f) << "at " << s.at << " s";
    }
    OverlordBullet* fast = Bomb({-2, 1, 0}, {1, 0, 0}, 20);
    host.Step();
    fast->xEdge = fast->yEdge = 1000;
    host.Step();
    EXPECT_LE(fast->speed, OverlordBullet::MAX_SPEED) << "capped from its first step";
    EXPECT_GT(fast->speed, OverlordBullet::MAX_SPEED - 0.1f);

    // Started in the edge band, it bursts at its first physics step, where it is.
    const engine::Vector3 edge{Static::MaxX() - 0.1f, 1, 0};
    OverlordBullet* outside = Bomb(edge, {-1, 0, 0}, 10);
    host.Step(2);
    EXPECT_FALSE(outside->gameObject()->activeSelf());
    EXPECT_TRUE(outside->inPool) << "back in the store, not destroyed";
    ToxicZone* ring = LiveRingAt(edge);
    ASSERT_NE(ring, nullptr) << "its ring where it burst";
    EXPECT_TRUE(ring->circleCollider->enabled()) << "the ring hurts at once";
    host.StepSeconds(0.55);
    EXPECT_FALSE(ring->gameObject()->activeSelf()) << "for half a second";

    // Touching the ship bursts it where it is.
    OverlordBullet* hit = Bomb({2, -1, 0}, {0, -1, 0}, 3);
    host.Step();
    const engine::Vector3 at = hit->transform()->position();
    hit->HitEnemy(nullptr);
    EXPECT_FALSE(hit->gameObject()->activeSelf());
    EXPECT_NE(LiveRingAt(at), nullptr);
}

// A volley is heard at its first, middle (rounded down) and last burst; arming a bomb starts the count.
TEST_F(BombFixture, AVolleyIsHeardAtItsFirstMiddleAndLastBurst) {
    ASSERT_NE(engine::Audio::recorder(), nullptr);
    for (int volley : {7, 20, 1}) {
        SCOPED_TRACE(volley);
        std::vector<OverlordBullet*> bombs;
        for (int i = 0; i < volley; ++i)
            bombs.push_back(Bomb({-2, 1 + static_cast<float>(i) * 0.01f, 0}, {0, 1, 0}, 2, volley));
        std::vector<int> heardAt;
        for (int i = 0; i < volley; ++i) {
            const int before = BurstSounds();
            bombs[static_cast<size_t>(i)]->HitEnemy(nullptr);
            host.Step();
            if (BurstSounds() > before)
                heardAt.push_back(i + 1);
        }
        const std::vector<int> expected = volley == 7    ? std::vector<int>{1, 3, 7}
                                          : volley == 20 ? std::vector<int>{1, 10, 20}
                                                         : std::vector<int>{1};
        EXPECT_EQ(heardAt, expected);
    }
}

TEST(OverlordFan, TheBombTurnsItsUpAxisFromTheLaunchPointToTheAimPoint) {
    engine::testing::TestHost host{82};
    GameObject* from = GameObject::Create("From");
    GameObject* to = GameObject::Create("To");
    struct Case {
        engine::Vector3 aim;
        float z;
    };
    for (Case c : {Case{{0, 1, 0}, 0}, Case{{1, 0, 0}, -90}, Case{{0, -1, 0}, -180}, Case{{-1, 0, 0}, -270},
                   Case{{1, 1, 0}, -45}}) {
        to->transform()->setPosition(c.aim);
        EXPECT_NEAR(OverlordBehaviour::GetZangleFromTwoPosition(from->transform(), to->transform()), c.z,
                    1e-3f);
    }
    EXPECT_EQ(OverlordBehaviour::GetZangleFromTwoPosition(nullptr, to->transform()), 0);
}

// The whole fight: it flies its figure-eight, its side volleys, fan and head ring never overlap, the
// fan and the ring come from pooled bombs (a long fight builds no more), and three phases end in a
// won level.
TEST(OverlordFight, FliesTakesTurnsThrowsItsBombsAndIsWon) {
    engine::testing::TestHost host{83};
    testsupport::BossFight fight(host, "Overlord");
    ASSERT_TRUE(fight.Start());
    OverlordBehaviour* overlord = Overlord(fight);
    ASSERT_NE(overlord, nullptr);
    EXPECT_EQ(overlord->gunHead->childCount(), OverlordBehaviour::SUM_BULLET_ON_HEAD);
    // The scaling row reaches the middle gun's count (cut to a whole number) and the bombs' speeds.
    EXPECT_GE(overlord->attack1BulletAmount, 8);
    EXPECT_LE(overlord->attack3BulletSpeed, 7);
    fight.HoldFire(true);
    engine::Transform* body = fight.body()->transform();

    // Phase 1: after 3 s the flight starts; the middle gun fires at once.
    host.StepSeconds(3.2);
    EXPECT_TRUE(overlord->isMoveFlightPath);
    EXPECT_EQ(overlord->attackGunMiddle->bulletNum, static_cast<int>(overlord->attack1BulletAmount));
    float minX = 0, maxX = 0;
    for (int i = 0; i < 60 * 7; ++i) {
        host.Step();
        minX = std::min(minX, body->position().x);
        maxX = std::max(maxX, body->position().x);
    }
    EXPECT_GT(maxX, 1.5f) << "the figure-eight reaches both sides";
    EXPECT_LT(minX, -1.5f);
    EXPECT_GT(fight.ColourAtBody("overlord.png", 0xc2, 0x18, 0x5b, 1.6f), 300) << "the magenta body";

    // Phase 2: the fan and one head ring, never two of the three turn-taking attacks at once.
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(3000) == 0 && fight.phaseIndex() == 1; }, 10));
    bool overlap = false;
    size_t mostBombs = 0;
    int rings = 0;
    bool wasRing = false;
    for (int i = 0; i < 60 * 30; ++i) {
        host.Step();
        overlap =
            overlap || overlord->attack2IsActive + overlord->attack3IsActive + overlord->attack4IsActive > 1;
        mostBombs = std::max(mostBombs, LiveBombs().size());
        rings += overlord->attack4IsActive && !wasRing;
        wasRing = overlord->attack4IsActive;
    }
    EXPECT_FALSE(overlap);
    EXPECT_GE(mostBombs, static_cast<size_t>(OverlordBehaviour::SUM_BULLET_ON_HEAD)) << "a head ring flew";
    EXPECT_EQ(rings, 1) << "one head ring in phase 2";
    const int built = AllOf("BossBullet/OverlordBullet");
    EXPECT_LE(built, OverlordBehaviour::SUM_BULLET_ON_HEAD + 2 * 5) << "bursts go back to the pool";

    // Phase 3: the head ring comes back on its cool-down; still no new bombs built.
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(3000) == 0 && fight.phaseIndex() == 2; }, 10));
    rings = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        host.Step();
        rings += overlord->attack4IsActive && !wasRing;
        wasRing = overlord->attack4IsActive;
    }
    EXPECT_GE(rings, 2);
    EXPECT_LE(AllOf("BossBullet/OverlordBullet"), built + OverlordBehaviour::SUM_BULLET_ON_HEAD);

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(3000), (std::vector<int>{2}));
    EXPECT_FALSE(overlord->isMoveFlightPath) << "the death stops the flight";
    testsupport::ExpectWonAndPaid(fight);
}
