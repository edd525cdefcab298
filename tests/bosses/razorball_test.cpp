// RazorBall: its bounces off the screen edges, its start direction, and a fight through both stages.
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/RazorBall/RazorBallBehavior.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "match/GameController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using engine::Vector3;

namespace {
Vector3 AtDegrees(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(r), std::sin(r), 0};
}
float DegreesOf(Vector3 d) {
    return std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
}

// The ball the match has in play, once it moves.
RazorBallBehavior* BallInPlay() {
    for (const auto& enemy : GameController::Instance()->enemies)
        if (auto* ball = enemy ? enemy->GetComponent<RazorBallBehavior>() : nullptr; ball && ball->canMove)
            return ball;
    return nullptr;
}
float DrawnScale(RazorBallBehavior& ball) {
    return ball.transform()->Find("Model")->localScale().x;
}
} // namespace

// With the smallest bounce angle 30: a graze of the side edge leaves at (30 - a / 2) from the
// horizontal, a head-on top hit at 30 from the vertical, other hits reflect, a corner clamps both.
TEST(RazorBall, BouncesOffTheEdges) {
    struct Case {
        const char* what;
        Vector3 direction, position;
        float leavesAt; // degrees from +x
        Vector3 clamped;
    };
    const Case cases[] = {
        {"80 degrees at the right edge", AtDegrees(80), {4.1f, 0, 0}, 160, {4, 0, 0}},
        {"45 degrees at the right edge", AtDegrees(45), {4.1f, 0, 0}, 135, {4, 0, 0}},
        {"straight up at the top", {0, 1, 0}, {0, 7.2f, 0}, -60, {0, 7, 0}},
        {"through the top-right corner", AtDegrees(45), {4.2f, 7.1f, 0}, -135, {4, 7, 0}},
    };
    for (const Case& c : cases) {
        Vector3 p = c.position;
        const Vector3 d = RazorBallBehavior::Bounce(c.direction, p, 4, 7, 30);
        EXPECT_NEAR(DegreesOf(d), c.leavesAt, 0.01f) << c.what;
        EXPECT_NEAR(d.magnitude(), 1, 1e-4f) << c.what;
        EXPECT_NEAR(p.x, c.clamped.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, c.clamped.y, 1e-4f) << c.what;
    }
    // The start direction: towards the ship from the screen centre, and straight down when the ship
    // stands on the centre (there a direction of no length would leave the ball's position undefined).
    EXPECT_EQ(RazorBallBehavior::StartDirection({0, -5, 0}), (Vector3{0, -1, 0}));
    EXPECT_EQ(RazorBallBehavior::StartDirection({0, 0, 0}), (Vector3{0, -1, 0}));
    EXPECT_NEAR(RazorBallBehavior::StartDirection({3, 4, 0}).x, 0.6f, 1e-5f);
}

// Stage 1 bounces it about at radius 1; at half of its shell it stops for 3 s, grows to 1.44, turns
// 0.44 earlier at every edge and moves again; then it dies and the level is won with its gold.
TEST(RazorBall, FightsThroughBothStages) {
    engine::testing::TestHost host{41};
    testsupport::BossFight fight(host, "RazorBall");
    ASSERT_TRUE(fight.Start());
    auto* ball = dynamic_cast<RazorBallBehavior*>(fight.miniBoss());
    ASSERT_NE(ball, nullptr);
    fight.HoldFire(true);
    host.StepSeconds(2.5);
    EXPECT_TRUE(ball->canMove);
    EXPECT_FLOAT_EQ(ball->bossRadius, 1);
    const int drawnAtFirst = fight.ColourAtBody("razorball.png", 0xff, 0x70, 0x43, 1.6f);
    EXPECT_GT(drawnAtFirst, 200) << "the orange ball";
    // It stays inside the limits of its radius as it bounces.
    for (int i = 0; i < 60 * 6; ++i) {
        host.Step();
        const Vector3 at = fight.body()->transform()->position();
        ASSERT_LE(std::abs(at.x), Static::MaxX() - 1 + 1e-3f);
        ASSERT_LE(std::abs(at.y), Static::MaxY() - 1 + 1e-3f);
    }

    MiniBossHitBox* shell = ball->HitBox("hitBoxShell");
    shell->TakeDamage(shell->health.CurrentHealth() - shell->maxHealth * 0.5f);
    // The poll looks every 2 s.
    ASSERT_TRUE(host.StepUntil([&] { return ball->bossRadius > 1; }, 2.1));
    EXPECT_FALSE(ball->canMove) << "it stops at the switch";
    EXPECT_FLOAT_EQ(ball->bossRadius, RazorBallBehavior::kStage2Radius);
    EXPECT_FLOAT_EQ(ball->cirCollider->radius(), RazorBallBehavior::kStage2Radius);
    EXPECT_TRUE(ball->arrTrailRender[0]->activeSelf());
    // What is drawn grows with the circle that hits: about 1.44 squared as many orange pixels.
    EXPECT_GT(fight.ColourAtBody("razorball-grown.png", 0xff, 0x70, 0x43, 1.6f), drawnAtFirst * 1.8);
    const Vector3 stood = fight.body()->transform()->position();
    host.StepSeconds(2.8);
    EXPECT_EQ(fight.body()->transform()->position(), stood) << "still for 3 s";
    host.StepSeconds(0.4);
    EXPECT_TRUE(ball->canMove);
    for (int i = 0; i < 60 * 4; ++i) {
        host.Step();
        ASSERT_LE(std::abs(fight.body()->transform()->position().x), Static::MaxX() - 1.44f + 1e-3f);
    }
    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    const int reward = GameController::Instance()->currentLevel->levelReward;
    const int collected = fight.WinLevel();
    ASSERT_GT(collected, 0);
    EXPECT_EQ(std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices())->Gold(),
              fight.goldBefore + collected + reward);
}

// A level that sends the ball twice gets the first one back from the pool: it starts again at its first
// size, drawn as small as the circle that hits.
TEST(RazorBall, ABallSentAgainStartsAtItsFirstSize) {
    engine::testing::TestHost host{41};
    testsupport::OpenLevel(host, 1); // the registry and the save exist from here
    GameData* data = GameData::Instance();
    auto level = std::make_shared<Level>(*data->levels[36]);
    const LevelWave ballWave = level->levelWaves.back();
    ASSERT_EQ(ballWave.enemyBinds[0], "RazorBall");
    level->levelWaves = {ballWave, ballWave};
    data->levels.Set(36, level);
    testsupport::OpenLevel(host, 36);
    // A test cheat: a death revives at once.
    Static::testMode = true;
    ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil([] { return BallInPlay() != nullptr; }, 30));
    RazorBallBehavior* first = BallInPlay();
    MiniBossHitBox* shell = first->HitBox("hitBoxShell");
    shell->TakeDamage(shell->health.CurrentHealth() - shell->maxHealth * 0.5f);
    ASSERT_TRUE(host.StepUntil([&] { return first->bossRadius > 1; }, 2.1));
    EXPECT_FLOAT_EQ(DrawnScale(*first), RazorBallBehavior::kStage2Radius);
    // Through the end of its body's invulnerability to its death.
    ASSERT_TRUE(host.StepUntil(
        [&] {
            for (const char* part : {"hitBoxShell", "hitBoxBody"})
                first->HitBox(part)->TakeDamage(50);
            return GameController::Instance()->currentWaveIndex == 1;
        },
        30));
    ASSERT_TRUE(host.StepUntil([] { return BallInPlay() != nullptr; }, 30));
    RazorBallBehavior* second = BallInPlay();
    ASSERT_EQ(second, first) << "the pool hands the same ball out again";
    EXPECT_FLOAT_EQ(second->bossRadius, 1);
    EXPECT_FLOAT_EQ(DrawnScale(*second), 1);
    EXPECT_FLOAT_EQ(second->objBody->transform()->localScale().x, 1);
    Static::testMode = false;
}
