// SuperShooter: the turns of its area blast by bomb count, and a fight through both stages.
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/SuperShooter/SuperShooterBehavior.h"
#include "enemies/elites/ToxicZone.h"
#include "match/GameController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using engine::Vector3;

namespace {
// The ring bombs that show up, frame by frame, with where they show.
class BombWatch {
public:
    std::vector<Vector3> Step() {
        std::vector<Vector3> fresh;
        for (ToxicZone* bomb : engine::FindObjectsOfType<ToxicZone>(true)) {
            const bool active = bomb->gameObject()->activeInHierarchy();
            if (active && !active_[bomb])
                fresh.push_back(bomb->transform()->position());
            active_[bomb] = active;
        }
        return fresh;
    }

private:
    std::map<const ToxicZone*, bool> active_;
};

float Flat(Vector3 a, Vector3 b) {
    return (engine::Vector2(a) - engine::Vector2(b)).magnitude();
}
} // namespace

// Up to five bombs a turn: four on distinct points of a ring of 3 around the ship, the rest on the ship; a
// count above five takes another turn on a fresh ring; none at all for a count of 0. The blast is ready
// again one cool-down after the 0.3 s that follows its last bomb.
TEST(SuperShooter, AreaBlastsTakeTurnsOfFiveBombs) {
    engine::testing::TestHost host{81};
    testsupport::BossFight fight(host, "SuperShooter");
    ASSERT_TRUE(fight.Start());
    auto* shooter = dynamic_cast<SuperShooterBehavior*>(fight.miniBoss());
    ASSERT_NE(shooter, nullptr);
    fight.HoldFire(true);
    fight.pilot->mode = ScriptedPilot::Mode::StandStill;
    host.StepSeconds(1);
    // Only the blasts started here drop bombs.
    shooter->StopRoutine(shooter->phase1);
    struct Case {
        int count;
        std::vector<int> turns; // bombs per turn
        int onShip;             // of the first turn's bombs
    };
    const Case cases[] = {{5, {5}, 1}, {8, {5, 3}, 1}, {3, {3}, 0}, {0, {}, 0}};
    constexpr float kCoolDown = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        BombWatch watch;
        watch.Step();
        const Vector3 ship = GameController::Instance()->ShipTransform()->position();
        shooter->StartRoutine(shooter->AttackAoe(c.count, kCoolDown));
        EXPECT_FALSE(shooter->canAttackAoe);
        std::vector<std::vector<Vector3>> turns;
        double sinceLast = 0;
        std::vector<Vector3> first = watch.Step();
        while (!shooter->canAttackAoe && sinceLast < 5) {
            for (Vector3 at : first) {
                // A turn holds five bombs at most.
                if (turns.empty() || turns.back().size() == SuperShooterBehavior::kBombsPerTurn)
                    turns.emplace_back();
                turns.back().push_back(at);
                sinceLast = 0;
            }
            host.Step();
            sinceLast += 1.0 / 60;
            first = watch.Step();
        }
        ASSERT_TRUE(shooter->canAttackAoe);
        ASSERT_EQ(turns.size(), c.turns.size());
        for (size_t t = 0; t < turns.size(); ++t)
            EXPECT_EQ(static_cast<int>(turns[t].size()), c.turns[t]) << "turn " << t;
        if (!turns.empty()) {
            int onShip = 0, onRing = 0;
            for (size_t i = 0; i < turns[0].size(); ++i) {
                const float d = Flat(turns[0][i], ship);
                onShip += d < 1e-3f;
                onRing += std::abs(d - SuperShooterBehavior::kBlastRing) < 1e-3f;
                for (size_t j = 0; j < i && d > 1e-3f; ++j) {
                    EXPECT_GT(Flat(turns[0][i], turns[0][j]), 0.1f) << "distinct ring points";
                }
            }
            EXPECT_EQ(onShip, c.onShip);
            EXPECT_EQ(onRing, static_cast<int>(turns[0].size()) - c.onShip);
        }
        // The cool-down runs from 0.3 s after the last bomb, or from the start when there was none.
        EXPECT_NEAR(sinceLast, (c.turns.empty() ? 0 : SuperShooterBehavior::kBombGap) + kCoolDown, 0.05);
    }
}

// Stage 1 alternates its two guns, never both in one tick, and drops no bombs; from 60 % the area blasts join
// in. Then death and a won level with its gold.
TEST(SuperShooter, FightsThroughBothStages) {
    engine::testing::TestHost host{82};
    testsupport::BossFight fight(host, "SuperShooter");
    ASSERT_TRUE(fight.Start());
    auto* shooter = dynamic_cast<SuperShooterBehavior*>(fight.miniBoss());
    ASSERT_NE(shooter, nullptr);
    fight.HoldFire(true);
    int bursts = 0, bundles = 0;
    bool both = false;
    BombWatch watch;
    bool bombs = false;
    for (int i = 0; i < 60 * 20; ++i) {
        const bool lockReady = shooter->canAttackLockBullet, bundleReady = shooter->canAttackBundle;
        host.Step();
        const bool burst = lockReady && !shooter->canAttackLockBullet;
        const bool bundle = bundleReady && !shooter->canAttackBundle;
        bursts += burst;
        bundles += bundle;
        both = both || (burst && bundle);
        bombs = bombs || !watch.Step().empty();
    }
    EXPECT_GT(bursts, 0);
    EXPECT_GT(bundles, 0);
    EXPECT_FALSE(both);
    EXPECT_FALSE(bombs) << "no blast in the first stage";
    EXPECT_GT(fight.ColourAtBody("supershooter.png", 0xe6, 0x51, 0x00), 200) << "the orange body";

    MiniBossHitBox* main = shooter->HitBox("HitBox");
    main->TakeDamage(main->health.CurrentHealth() - 0.6f * shooter->baseEnemy->health.MaxHealth());
    ASSERT_TRUE(host.StepUntil([&] { return shooter->canAttackAoe; }, 2.1)) << "exactly 60 % switches";
    EXPECT_TRUE(host.StepUntil([&] { return !watch.Step().empty(); }, 2.6)) << "a blast at the next tick";

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    testsupport::ExpectWonAndPaid(fight);
}
