// Rocketeer: its rockets' impact points and flight, the homing missiles' turn rate, the turn-taking of
// its weapons through both stages, and a salvo whose clip never raises its events.
#include "bosses/minibosses/ExplodeZone.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/Rocketeer/CurveMissile.h"
#include "bosses/minibosses/Rocketeer/RocketeerBehavior.h"
#include "bosses/minibosses/Rocketeer/RocketeerHomingMissile.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "match/GameController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using engine::Vector3;

namespace {
int RocketeerActiveNamed(const std::string& name) {
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        count += object && object->activeInHierarchy() && object->name() == name;
    return count;
}

float PlanarDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The four impact points of a salvo around the ship.
std::vector<Vector3> Salvo(Vector3 ship) {
    std::vector<Vector3> taken;
    for (int i = 0; i < RocketeerBehavior::kRocketsPerSalvo; ++i)
        taken.push_back(RocketeerBehavior::ImpactPoint(ship, taken));
    return taken;
}
} // namespace

// The projectiles, fired by hand in a running fight (which gives the screen and the pools).
TEST(Rocketeer, ImpactPointsRocketsAndTurnRate) {
    engine::testing::TestHost host{52};
    testsupport::BossFight fight(host, "Rocketeer");
    ASSERT_TRUE(fight.Start());
    fight.HoldFire(true);
    // The Rocketeer itself holds fire, so its own salvos take none of these projectiles.
    auto* rocketeer = dynamic_cast<RocketeerBehavior*>(fight.miniBoss());
    ASSERT_NE(rocketeer, nullptr);
    rocketeer->StopAll();

    // Impact points: 1 to 2.9 from the ship, the second 3 from the first in open space (the 100 draws
    // rarely find room for a fourth 3 from all three others); never within 1 of an edge, even when
    // the ship sits in a corner and the points must crowd.
    for (int salvo = 0; salvo < 10; ++salvo) {
        const std::vector<Vector3> open = Salvo({0, 0, 0});
        for (const Vector3& p : open) {
            EXPECT_GE(PlanarDistance(p, {0, 0, 0}), 1 - 1e-4f);
            EXPECT_LE(PlanarDistance(p, {0, 0, 0}), 2.9f + 1e-4f);
        }
        EXPECT_GE(PlanarDistance(open[0], open[1]), 3 - 1e-4f) << salvo;
        for (const Vector3& p : Salvo({Static::MaxX(), Static::MinY(), 0})) {
            EXPECT_LE(p.x, Static::MaxX() - 1 + 1e-4f);
            EXPECT_GE(p.y, Static::MinY() + 1 - 1e-4f);
        }
    }

    Pooling* pool = Pooling::Instance();
    auto rocket = [&] {
        return pool->SpawnObject("RocketeerMissile", "Bullets/")->GetComponent<CurveMissile>();
    };
    // A rocket flies one curve point a frame: 4.9 units at 8 per second make 30 points, the last on
    // the mark, where it bursts the frame after.
    CurveMissile* far = rocket();
    far->Launch({0, 1}, {-2.45f, 2, 0}, {2.45f, 2, 0});
    ExplodeZone* zone = far->explodeZone;
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->warningRing->activeSelf()) << "the warning ring shows at once";
    EXPECT_EQ(zone->transform()->position(), (Vector3{2.45f, 2, 0}));
    host.Step(15);
    EXPECT_GT(far->transform()->position().y, 2.5f) << "it arcs out along its launcher's up axis";
    host.Step(14);
    EXPECT_TRUE(far->gameObject()->activeSelf());
    EXPECT_EQ(far->transform()->position(), (Vector3{2.45f, 2, 0}));
    host.Step(1);
    EXPECT_FALSE(far->gameObject()->activeSelf()) << "burst on its mark";
    EXPECT_FALSE(zone->warningRing->activeSelf());
    EXPECT_TRUE(zone->explodeEffect->activeSelf());
    EXPECT_FALSE(zone->enableCollider) << "the burst does no damage";
    // Under 0.16 units the curve has no point: it bursts as it is launched.
    CurveMissile* near = rocket();
    near->Launch({0, 1}, {0, 2, 0}, {0.15f, 2, 0});
    EXPECT_FALSE(near->gameObject()->activeSelf());

    // A homing missile's turn rate: 540 down to 200 in about 0.19 s, then to nothing a second later.
    auto* missile =
        pool->SpawnObject("RocketeerHomingMissle", "Bullets/")->GetComponent<RocketeerHomingMissile>();
    missile->transform()->setPosition({0, 5, 0});
    missile->normalRotateSpeed = 100;
    missile->Shoot(GameController::Instance()->ShipTransform(), {0, -1, 0}, 0, false);
    host.StepSeconds(0.17);
    EXPECT_GT(missile->rotateSpeed, 200);
    host.StepSeconds(0.05);
    EXPECT_LE(missile->rotateSpeed, 200);
    EXPECT_GT(missile->rotateSpeed, 150);
    host.StepSeconds(0.9);
    EXPECT_GT(missile->rotateSpeed, 0);
    host.StepSeconds(0.2);
    EXPECT_EQ(missile->rotateSpeed, 0) << "it holds its heading";
}

// Stage 1: the twin guns open one second in, the rockets follow, never two weapons at once. Half of
// "HitBox" opens stage 2, whose chooser picks the homing salvo first; the weapons still take turns,
// and the twin guns never fire twice over in one frame. A rocket clip without its events still ends
// its salvo. Then the death and a won level with the Rocketeer's gold.
TEST(Rocketeer, FightsThroughBothStages) {
    engine::testing::TestHost host{53};
    testsupport::BossFight fight(host, "Rocketeer");
    ASSERT_TRUE(fight.Start());
    auto* rocketeer = dynamic_cast<RocketeerBehavior*>(fight.miniBoss());
    ASSERT_NE(rocketeer, nullptr);
    fight.HoldFire(true);

    ASSERT_TRUE(host.StepUntil([&] { return rocketeer->attack1Shooting; }, 1.1));
    EXPECT_FALSE(rocketeer->attack2Shooting);
    auto together = [&] {
        return rocketeer->attack1Shooting + rocketeer->attack2Shooting + rocketeer->attack3Shooting > 1;
    };
    // The twin guns' bullets that leave in one frame: one a gun, unless the same weapon fires twice.
    std::vector<const engine::GameObject*> seen;
    auto newBullets = [&] {
        int fresh = 0;
        std::vector<const engine::GameObject*> now;
        for (engine::GameObject* o : engine::GameObject::All())
            if (o && o->activeInHierarchy() && o->name() == "EnemyBullet") {
                now.push_back(o);
                fresh += std::find(seen.begin(), seen.end(), o) == seen.end();
            }
        seen = std::move(now);
        return fresh;
    };
    bool rockets = false;
    for (int i = 0; i < 60 * 10; ++i) {
        host.Step();
        ASSERT_FALSE(together()) << "two weapons at once";
        rockets = rockets || rocketeer->attack2Shooting;
        ASSERT_LE(newBullets(), 2);
    }
    EXPECT_TRUE(rockets);
    EXPECT_GT(fight.ColourAtBody("rocketeer.png", 0xad, 0x14, 0x57), 200) << "the crimson body";

    MiniBossHitBox* main = rocketeer->HitBox("HitBox");
    main->TakeDamage(main->health.CurrentHealth() - main->maxHealth * 0.5f);
    EXPECT_FALSE(rocketeer->inPhase1) << "decided on the hit itself";
    const int missiles = RocketeerActiveNamed("RocketeerHomingMissle");
    ASSERT_TRUE(host.StepUntil([&] { return rocketeer->attack3Shooting; }, 8)) << "homing first";
    ASSERT_TRUE(host.StepUntil([&] { return !rocketeer->attack3Shooting; }, 3));
    EXPECT_EQ(rocketeer->homingShotCount, 0);
    EXPECT_GE(RocketeerActiveNamed("RocketeerHomingMissle") - missiles, 4) << "six left, most still flying";
    bool twin = false;
    rockets = false;
    for (int i = 0; i < 60 * 20; ++i) {
        host.Step();
        ASSERT_FALSE(together()) << "two weapons at once";
        twin = twin || rocketeer->attack1Shooting;
        rockets = rockets || rocketeer->attack2Shooting;
        ASSERT_LE(newBullets(), 2) << "a weapon fired twice over";
    }
    EXPECT_TRUE(twin && rockets) << "the stage-1 loops go on";

    // A rocket clip that raises nothing: the salvo ends when the clip has had its time.
    auto plain = std::make_shared<engine::AnimatorOverrides>();
    plain->clips["Attack1"] = {"Attack1", 1.1f, false, {}};
    rocketeer->animator->setOverrides(plain);
    ASSERT_TRUE(host.StepUntil([&] { return !rocketeer->attack2Shooting; }, 3));
    ASSERT_TRUE(host.StepUntil([&] { return rocketeer->attack2Shooting; }, 15));
    EXPECT_TRUE(host.StepUntil([&] { return !rocketeer->attack2Shooting; }, 2.2)) << "timed out";

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    testsupport::ExpectWonAndPaid(fight);
}
