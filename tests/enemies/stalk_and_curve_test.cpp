/*
 * Checks the curve sampling and the lunge of the stalk behaviour, first as plain arithmetic and
 * then on live creeps. The arithmetic tests fix the number of samples, the reach and the segment
 * times. The scene tests send a stalk order and follow the body from busy to free, once with a
 * valid pair of accelerations and once with none set.
 */
#include "EnemyScene.h"

#include "enemies/Curve.h"
#include "enemies/Stalk.h"
#include "enemies/creeps/Stalker.h"

#include "ships/craft/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"

#include <any>
#include <cmath>

using engine::Vector3;

TEST(Curve, SamplesOnePointPerFiftiethOfASecondEndingOnTheEndPoint) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0};
    struct Case {
        float time;
        size_t points;
    };
    // The count is time × 50 cut to a whole number: 0.1 s gives 5, while 0.019 s gives 0.95 and so
    // none. A negative time also gives an empty curve.
    for (Case c : {Case{0.1f, 5}, Case{1, 50}, Case{0.019f, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.time);
        auto quadratic = Curve::GetQuadraticBezierCurve(c.time, p0, p1, p2);
        ASSERT_EQ(quadratic.size(), c.points);
        EXPECT_EQ(Curve::GetLinearBezierCurve(c.time, p0, p2).size(), c.points);
        EXPECT_EQ(Curve::GetCubicBezierCurve(c.time, p0, p1, p1, p2).size(), c.points);
        // front() and back() are undefined on an empty vector.
        if (c.points > 0) {
            EXPECT_EQ(quadratic.back(), p2) << "the last point is the end point exactly";
            EXPECT_NE(quadratic.front(), p0) << "the start point is left out";
        }
    }
    EXPECT_EQ(Curve::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2), (Vector3{1, 1, 0}));
    EXPECT_EQ(Curve::CalculateCubicBezierPoint(0.5f, p0, {0, 2, 0}, {2, 2, 0}, p2), (Vector3{1, 1.5f, 0}));
}

TEST(StalkMath, TheLungeReachesHalfwayWithinItsLimitsInTwoTimedSegments) {
    struct Reach {
        float distance, reach;
    };
    // Half the distance, held between 2.5 and 4.5: 1.5 is raised to 2.5, 3.5 stays and 6 is cut to
    // 4.5.
    for (Reach r : {Reach{3, 2.5f}, Reach{7, 3.5f}, Reach{12, 4.5f}})
        EXPECT_FLOAT_EQ(Stalk::Reach(r.distance), r.reach) << r.distance;
    // A lunge of 3: a first segment of 2 at accel 6, then 1 at 6 + 3.
    EXPECT_NEAR(Stalk::SegmentTime(2, 6), 0.816f, 1e-3f);
    // The time from rest is sqrt(2 × length / accel): sqrt(4 / 6) = 0.816 above and sqrt(2 / 9) =
    // 0.471 here.
    EXPECT_NEAR(Stalk::SegmentTime(1, 9), 0.471f, 1e-3f);
}

namespace {
struct StalkTest : EnemyScene {
    StalkTest() { match->PlayerShip()->GetComponent<engine::BoxCollider2D>()->setEnabled(false); }
    static void Order(Stalk* stalk) {
        std::any args[] = {ActionType::Stalk};
        stalk->Action(args);
    }
};
} // namespace

TEST_F(StalkTest, AStalkerLungesWithItsTemplatePairAndIsFreeAgainWhereTheLungeEnds) {
    auto* body = Spawn<Stalker>("Stalker", {2, 3, 0});
    // Registered by hand under its behaviour type before the body is shown.
    body->behaviors[BehaviorType::Stalk] = body->gameObject()->AddComponent<Stalk>();
    Show(body);
    auto* stalk = body->GetComponent<Stalk>();
    EXPECT_GT(stalk->accels[0], 0) << "the template's pair, before any wave sets one";
    EXPECT_FALSE(stalk->SetAccels({0, 0})) << "a zero pair would never end the first segment";
    EXPECT_FALSE(stalk->SetAccels({5, 4}));
    // Equal values are accepted, and the times and distances below depend on this 6.
    ASSERT_TRUE(stalk->SetAccels({6, 6}));

    // Straight below at 8 units, so the lunge needs no turn and x must stay at 2.
    match->PlayerShip()->myTransform()->setPosition({2, -5, 0});
    Order(stalk);
    EXPECT_FALSE(body->isFree());
    host.StepSeconds(0.1);
    EXPECT_TRUE(body->animator->GetBool("1")) << "facing the ship already: no turn, the lunge animation";
    // Speed-up: 2 × 8/3 / 6 gives 0.94 s after the 0.2 s lead; the slow-down lasts 0.54 s.
    host.StepSeconds(1.2);
    // At 1.3 s the lunge is in its slow-down, which runs from about 1.14 s to 1.68 s.
    EXPECT_FALSE(body->animator->GetBool("1")) << "off for the slow-down";
    // The slow-down starts at 6 × 0.94 = 5.66 units a second; over 0.54 s at a deceleration of 9
    // that covers 3.08 - 1.33 = 1.75.
    ASSERT_TRUE(host.StepUntil([&] { return body->isFree(); }, 2));
    // Half of the 8 units to the ship is 4, inside the limits. The slow-down is timed from rest but
    // starts at the speed of the first segment, so the lunge runs on: 8/3 + 1.75.
    EXPECT_NEAR(body->myTransform()->position().y, 3 - 4.41f, 0.1f);
    EXPECT_NEAR(body->myTransform()->position().x, 2, 1e-3f);
    EXPECT_EQ(body->myTransform()->parent(), nullptr) << "it stays where the lunge ended";
}

TEST_F(StalkTest, AStalkBehaviourWithoutAPairStaysFreeInsteadOfBusyForEver) {
    BaseEnemy* body = SpawnBody(Record("Worker1", 100, {BehaviorType::Stalk}), {0, 3, 0});
    Show(body);
    auto* stalk = body->GetComponent<Stalk>();
    ASSERT_NE(stalk, nullptr);
    Order(stalk);
    // With no accelerations the first segment could never end, so the order must leave the body
    // free and in place.
    EXPECT_TRUE(body->isFree());
    host.StepSeconds(0.5);
    EXPECT_NEAR(body->myTransform()->position().y, 3, 1e-3f);
}
