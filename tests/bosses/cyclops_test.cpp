// Cyclops: the missile's launch curl, the launch points in strict rotation, the stepped twin lasers
// with the swing held around them, the stun by the broken part's side, and the full fight to a won
// level.
#include "arena/LaserBeam.h"
#include "bosses/Cyclops/CyclopsBehavior.h"
#include "bosses/Cyclops/VolleyMissile.h"
#include "bosses/framework/BossHitBox.h"
#include "core/Pooling.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {
CyclopsBehavior* Cyclops(testsupport::BossFight& fight) {
    return dynamic_cast<CyclopsBehavior*>(fight.boss());
}

// Watches the pool's missiles and notes, for each one handed out, the launch point it left from.
class LaunchLog {
public:
    explicit LaunchLog(const CyclopsBehavior& boss) : boss_(boss) {}

    void Look() {
        for (engine::GameObject* object : engine::GameObject::All()) {
            if (!object || object->name() != "VolleyMissile" || !object->activeInHierarchy())
                continue;
            const uint64_t serial = Pooling::Instance()->Serial(object);
            if (seen_[object] == serial)
                continue;
            seen_[object] = serial;
            points.push_back(Nearest(object->transform()->position()));
        }
    }

    std::vector<int> points;

private:
    int Nearest(engine::Vector3 at) const {
        int best = -1;
        float bestDistance = 1e9f;
        for (size_t i = 0; i < boss_.volleyMissileSpawnPosition.size(); ++i) {
            const float d = (boss_.volleyMissileSpawnPosition[i]->position() - at).magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    }

    const CyclopsBehavior& boss_;
    std::map<engine::GameObject*, uint64_t> seen_;
};
} // namespace

TEST(CyclopsMissile, CurlsRoundToStraightDownInwardOverTheBoss) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        float x;
        engine::Vector2 up;
        float angle, direction;
    };
    const Case cases[] = {
        {"left, straight up", -1, {0, 1}, 180, -1},    {"right, straight up", 1, {0, 1}, 180, 1},
        {"centre counts as right", 0, {0, 1}, 180, 1}, {"left, leaning right", -1, {s, s}, 135, -1},
        {"left, leaning left", -1, {-s, s}, 225, -1},  {"right, leaning right", 1, {s, s}, 225, 1},
        {"right, leaning left", 1, {-s, s}, 135, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VolleyMissile::Curl curl = VolleyMissile::CurlFor(c.x, c.up);
        EXPECT_NEAR(curl.angle, c.angle, 1e-3f);
        EXPECT_EQ(curl.direction, c.direction);
    }
}

// The whole fight: the volleys of the first phase, the stun by the side of the part broken last, the
// lasers of the second phase, and the death with its gold.
TEST(CyclopsFight, VolleysRotateLasersStepAndTheFightIsWon) {
    engine::testing::TestHost host{71};
    testsupport::BossFight fight(host, "Cyclops");
    ASSERT_TRUE(fight.Start());
    CyclopsBehavior* cyclops = Cyclops(fight);
    ASSERT_NE(cyclops, nullptr);
    ASSERT_EQ(cyclops->volleyMissileSpawnPosition.size(), 3u);
    // The scaling row reaches the fight and the aimed gun.
    EXPECT_GE(cyclops->missileSeekingRotateSpeed, 90);
    EXPECT_LE(cyclops->missileSeekingRotateSpeed, 200);
    EXPECT_GE(cyclops->Gun("LinearLockOnShot")->bulletSpeed, 3.5f);
    EXPECT_LE(cyclops->Gun("LinearLockOnShot")->bulletSpeed, 7);
    fight.HoldFire(true);

    // Two volleys of four from three points: 0, 1, 2, 0, then on from where the first stopped.
    LaunchLog log(*cyclops);
    ASSERT_TRUE(host.StepUntil(
        [&] {
            log.Look();
            return log.points.size() >= 8;
        },
        15));
    EXPECT_EQ(log.points, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_GT(fight.ColourAtBody("cyclops.png", 0x6a, 0x1b, 0x9a, 1.6f), 300) << "the purple body";

    // The right horn breaks last: the stun is the right side's, and held for its clip.
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(3000) > 0 && fight.phaseIndex() == 1; }, 5));
    EXPECT_EQ(cyclops->lastExplodeHitBox, 1);
    EXPECT_EQ(cyclops->animator->GetInteger("AnimIndex"), 1);
    host.StepSeconds(cyclops->stunAnims[1].length + 0.4);

    // The lasers: the swing stops with the first wind-up, both beams fire together, and the body
    // holds still while they burn.
    LaserBeam* left = cyclops->lasers[0];
    LaserBeam* right = cyclops->lasers[1];
    ASSERT_TRUE(host.StepUntil([&] { return left->shooting; }, 10));
    EXPECT_TRUE(right->shooting);
    engine::Transform* body = fight.body()->transform();
    const float x = body->position().x;
    host.StepSeconds(1.5);
    EXPECT_NEAR(body->position().x, x, 1e-3f) << "no swing while the lasers fire";
    // Both beams end after their second; the swing then carries it on to the second step.
    ASSERT_TRUE(host.StepUntil([&] { return !left->shooting; }, 1));
    EXPECT_FALSE(right->shooting);

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{1, 2}));
    EXPECT_FALSE(left->shooting || right->shooting);
    testsupport::ExpectWonAndPaid(fight);
}

// A phase that ends while the lasers burn cancels both at once; a part broken exactly at the centre
// counts as the right side's.
TEST(CyclopsFight, APhaseEndCancelsTheLasersAndTheCentreCountsAsRight) {
    engine::testing::TestHost host{72};
    testsupport::BossFight fight(host, "Cyclops");
    ASSERT_TRUE(fight.Start());
    CyclopsBehavior* cyclops = Cyclops(fight);
    ASSERT_NE(cyclops, nullptr);
    fight.HoldFire(true);
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(3000) > 0 && fight.phaseIndex() == 1; }, 5));
    LaserBeam* left = cyclops->lasers[0];
    ASSERT_TRUE(host.StepUntil([&] { return left->shooting; }, 15));
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(20000) > 0 && fight.phaseIndex() == 2; }, 5));
    EXPECT_FALSE(left->shooting);
    EXPECT_FALSE(cyclops->lasers[1]->shooting);

    BossHitBox* jaw = cyclops->HitBox("HitBoxJaw");
    struct Case {
        float x;
        int side;
    };
    for (const Case c : {Case{-0.01f, 0}, Case{0, 1}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.x);
        engine::Vector3 at = jaw->transform()->position();
        at.x = c.x;
        jaw->transform()->setPosition(at);
        cyclops->HitBoxBroken(jaw->transform(), jaw);
        EXPECT_EQ(cyclops->lastExplodeHitBox, c.side);
    }
}
