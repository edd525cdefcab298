/*
 * Puts an enemy with a dive behaviour under a formation transform, orders a dive, steps the host
 * through simulated time and checks the flight against hand-worked times and heights. The usual
 * path is Diver to build the body, Order to start it, then stepping until the hop, the plunge and
 * the way back are over. A listener on DIVE_END fills a list that outlives each fixture, and
 * EndsOf counts a body's entries in it. The list is therefore cleared on construction, and again
 * wherever one test flies several bodies.
 */
#include "EnemyScene.h"

#include "enemies/Dive.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "ships/craft/ShipController.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

#include <any>
#include <cmath>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace {
// Holds one entry per DIVE_END event, so a body that ends twice is listed twice. The pointers are
// compared, not followed, which keeps entries of parked bodies usable.
std::vector<BaseEnemy*> diveDiveEnds;

// The event must carry exactly a BaseEnemy*: any_cast throws std::bad_any_cast for another type,
// even for a pointer to a derived class.
void CountDiveEnd(const std::any& param) {
    diveDiveEnds.push_back(std::any_cast<BaseEnemy*>(param));
}

struct DiveTest : EnemyScene {
    DiveTest() {
        diveDiveEnds.clear();
        EventDispatcher::Instance()->RegisterListener(EventID::DIVE_END,
                                                      EventDispatcher::Callback(CountDiveEnd));
        formation = engine::GameObject::Create("Formation")->transform();
        // The ship stays out of reach of the bodies' colliders: these tests are about the flight.
        match->PlayerShip()->GetComponent<engine::BoxCollider2D>()->setEnabled(false);
    }

    // A worker with a dive behaviour in its place at local (x, y) of the formation, seen on screen.
    std::pair<BaseEnemy*, Dive*> Diver(Vector3 place) {
        // The place is written again after SetParent because it is meant as local to the
        // formation. Tests that compare it with world positions rely on the formation standing at
        // the origin.
        BaseEnemy* body = SpawnBody(Record("Worker1", 100, {BehaviorType::Dive}), place);
        body->myTransform()->SetParent(formation, false);
        body->myTransform()->setLocalPosition(place);
        auto* dive = body->GetComponent<Dive>();
        dive->SetDiveStat(5, 90, 10);
        Show(body);
        return {body, dive};
    }

    // The simple kinds take the kind as their sole argument; the path dives need four and are
    // ordered by hand in their test.
    static void Order(Dive* dive, BehaviorType kind) {
        std::any args[] = {kind};
        dive->Action(args);
    }

    int EndsOf(BaseEnemy* body) const {
        return static_cast<int>(std::count(diveDiveEnds.begin(), diveDiveEnds.end(), body));
    }

    engine::Transform* formation = nullptr;
};
} // namespace

// With speed 5 and acceleration 10 the hop climbs for 5 / 10 = 0.5 s to 25 / 20 = 1.25 units, then
// falls back at 1 s with a vertical speed of 5 - 10 = -5. The samples at 0.95 s and 1.05 s bracket
// that moment.
TEST_F(DiveTest, TheHopOfSpeedFiveAndAccelerationTenLastsOneSecondAndFallsBackThroughItsHeight) {
    auto [body, dive] = Diver({0, 2, 0});
    EXPECT_FLOAT_EQ(dive->maxSpeed, 7.5f);
    Order(dive, BehaviorType::Dive);
    EXPECT_TRUE(dive->isDiving);
    EXPECT_FALSE(body->isFree());
    EXPECT_EQ(body->myTransform()->parent(), nullptr) << "the dive flies in world space";
    host.StepSeconds(0.5);
    EXPECT_NEAR(body->myTransform()->position().y, 2 + 1.25f, 0.1f) << "the top of the hop: v² / 2a";
    EXPECT_FALSE(dive->isSeeking);
    host.StepSeconds(0.45);
    EXPECT_FALSE(dive->isSeeking);
    host.StepSeconds(0.1);
    EXPECT_TRUE(dive->isSeeking) << "the plunge follows the one-second hop";
    EXPECT_NEAR(dive->moveDirection.y, -5, 1.0f) << "less a few physics steps of the plunge";
    EXPECT_NEAR(body->myTransform()->position().y, 2, 0.35f);
}

TEST_F(DiveTest, ThePlungeTurnsByTheLargerOfItsAngleAndTheRateAndNotWithinFiveDegrees) {
    auto [body, dive] = Diver({0, 0, 0});
    const float step = engine::Time::fixedDeltaTime();
    struct Case {
        float offAngle, expectedTurn;
    };
    // The turn of one physics step is the larger of off-angle and rate, times the step: 120 beats
    // 90, 90 beats 30, and 4 degrees is close enough to give no turn. A step of 0.02 s would make
    // these 2.4, 1.8 and 0.
    for (Case c : {Case{120, 120 * step}, Case{30, 90 * step}, Case{4, 0}}) {
        SCOPED_TRACE(c.offAngle);
        // Heading straight down; the ship lies c.offAngle degrees to the right of that.
        dive->moveDirection = {0, -3};
        Vector2 toShip = Static::VectorByRotateAngle(c.offAngle, {0, -1}) * 4;
        match->PlayerShip()->myTransform()->setPosition({toShip.x, toShip.y, 0});
        Vector2 turned = dive->CalculateNewDirection(match->PlayerShip()->myTransform(), 90);
        // The sign matters: from straight down, a turn to the right is counter-clockwise and so
        // positive. A turn away from the ship would fail here.
        EXPECT_NEAR(Vector2::SignedAngle(dive->moveDirection, turned), c.expectedTurn, 1e-3f);
        EXPECT_NEAR(turned.magnitude(), 3, 1e-4f);
    }
}

TEST_F(DiveTest, AHomingDiveLeavesAtTheBottomComesBackThroughTheTopAndTakesAQuarterSecondPerUnit) {
    auto [body, dive] = Diver({1, 3, 0});
    match->PlayerShip()->myTransform()->setPosition({3, -5, 0});
    Order(dive, BehaviorType::SDive);
    ASSERT_TRUE(host.StepUntil([&] { return dive->isSeeking; }, 2));
    ASSERT_TRUE(host.StepUntil([&] { return !dive->isSeeking; }, 6)) << "out of the bottom";
    EXPECT_EQ(body->myTransform()->parent(), formation);
    Vector3 start = body->myTransform()->position();
    EXPECT_NEAR(start.x, 0, 0.2f);
    EXPECT_NEAR(start.y, 11, 0.2f) << "back in above the top centre";
    EXPECT_TRUE(dive->isDiving);
    // The way back is sqrt(1 + 64) = 8.06 units, so it takes about 2.02 s. The checks fall 0.1 s
    // before and 0.1 s after that.
    const float distance = Vector3::Distance({0, 11, 0}, {1, 3, 0});
    host.StepSeconds(0.25 * distance - 0.1);
    EXPECT_TRUE(diveDiveEnds.empty());
    host.StepSeconds(0.2);
    EXPECT_EQ(EndsOf(body), 1);
    EXPECT_FALSE(dive->isDiving);
    EXPECT_NEAR(body->myTransform()->localPosition().x, 1, 1e-3f);
    EXPECT_NEAR(body->myTransform()->localPosition().y, 3, 1e-3f);
}

TEST_F(DiveTest, EveryKindEndsOnceBackInItsPlace) {
    struct Case {
        BehaviorType kind;
        double limit;
    };
    for (Case c : {Case{BehaviorType::Dive, 8}, Case{BehaviorType::ODive, 8}, Case{BehaviorType::MassDive, 8},
                   Case{BehaviorType::DragonFlyDive, 12}, Case{BehaviorType::TrainDive, 8},
                   Case{BehaviorType::StickDive, 8}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Must be emptied for each kind, since the wait below stops at the first entry of any
        // body.
        diveDiveEnds.clear();
        auto [body, dive] = Diver({-1, 3, 0});
        if (c.kind == BehaviorType::TrainDive || c.kind == BehaviorType::StickDive) {
            std::vector<Vector3> path{{-1, 3, 0}, {1, 0, 0}, {-1, -2, 0}, {0, 1, 0}};
            std::any args[] = {c.kind, 0.3f, path, true};
            dive->Action(args);
            EXPECT_FALSE(dive->isDiving) << "a path dive waits its delay first";
            host.StepSeconds(0.35);
        } else {
            Order(dive, c.kind);
        }
        EXPECT_TRUE(dive->isDiving);
        ASSERT_TRUE(host.StepUntil([&] { return !diveDiveEnds.empty(); }, c.limit));
        // The extra half second gives a second DIVE_END time to show up before the count is taken.
        host.StepSeconds(0.5);
        EXPECT_EQ(EndsOf(body), 1);
        EXPECT_EQ(body->myTransform()->parent(), formation);
        EXPECT_NEAR(body->myTransform()->localPosition().x, -1, 0.01f);
        EXPECT_NEAR(body->myTransform()->localPosition().y, 3, 0.01f);
        EXPECT_NEAR(body->myTransform()->localRotationZ(), 0, 1e-3f);
        EXPECT_TRUE(body->isFree());
        match->RemoveEnemy(body, false);
    }
}

TEST_F(DiveTest, AKillMidDiveEndsItOnceAndADiveWithoutSpeedsEndsAtOnce) {
    auto [body, dive] = Diver({0, 3, 0});
    Order(dive, BehaviorType::Dive);
    host.StepSeconds(0.5);
    body->TakeDamage(1000);
    host.StepSeconds(1);
    EXPECT_EQ(EndsOf(body), 1);
    EXPECT_FALSE(dive->isDiving);

    // A balance row without speeds: no hop that divides by zero, no dive that never ends.
    auto [idle, unset] = Diver({1, 3, 0});
    unset->SetDiveStat(0, 90, 0);
    // EndsOf goes by pointer, so a reused body brings its old count along; the check is on the
    // growth by three, one per order.
    const int before = EndsOf(idle); // the pool hands out the killed body again
    for (BehaviorType kind : {BehaviorType::Dive, BehaviorType::MassDive, BehaviorType::DragonFlyDive}) {
        Order(unset, kind);
        EXPECT_FALSE(unset->isDiving);
    }
    EXPECT_EQ(EndsOf(idle), before + 3);
    host.StepSeconds(0.5);
    Vector3 p = idle->myTransform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.y, 3, 0.2f);
    EXPECT_TRUE(idle->isFree());
}

TEST_F(DiveTest, TheLastDiveWaitsUntilFreeAndLeavesPlayForGoodAsAKill) {
    auto [body, dive] = Diver({0, 3, 0});
    body->isDoingSomething = true;
    dive->SpecialAction({});
    EXPECT_TRUE(dive->lastDive);
    host.Step();
    EXPECT_TRUE(dive->isDiving) << "freed of its busy mark, it goes";
    ASSERT_TRUE(host.StepUntil([&] { return !body->gameObject()->activeInHierarchy(); }, 8));
    EXPECT_TRUE(match->enemies.empty());
    EXPECT_EQ(EndsOf(body), 1);
}
