// The hazards of a level driven in a bare level scene: fast-asteroid volleys, meteor turrets, mines
// and barrier nodes.
#include "EnemyScene.h"

#include "support/ScreenshotImage.h"

#include "enemies/EnemyCarrier.h"
#include "enemies/hazards/Barrier.h"
#include "enemies/hazards/BarrierLaser.h"
#include "enemies/hazards/CreepMine.h"
#include "enemies/hazards/FastAsteroidEnemy.h"
#include "enemies/hazards/FastAsteroidManager.h"
#include "enemies/hazards/MeteorTurret.h"
#include "enemies/hazards/MineRadar.h"

#include "arena/Bullet.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "data/content/Entry.h"
#include "data/content/ObstacleNode.h"
#include "enemies/Obstacle.h"
#include "ships/craft/ShipController.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// Lives outside the fixture because the listener is a lambda without captures, turned into a plain
// function pointer by the unary plus. The fixture sets it back to 0 before each test.
int hazardsQuestKills = 0;

struct HazardTest : EnemyScene {
    HazardTest() {
        hazardsQuestKills = 0;
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_ENEMY_KILLED, +[](const std::any&) { ++hazardsQuestKills; });
        ship = match->PlayerShip();
    }
    // The tests set this seed on the match to get repeatable volleys; it goes back to 0 here so
    // that the choice ends with the test.
    ~HazardTest() override { match->seedRandomWaveMeteorNew = 0; }

    std::vector<FastAsteroidEnemy*> LiveRocks() const {
        std::vector<FastAsteroidEnemy*> rocks;
        for (auto& body : match->enemies)
            if (auto* rock = body ? dynamic_cast<FastAsteroidEnemy*>(body.get()) : nullptr)
                rocks.push_back(rock);
        return rocks;
    }

    // A volley as it is built: where each rock waits, how big it is, and where it is headed.
    using Rock = std::tuple<float, float, float, float, float>;
    std::vector<Rock> Volley() const {
        std::vector<Rock> rocks;
        for (FastAsteroidEnemy* rock : LiveRocks()) {
            Vector3 p = rock->myTransform()->position();
            rocks.emplace_back(p.x, p.y, rock->myTransform()->localScale().x, rock->direction.x,
                               rock->direction.y);
        }
        // Sorting makes two volleys comparable whatever order their rocks have in the enemy list.
        // Tuples compare by x first, then y, size and direction.
        std::sort(rocks.begin(), rocks.end());
        return rocks;
    }

    // The sizes of the volleys of a wave, until its stand-in has left play.
    std::vector<int> VolleySizes(int extraVolleys) {
        BaseEnemy* wave = Spawn("FastAsteroidWave", {0, 0, 0});
        // Set right after the spawn and before the first step, so that the manager starts with
        // this number. It counts the volleys after the first one: 0 still gives one volley.
        wave->GetComponent<FastAsteroidManager>()->numberTurnEndWave = extraVolleys;
        std::vector<int> sizes;
        // Each rock in play with whether it was moving: a rock the pool hands out again in the
        // frame it left is still new when it stands still again.
        std::map<const FastAsteroidEnemy*, bool> seen;
        EXPECT_TRUE(host.StepUntil(
            [&] {
                int fresh = 0;
                std::map<const FastAsteroidEnemy*, bool> now;
                for (FastAsteroidEnemy* rock : LiveRocks()) {
                    now[rock] = rock->canMove;
                    auto before = seen.find(rock);
                    // A rock is fresh if it was not in play in the previous frame, or if it was
                    // moving then and stands still now. The second case catches a rock that left
                    // and was reused within one frame, which a set of pointers would miss.
                    fresh += before == seen.end() || (before->second && !rock->canMove);
                }
                if (fresh > 0)
                    sizes.push_back(fresh);
                // Only the latest frame is kept, so a rock that was away for a frame or more
                // counts as fresh when it returns.
                seen = std::move(now);
                return !wave->gameObject()->activeSelf();
            },
            60));
        return sizes;
    }

    ShipController* ship = nullptr;
};
} // namespace

// ---------------------------------------------------------------- fast asteroids

TEST_F(HazardTest, AFastAsteroidWaveGrowsItsVolleysLikeFibonacciAndLeavesAfterTheLast) {
    struct Case {
        int extraVolleys;
        std::vector<int> sizes;
    };
    // From the fourth volley on each size is the sum of the two before it: 3 + 5 = 8 and 5 + 8 =
    // 13. Between the cases the screen is emptied of rocks, or leftovers of the first wave would
    // count towards the second.
    for (const Case& c : {Case{0, {3}}, Case{4, {3, 3, 5, 8, 13}}}) {
        match->seedRandomWaveMeteorNew = 6002;
        EXPECT_EQ(VolleySizes(c.extraVolleys), c.sizes) << c.extraVolleys << " volleys after the first";
        // The rocks still on their way leave well outside the screen.
        EXPECT_TRUE(host.StepUntil([&] { return LiveRocks().empty(); }, 10));
    }
}

TEST_F(HazardTest, AVolleyWarnsRockByRockAndTheNextComesAfterTheCoolDown) {
    match->seedRandomWaveMeteorNew = 6002;
    BaseEnemy* wave = Spawn("FastAsteroidWave", {0, 0, 0});
    auto* manager = wave->GetComponent<FastAsteroidManager>();
    std::vector<double> warnings, volleys;
    std::set<const FastAsteroidEnemy*> warned, seen;
    double clock = 0;
    // Stops at the second volley, with 10 s as a limit in case it does not come; the assertion on
    // the count then fails.
    while (volleys.size() < 2 && clock < 10) {
        host.Step();
        clock += 1.0 / 60;
        bool fresh = false;
        for (FastAsteroidEnemy* rock : LiveRocks()) {
            fresh = fresh || !seen.contains(rock);
            seen.insert(rock);
            bool lineShown = rock->lineRendererWarning->gameObject()->activeSelf();
            // Notes the first frame in which a rock's warning line is active. Later frames of the
            // same line are ignored because the rock is already in the set.
            if (lineShown && !warned.contains(rock)) {
                warned.insert(rock);
                warnings.push_back(clock);
            }
        }
        if (fresh)
            volleys.push_back(clock);
    }
    ASSERT_EQ(volleys.size(), 2u);
    ASSERT_GE(warnings.size(), 3u);
    EXPECT_NEAR(warnings[1] - warnings[0], manager->delayTimeBetweenMoveMeteor, 0.02);
    EXPECT_NEAR(warnings[2] - warnings[1], manager->delayTimeBetweenMoveMeteor, 0.02);
    // The third warning belongs to the last rock of the first volley of three, so the manager's
    // pause is measured from there.
    EXPECT_NEAR(volleys[1] - warnings[2], 0.2 + manager->cooldownAttack, 0.04)
        << "the next volley 0.2 s plus the cool-down after the last warning";
}

TEST_F(HazardTest, OneSeedBuildsTheSameVolleyWhateverTheSharedGeneratorHoldsAndLeavesItAlone) {
    std::vector<Rock> first[2];
    float sharedAfter[2] = {};
    for (int play = 0; play < 2; ++play) {
        // The shared generator starts from 100 in one play and 101 in the other. Equal volleys
        // then show that the wave draws from its own generator.
        engine::Random::InitState(100 + static_cast<uint32_t>(play));
        match->seedRandomWaveMeteorNew = play == 0 ? 7003 : -7003; // a negative seed counts as its size
        BaseEnemy* wave = Spawn("FastAsteroidWave", {0, 0, 0});
        host.Step(2);
        first[play] = Volley();
        // If the wave had seeded the shared generator, both plays would draw the same number here.
        // The different values show that it kept its own state.
        sharedAfter[play] = engine::Random::value();
        match->RemoveEnemy(wave, false);
        // The first play's rocks have to go as well as the wave, since Volley reads whatever rocks
        // are in play.
        for (FastAsteroidEnemy* rock : LiveRocks())
            match->RemoveEnemy(rock, false);
    }
    ASSERT_EQ(first[0].size(), 3u);
    EXPECT_EQ(first[0], first[1]) << "same edges, places, sizes and track";
    EXPECT_NE(sharedAfter[0], sharedAfter[1]) << "the shared generator was not seeded by the wave";
}

TEST_F(HazardTest, AVolleyAimedWithinATenthOfTheMiddleComesWhollyFromTheTop) {
    // A seed whose first volley aims within 0.1 of the middle: the wave's generator, seeded with it,
    // draws the aim first.
    const float border = Static::MaxX() + 1;
    int seed = 1;
    float aim = 1;
    for (; seed < 100000; ++seed) {
        engine::RandomGenerator draw(static_cast<uint32_t>(seed));
        // Repeats the wave's first draw: a number from 0 to 1 is spread over -border to border, so
        // 0.5 means the exact middle. If the wave drew something else before its aim, this search
        // would find the wrong seed.
        aim = -border + static_cast<float>(draw.NextDouble()) * 2 * border;
        if (std::fabs(aim) <= FastAsteroidManager::kStraightDown)
            break;
    }
    // Fails the test at once if the search ran out, because the rest is meaningless without a seed
    // of this kind.
    ASSERT_LE(std::fabs(aim), FastAsteroidManager::kStraightDown);
    match->seedRandomWaveMeteorNew = seed;
    Spawn("FastAsteroidWave", {0, 0, 0});
    host.Step(2);
    std::vector<Rock> volley = Volley();
    ASSERT_EQ(volley.size(), 3u);
    // The track runs from the aim point on the top border through the middle of the screen. An aim
    // of 0 gives (0, -1), and an aim of at most 0.1 to either side barely tilts it.
    const Vector2 down = -Vector2{aim, border}.normalized();
    // The width is divided among three rocks. With a border of 3 the offset would be 2, the rocks
    // would be centred on -1, 1 and 3, and half an offset of play would allow x from -2 to 4.
    const float offset = 2 * border / 3;
    for (const auto& [x, y, scale, dx, dy] : volley) {
        EXPECT_FLOAT_EQ(y, Static::MaxY() + 1) << "on the top edge";
        // Spread over the width: rock i at (i + 1) offsets from the left border, give or take half.
        EXPECT_GE(x, -border + offset / 2);
        EXPECT_LE(x, border + offset / 2);
        EXPECT_NEAR(dx, down.x, 1e-5f);
        EXPECT_NEAR(dy, down.y, 1e-5f) << "almost straight down";
    }
}

TEST_F(HazardTest, ARockKeepsItsSpeedBetweenTwoAndFortyWhateverItsAcceleration) {
    // Unlimited, 0.1 s at 500 would take the speed from 10 to 60, and at -500 to -40. Both are
    // well past the limits of 40 and 2, so the result must equal the limit exactly.
    for (float accel : {500.0f, -500.0f}) {
        GameObject* object = Pooling::Instance()->SpawnObject("FastAsteroid", "Enemies/");
        auto* rock = object->GetComponent<FastAsteroidEnemy>();
        object->transform()->setPosition({0, 0, 0});
        host.Step(); // started: a rock starts still
        rock->CreateMeteor({0, -1, 0}, 10, accel);
        rock->StartMove();
        host.StepSeconds(0.1);
        EXPECT_FLOAT_EQ(rock->speed, accel > 0 ? 40 : 2) << accel;
        Pooling::Instance()->ReturnObject("FastAsteroid", object, 0);
    }
}

// ---------------------------------------------------------------- meteor turrets

TEST_F(HazardTest, AMeteorTurretThatLeavesTheScreenInItsChargeFiresNothing) {
    auto* turret = Spawn<MeteorTurret>("MeteorTurret", {0, 2, 0});
    Show(turret);
    // The wait ends in the middle of the first charge, the moment the test needs. Its result is
    // not used; the assertion below catches a charge that did not start.
    host.StepUntil([&] { return turret->gunCharges[0]->isPlaying(); }, 1);
    ASSERT_TRUE(turret->gunCharges[0]->isPlaying()) << "the first shot charges";
    // At y = 40 the turret is far above the screen. One second is longer than the 0.25 s charge,
    // so a shot that was not called off would have appeared by the check.
    turret->myTransform()->setPosition({0, 40, 0});
    host.StepSeconds(1);
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_FALSE(turret->gunCharges[0]->isPlaying()) << "the charge stops with the loop";
}

TEST_F(HazardTest, ASpinningTurretFiresThreeShotsABurstThenPausesItsCoolDown) {
    auto* turret = Spawn<MeteorTurret>("MeteorTurretSpin", {0, 2, 0});
    Show(turret);
    const size_t mounts = turret->guns.size();
    std::vector<double> shots;
    std::vector<size_t> fired;
    size_t last = 0;
    double clock = 0;
    while (clock < 3.5) {
        host.Step();
        clock += 1.0 / 60;
        const size_t live = LiveBullets().size();
        // A shot shows as a rise in the number of live bullets, and the size of the rise tells how
        // many mounts fired together.
        if (live > last) {
            shots.push_back(clock);
            fired.push_back(live - last);
        }
        last = live;
    }
    ASSERT_EQ(shots.size(), 4u);
    for (size_t n : fired)
        EXPECT_EQ(n, mounts) << "one bullet per mount per shot";
    EXPECT_NEAR(shots[1] - shots[0], 0.35, 0.04) << "charge 0.25 s after 0.1 s";
    EXPECT_NEAR(shots[2] - shots[1], 0.35, 0.04);
    // After the third shot the cool-down is added to the usual 0.1 s wait and 0.25 s charge. The
    // fourth shot is the one that proves the pause, so the loop has to run long enough to see it.
    EXPECT_NEAR(shots[3] - shots[2], 0.1 + turret->coolDown + 0.25, 0.04) << "the pause after three";
    // A bullet's direction holds its movement per physics step rather than a unit vector, so its
    // length is 0.6 of the turret's bullet speed times the step.
    for (Bullet* bullet : LiveBullets())
        EXPECT_NEAR(Vector2(bullet->direction.x, bullet->direction.y).magnitude(),
                    turret->bulletSpeed * 0.6f * engine::Time::fixedDeltaTime(), 1e-4f);
}

// ---------------------------------------------------------------- mines

TEST_F(HazardTest, ARadarMineExplodesASecondLaterAndHitsTheShipOnlyWithinItsBlast) {
    struct Case {
        float shipDistanceAtBlast;
        bool hit;
    };
    // Both cases set the mine off from the same spot and differ in where the ship is when it
    // blows. At 1 unit the blast reaches the ship, at 2 it does not. The ship's state is restored
    // first because the first case kills it.
    for (const Case& c : {Case{1.0f, true}, Case{2.0f, false}}) {
        // The ship as it is after a revive, its hit box on again.
        ship->isDead = false;
        ship->invulnerable = false;
        ship->GetComponent<engine::BoxCollider2D>()->setEnabled(true);
        auto* mine = Spawn<CreepMine>("CreepMine", {0, 0, 0});
        Show(mine);
        ship->myTransform()->setPosition({0, -1.8f, 0}); // in the radar, clear of the body
        host.Step(2);
        ASSERT_FALSE(mine->mineRadar->circleCollider->enabled()) << "the radar fires once";
        // The ship is moved while the fuse burns, so being hit depends on its place at the blast
        // and not on having been seen by the radar.
        ship->myTransform()->setPosition({0, -c.shipDistanceAtBlast, 0});
        // The checks at 0.9 s and 1.1 s bracket the one-second fuse.
        host.StepSeconds(0.9);
        EXPECT_TRUE(mine->gameObject()->activeSelf()) << "the fuse still burns";
        host.StepSeconds(0.2);
        EXPECT_FALSE(mine->gameObject()->activeSelf()) << "exploded and parked";
        EXPECT_EQ(ship->isDead, c.hit) << c.shipDistanceAtBlast;
        ship->myTransform()->setPosition({0, -5, 0});
    }
}

TEST_F(HazardTest, AMineTouchedExplodesAtOnce) {
    ship->invulnerable = false;
    auto* mine = Spawn<CreepMine>("CreepMine", {2, 0, 0});
    Show(mine);
    ship->myTransform()->setPosition({2, 0, 0});
    // Two steps are far less than the one-second fuse, so the mine can only have exploded from the
    // touch.
    host.Step(2);
    EXPECT_FALSE(mine->gameObject()->activeSelf());
    EXPECT_TRUE(ship->isDead);
}

TEST_F(HazardTest, ASpikedMineThrowsFiveBulletsWithinSixDegreesOfTheShip) {
    auto* mine = Spawn<CreepMine>("CreepMineSpiked", {1, 2, 0});
    Show(mine);
    // The blast happens inside this call: the spikes are looked up straight after it, without a
    // step in between.
    mine->TakeDamage(1000);
    std::vector<Bullet*> spikes;
    for (GameObject* object : GameObject::All())
        if (object && object->activeInHierarchy() && object->name() == "EnemyBullet")
            spikes.push_back(object->GetComponent<Bullet>());
    ASSERT_EQ(spikes.size(), 5u);
    // The offset from the mine at (1, 2) to the ship at (0, -5). It is written out as numbers, so
    // the test depends on the ship still being at that starting place.
    const Vector2 toShip = Vector2{-1, -7}.normalized();
    for (Bullet* spike : spikes)
        EXPECT_LE(std::fabs(Vector2::SignedAngle(toShip, {spike->direction.x, spike->direction.y})), 6.01f);
}

TEST_F(HazardTest, TwoHitsInOneStepExplodeAMineOnceAndReportOneKill) {
    auto* mine = Spawn<CreepMine>("CreepMineSpiked", {0, 2, 0});
    Spawn("Worker1", {3, 3, 0}); // keeps the wave open
    Show(mine);
    mine->TakeDamage(1000);
    mine->TakeDamage(1000);
    // After two lethal hits this asks for the blast directly, a third way in. The mine's exploded
    // mark has to stop each repeat, or there would be more explosions, more spikes and more
    // reported kills.
    mine->MineExplode(true);
    EXPECT_EQ(ActiveCount("MineExplode"), 1);
    EXPECT_EQ(ActiveCount("EnemyBullet"), 5) << "one set of spikes";
    EXPECT_EQ(hazardsQuestKills, 1);
    EXPECT_EQ(match->enemies.size(), 1u);
}

TEST_F(HazardTest, AShotCutsARunningFuseShortAndAReusedMineIsArmedAgain) {
    auto* mine = Spawn<CreepMine>("CreepMine", {0, 0, 0});
    Show(mine);
    mine->TriggerMine();
    host.StepSeconds(0.3);
    mine->TakeDamage(1000);
    EXPECT_FALSE(mine->gameObject()->activeSelf()) << "the blast at once";
    // The fuse had 0.7 s left when the shot came. Waiting 1.5 s goes past that, so a fuse that was
    // not cancelled with the mine's death would have gone off by now.
    host.StepSeconds(1.5);
    EXPECT_EQ(ActiveCount("MineExplode"), 0) << "the fuse does not go off later";
    auto* again = Spawn<CreepMine>("CreepMine", {0, 0, 0});
    // The checks on the reset are worth something only if this is the same object; a new mine
    // would be armed in any case.
    ASSERT_EQ(again, mine) << "the pool hands the same mine out";
    EXPECT_FALSE(again->exploded);
    EXPECT_TRUE(again->mineRadar->circleCollider->enabled());
    EXPECT_TRUE(again->boxCollider->enabled());
}

// ---------------------------------------------------------------- barrier nodes

namespace {
// Adds barrier nodes to the hazard scene: Node takes one from the pool and sets it up from a
// record, while Rotating and Sliding build the records.
struct NodeTest : HazardTest {
    Barrier* Node(const ObstacleNode& record) {
        GameObject* object = Pooling::Instance()->SpawnObject("Barrier", "Obstacles/");
        auto* node = object->GetComponent<Barrier>();
        node->Setup(0, 400, record, nullptr);
        return node;
    }
    // Adds up the children's own active flags. Arms are switched on and off rather than created
    // and destroyed, so the child count alone would say nothing.
    static int Shown(engine::Transform* container) {
        int shown = 0;
        for (int i = 0; i < container->childCount(); ++i)
            shown += container->GetChild(i)->gameObject()->activeSelf();
        return shown;
    }
    static ObstacleNode Rotating(int arms, float startAngle) {
        ObstacleNode record;
        record.isRotate = true;
        record.armCount = arms;
        record.startAngle = startAngle;
        return record;
    }
    // An offset of 2 at a speed of 2 makes one slide last a second; the waits in the sliding tests
    // follow from that.
    static ObstacleNode Sliding(Vector2 direction, bool looping) {
        ObstacleNode record;
        record.isMoving = true;
        record.moveDirection = direction;
        record.offset = 2;
        record.moveSpeed = 2;
        record.looping = looping;
        return record;
    }
};
} // namespace

TEST_F(NodeTest, ANodeShowsTheArmsOfItsLastSetUpOnlyAndNoneWhenItDoesNotRotate) {
    Barrier* node = Node(Rotating(6, 0));
    ASSERT_EQ(Shown(node->myTransform()->GetChild(0)), 6);
    // The same node is set up again with fewer arms, as happens to a pooled one. Two of the six
    // ends and two of the six lasers must be hidden by it.
    node->Setup(0, 400, Rotating(4, 0), nullptr);
    EXPECT_EQ(Shown(node->myTransform()->GetChild(0)), 4);
    EXPECT_EQ(Shown(node->myTransform()->GetChild(1)), 4);
    ObstacleNode still = Rotating(4, 0);
    still.isRotate = false;
    node->Setup(0, 400, still, nullptr);
    EXPECT_EQ(Shown(node->myTransform()->GetChild(0)), 0);
    EXPECT_EQ(Shown(node->myTransform()->GetChild(1)), 0);
}

TEST_F(NodeTest, AStartAngleOf45PutsTheFirstOfFourArmsNinetyDegreesClockwiseFromUp) {
    Barrier* node = Node(Rotating(4, 45));
    // Stops the turning so that the arms are measured where the set-up put them.
    node->isRotating = false;
    engine::Transform* ends = node->myTransform()->GetChild(0);
    // SignedAngle reports within half a turn and counts clockwise as negative. Going on clockwise
    // from -90 gives -180, -270 and -360, which appear here as 180, 90 and 0.
    const float expected[] = {-90, 180, 90, 0}; // each a further quarter turn clockwise
    for (int i = 0; i < 4; ++i) {
        Vector3 arm = ends->GetChild(i)->position() - node->myTransform()->position();
        EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {arm.x, arm.y}), expected[i], 0.01f) << "arm " << i;
        EXPECT_NEAR(arm.magnitude(), 2.5f, 1e-4f);
        // Its laser lies along it, half-way out.
        auto* laser = node->myTransform()->GetChild(1)->GetChild(i)->GetComponent<BarrierLaser>();
        Vector3 middle = laser->myTransform()->position() - node->myTransform()->position();
        EXPECT_NEAR(Vector3::Distance(middle, arm * 0.5f), 0, 1e-3f);
    }
}

TEST_F(NodeTest, ALoopingSlideGoesBackAndForthAndAStraightOrDiagonalOneStops) {
    Barrier* looping = Node(Sliding({0, 1}, true));
    float highest = 0, lowestAfter = 10;
    for (int frame = 0; frame < 150; ++frame) {
        host.Step();
        float y = looping->myTransform()->localPosition().y;
        highest = std::max(highest, y);
        // The way up takes 1 s, or 60 frames, and the way back as long again. The lowest point is
        // therefore looked for after frame 75, when the node is already coming down; the start at
        // 0 would otherwise satisfy the check.
        if (frame > 75)
            lowestAfter = std::min(lowestAfter, y);
    }
    EXPECT_NEAR(highest, 2, 0.05f) << "2 up";
    EXPECT_NEAR(lowestAfter, 0, 0.05f) << "and back down";
    EXPECT_TRUE(looping->isMoving);
    Pooling::Instance()->ReturnObject("Barrier", looping->gameObject(), 0);

    // Both directions have length 1, since 0.36 + 0.64 = 1, so the slide is 2 units long in either
    // case. After 1.5 s it has been over for half a second.
    for (Vector2 direction : {Vector2{1, 0}, Vector2{0.6f, -0.8f}}) {
        Barrier* node = Node(Sliding(direction, false));
        host.StepSeconds(1.5);
        EXPECT_FALSE(node->isMoving) << direction.x << ", " << direction.y;
        EXPECT_NEAR(node->myTransform()->localPosition().magnitude(), 2, 0.05f) << "one slide's length";
        Pooling::Instance()->ReturnObject("Barrier", node->gameObject(), 0);
    }
}

TEST_F(NodeTest, ALinkLaserFollowsItsSlidingNodes) {
    Barrier* a = Node(Sliding({0, 1}, true));
    a->myTransform()->setLocalPosition({-2, 0, 0});
    GameObject* other = Pooling::Instance()->SpawnObject("Barrier", "Obstacles/");
    Barrier* b = other->GetComponent<Barrier>();
    // An empty record makes this node stand still, so the link has one moving and one fixed end.
    b->Setup(1, 400, ObstacleNode{}, nullptr);
    b->myTransform()->setLocalPosition({2, 0, 0});
    auto* link = Pooling::Instance()->SpawnObject("BarrierLazer", "Obstacles/")->GetComponent<BarrierLaser>();
    link->Init(a, b);
    host.StepSeconds(0.5);
    Vector3 pa = a->myTransform()->position(), pb = b->myTransform()->position();
    EXPECT_GT(pa.y, 0.5f);
    // The link sits half-way between its nodes and is drawn along its own x axis, so its line ends
    // at half the distance while the collider spans the whole. With nodes at (-2, 1) and (2, 0)
    // these are 2.06 and 4.12.
    EXPECT_NEAR(Vector3::Distance(link->myTransform()->position(), (pa + pb) * 0.5f), 0, 1e-3f);
    EXPECT_NEAR(link->lineRenderer->GetPosition(1).x, Vector3::Distance(pa, pb) / 2, 1e-3f);
    EXPECT_NEAR(link->boxCollider2D->size().x, Vector3::Distance(pa, pb), 1e-3f);
}

// ---------------------------------------------------------------- carriers

TEST_F(HazardTest, APortalStaysOpenForItsLongestGroupAndReleasesEveryBodyAtItsMouth) {
    // The three kinds of carrier are held to the same timing and release rules.
    for (CarrierEntry kind : {CarrierEntry::Portal, CarrierEntry::WormHole, CarrierEntry::Carrier}) {
        Entry entry;
        entry.carrierEntryType = kind;
        entry.startPosition = {0, 8.5f, 0};
        entry.spawnPosition = {1, 2, 0};
        entry.spawnDelay = 0.5f;
        // Each group has a start and an interval. Three bodies go into the first and two into the
        // second, so they need 0 + 3 x 0.5 = 1.5 s and 1 + 2 x 1 = 3 s, and the longer one
        // decides.
        entry.entryGroups = {{0, 0.5f}, {1, 1}};
        auto* carrier =
            Pooling::Instance()->SpawnObject("EnemyCarrier", "EnemyEntry/")->GetComponent<EnemyCarrier>();
        carrier->Init(entry, 0);
        std::vector<BaseEnemy*> bodies;
        for (int i = 0; i < 5; ++i) {
            BaseEnemy* body = Spawn("Worker1", {0, 9, 0});
            // Bodies are handed over inactive. Being active at the end is then proof that the
            // carrier released them.
            body->gameObject()->SetActive(false);
            EnemySlot slot;
            slot.enemyPath = {{0, 9, 0}, {static_cast<float>(i) - 2, 3, 0}};
            slot.moveSpeed = 6;
            ASSERT_TRUE(carrier->AddEnemy(body, slot, i < 3 ? 0 : 1));
            bodies.push_back(body);
        }
        EXPECT_FALSE(carrier->AddEnemy(bodies[0], EnemySlot{}, 2)) << "no third group";
        EXPECT_FLOAT_EQ(carrier->OpenTime(), 3) << "max(0 + 3 x 0.5, 1 + 2 x 1)";
        carrier->Spawn();
        // A value of -1 means not seen yet. It lets the loop record the first opening and, after
        // that, the first closing, with 8 s as the limit.
        double opened = -1, closed = -1, clock = 0;
        while (closed < 0 && clock < 8) {
            host.Step();
            clock += 1.0 / 60;
            bool open = carrier->portal->activeSelf();
            if (open && opened < 0) {
                opened = clock;
                EXPECT_NEAR(carrier->myTransform()->position().y, 2, 1e-4f) << "open where the bodies appear";
            }
            if (!open && opened >= 0)
                closed = clock;
        }
        EXPECT_NEAR(opened, 0.5, 0.04) << "after the entry's delay";
        // Half a second to open, the 3 s of the longest group and half a second to close make 4 s
        // with the portal showing.
        EXPECT_NEAR(closed - opened, 0.5 + 3 + 0.5, 0.06) << "open, three seconds, close";
        EXPECT_FALSE(carrier->gameObject()->activeSelf()) << "back in the pool";
        for (BaseEnemy* body : bodies)
            EXPECT_TRUE(body->gameObject()->activeSelf()) << "every body released";
        for (BaseEnemy* body : bodies)
            match->RemoveEnemy(body, false);
    }
}

// ---------------------------------------------------------------- looks

TEST_F(HazardTest, EveryHazardDrawsInItsOwnShapeAndColour) {
    struct Look {
        const char* body;
        testsupport::Rgb colour;
        int least; // pixels of that colour around the body
    };
    const Look looks[] = {
        {"MeteorL", {0x8d, 0x6e, 0x63}, 800},          {"MeteorM1", {0x79, 0x55, 0x48}, 400},
        {"MeteorM2", {0x6d, 0x4c, 0x41}, 400},         {"MeteorS1", {0xa1, 0x88, 0x7f}, 150},
        {"MeteorS2", {0x8d, 0x6e, 0x63}, 150},         {"MeteorTurret", {0xff, 0xb3, 0x00}, 300},
        {"MeteorTurretSpin", {0xff, 0xca, 0x28}, 300}, {"CreepMine", {0xc6, 0x28, 0x28}, 250},
        {"CreepMineSpiked", {0xb7, 0x1c, 0x1c}, 150},
    };
    // Drawing is turned on before the bodies are spawned and stepped, so there are rendered frames
    // for the screenshot to take.
    host.EnableDrawing();
    std::vector<Vector3> places;
    for (size_t k = 0; k < std::size(looks); ++k) {
        // Lays the bodies out in rows of three, 2.2 apart across and 2.6 down. Index 4, for
        // example, lands in the middle of the second row at (0, 1.4). The places are kept in table
        // order so that the pixel check can find each body by its index.
        places.push_back({-2.2f + 2.2f * static_cast<float>(k % 3), 4 - 2.6f * static_cast<float>(k / 3), 0});
        BaseEnemy* body = Spawn(looks[k].body, places.back());
        // Still, so that the picture is where it was put.
        if (auto* turret = dynamic_cast<MeteorTurret*>(body))
            turret->randomRotateGun = false;
    }
    host.Step(2);
    auto file = host.dataPath() / "hazards.png";
    ASSERT_TRUE(host.Screenshot(file));
    // When this variable is set, the picture is also copied to the directory it names, replacing
    // an earlier one. The directory must exist, since this form of copy_file throws on failure.
    if (const char* keep = std::getenv("STARLANE_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "hazards.png",
                                   std::filesystem::copy_options::overwrite_existing);
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    for (size_t k = 0; k < std::size(looks); ++k) {
        Vector3 centre = engine::Camera::main()->WorldToScreenPoint(places[k]);
        // Counts within a box of 100 by 100 pixels around the body's centre. The colour tells the
        // hazards apart and the minimum tells their sizes, so a body drawn too small fails as
        // well.
        EXPECT_GT(shot.Count({centre.x - 50, centre.y - 50, 100, 100}, looks[k].colour), looks[k].least)
            << looks[k].body;
    }
}
