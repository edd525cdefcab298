/*
 * Fires each kind of shot in an empty scene and checks the headings, speeds and times of its
 * bullets. A shot asks the current BulletPool for bullets; the fixture installs one that creates
 * plain objects and records them, and the tests then read each bullet's BulletMover. Shots with no
 * delay between lines fire completely inside Shot(), while delayed shots and the ShotController
 * need the host to be stepped. The last test runs without the recording pool to cover the default
 * one.
 */
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/shots/BulletMover.h"
#include "engine/shots/BulletPool.h"
#include "engine/shots/CircleShot.h"
#include "engine/shots/LinearLockOnShot.h"
#include "engine/shots/LinearShot.h"
#include "engine/shots/NWayLockOnShot.h"
#include "engine/shots/NWayShot.h"
#include "engine/shots/RandomAimingShot.h"
#include "engine/shots/RandomSpreadShot.h"
#include "engine/shots/ShotController.h"
#include "engine/shots/SpiralShot.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace engine;

namespace {
// Hands out fresh bullets and remembers them, with the game time each was taken.
struct RecordingPool : BulletPool {
    struct Fired {
        Ref<GameObject> bullet;
        float time;
        std::string name;
    };
    std::vector<Fired> fired;
    // Creates a bare object with no BulletMover; the mover is there only once the shot has
    // launched the bullet. Recording the game time here lets the controller test check delays
    // afterwards.
    GameObject* GetBullet(const std::string& bulletName, Vector3 position, float rotationZ) override {
        auto* go = GameObject::Create(bulletName);
        go->transform()->setPosition(position);
        go->transform()->setRotationZ(rotationZ);
        fired.push_back({go, Time::time(), bulletName});
        return go;
    }
    void ReturnBullet(GameObject* bullet) override { Destroy(bullet); }

    // Reads the movers as they are now, not as they were when fired, so the bullets must still
    // exist. The angles are not wrapped: a caller that expects 180 passes them through Heading()
    // first.
    std::vector<float> Angles() const {
        std::vector<float> out;
        for (auto& f : fired)
            out.push_back(Mover(f).angle());
        return out;
    }
    // Dereferences the component without a check, so it may be used only on a live bullet that a
    // shot has already launched.
    static BulletMover& Mover(const Fired& f) { return *f.bullet->GetComponent<BulletMover>(); }
};

struct ShotsTest : ::testing::Test {
    engine::testing::TestHost host;
    RecordingPool pool;
    ShotsTest() {
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        BulletPool::Set(&pool);
    }
    // The installed pool is a member of this fixture, so it is taken out here, before the member
    // is destroyed and the global pointer would dangle.
    ~ShotsTest() override { BulletPool::Set(nullptr); }

    // Sets the line delay to 0 so that a whole volley is out when Shot() returns; tests about
    // timing set their own delay afterwards. Angle, speed and the rest keep the shot's defaults.
    template <typename T> static T* MakeShot(Vector2 at = {}) {
        auto* go = GameObject::Create("gun");
        go->transform()->setPosition(at);
        auto* shot = go->AddComponent<T>();
        shot->bulletName = "Bullet";
        shot->nextLineDelay = 0;
        return shot;
    }
    static Transform* Target(Vector2 at) {
        auto* go = GameObject::Create("target");
        go->transform()->setPosition(at);
        return go->transform();
    }
};

// Wrapped to the range (-180, 180] so that expected headings read naturally.
float Heading(float degrees) {
    // fmod keeps the sign of its input and gives a result strictly between -360 and 360, so one
    // correction is enough: 270 becomes -90, and -180 becomes 180.
    float a = std::fmod(degrees, 360.f);
    if (a > 180)
        a -= 360;
    if (a <= -180)
        a += 360;
    return a;
}
} // namespace

TEST_F(ShotsTest, EachKindFiresItsCountDirectionsAndSpeeds) {
    struct Case {
        const char* kind;
        std::function<BaseShot*()> make;
        std::vector<float> angles;
        float speed;
    };
    // Angles grow counterclockwise from straight up: 0 is up, 90 left, 180 down and -90 right.
    // Cases that set no angle or speed expect the defaults, 180 and 2.
    const std::vector<Case> cases = {
        {"line down",
         [] {
             auto* s = MakeShot<LinearShot>();
             s->bulletNum = 3;
             return s;
         },
         {180, 180, 180},
         2},
        {"lock-on line at a target to the right",
         [] {
             auto* s = MakeShot<LinearLockOnShot>();
             s->bulletNum = 2;
             s->bulletSpeed = 5;
             s->targetTransform = Target({3, 0});
             return s;
         },
         {-90, -90},
         5},
        {"n-way: a fan of three, then the last two",
         [] {
             auto* s = MakeShot<NWayShot>();
             // Five bullets in fans of three make one full fan and a rest of two. The full fan is
             // 170, 180, 190, the last wrapping to -170. The pair is centred again, half a step to
             // each side: 175 and 185, which wraps to -175.
             s->bulletNum = 5;
             s->wayNum = 3;
             s->betweenAngle = 10;
             return s;
         },
         {170, 180, -170, 175, -175},
         2},
        {"n-way lock-on centred on a target above",
         [] {
             auto* s = MakeShot<NWayLockOnShot>({1, 1});
             s->bulletNum = 3;
             s->wayNum = 3;
             s->betweenAngle = 20;
             s->targetTransform = Target({1, 6});
             return s;
         },
         {-20, 0, 20},
         2},
        {"circle of four from the right",
         [] {
             auto* s = MakeShot<CircleShot>();
             // Four bullets divide the circle into steps of 90 degrees, counted up from the start
             // angle: -90, 0, 90, 180.
             s->bulletNum = 4;
             s->angle = -90;
             s->bulletSpeed = 1;
             return s;
         },
         {-90, 0, 90, 180},
         1},
        {"spiral winding clockwise",
         [] {
             auto* s = MakeShot<SpiralShot>();
             s->bulletNum = 4;
             s->angle = 90;
             s->betweenAngle = -30;
             return s;
         },
         {90, 60, 30, 0},
         2},
        {"aiming switched off fires along the angle",
         [] {
             auto* s = MakeShot<LinearLockOnShot>();
             s->bulletNum = 1;
             // The target to the right would give -90, so a result of 180 shows that it was
             // ignored.
             s->aiming = false;
             s->targetTransform = Target({3, 0});
             return s;
         },
         {180},
         2},
    };
    for (const auto& c : cases) {
        // Forgets the records only; bullets of earlier cases stay in the scene and are no longer
        // looked at.
        pool.fired.clear();
        c.make()->Shot();
        ASSERT_EQ(pool.fired.size(), c.angles.size()) << c.kind;
        for (size_t i = 0; i < c.angles.size(); ++i) {
            auto& mover = RecordingPool::Mover(pool.fired[i]);
            EXPECT_NEAR(Heading(mover.angle()), c.angles[i], 1e-3f) << c.kind << " bullet " << i;
            EXPECT_FLOAT_EQ(mover.speed(), c.speed) << c.kind;
            EXPECT_NEAR(Heading(pool.fired[i].bullet->transform()->rotationZ()), c.angles[i], 1e-3f)
                << c.kind;
        }
    }
}

TEST_F(ShotsTest, RandomKindsStayInsideTheirArcAndSpeedRange) {
    struct Case {
        const char* kind;
        BaseShot* shot;
        float center;
    };
    auto* spread = MakeShot<RandomSpreadShot>();
    auto* aimed = MakeShot<RandomAimingShot>();
    aimed->targetTransform = Target({-4, 0});
    const Case cases[] = {{"spread about the angle", spread, 180},
                          {"aimed at a target to the left", aimed, 90}};
    for (const auto& c : cases) {
        pool.fired.clear();
        c.shot->bulletNum = 40;
        c.shot->randomSpeedMin = 1;
        c.shot->randomSpeedMax = 3;
        c.shot->Shot();
        ASSERT_EQ(pool.fired.size(), 40u) << c.kind;
        float lowest = 1e9f, highest = -1e9f;
        for (auto& f : pool.fired) {
            auto& mover = RecordingPool::Mover(f);
            // The centre is subtracted before wrapping, so headings on both sides of 180 compare
            // correctly: -170 about a centre of 180 is -350, which wraps to an offset of 10.
            float offset = Heading(mover.angle() - c.center);
            EXPECT_LE(std::fabs(offset), 30.f) << c.kind;
            EXPECT_GE(mover.speed(), 1.f) << c.kind;
            EXPECT_LE(mover.speed(), 3.f) << c.kind;
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
        }
        // The limits above would also hold if all bullets flew along the centre, so the headings
        // must cover more than 20 of the 60 degrees allowed.
        EXPECT_GT(highest - lowest, 20.f) << c.kind << ": the headings spread out";
    }
}

TEST_F(ShotsTest, BulletMoverAppliesSpeedAndAccelerationUntilStopped) {
    auto* shot = MakeShot<LinearShot>({0, 1});
    shot->bulletNum = 1;
    shot->bulletSpeed = 2;
    shot->accelerationSpeed = 1;
    shot->Shot();
    auto& bullet = pool.fired.at(0);
    host.Step(60, 1.0 / 60);
    auto& mover = RecordingPool::Mover(bullet);
    // After 60 steps of 1/60 s the speed is 2 + 1 = 3. The sum 1 + ... + 60 is 1830, and 1830/3600
    // = 61/120, so y ends near -1.508. Moving before the speed grows would give 59/120 and about
    // -1.492, far outside the tolerance.
    EXPECT_NEAR(mover.speed(), 3, 1e-3f);
    // The speed grows before each frame's move: 2 + (1/60)^2 * (1 + ... + 60).
    EXPECT_NEAR(bullet.bullet->transform()->position().y, 1 - (2 + 61.f / 120), 1e-3f);
    EXPECT_NEAR(bullet.bullet->transform()->position().x, 0, 1e-4f);
    mover.Stop();
    Vector3 at = bullet.bullet->transform()->position();
    host.Step(10);
    EXPECT_EQ(bullet.bullet->transform()->position(), at);
    bullet.bullet->SetActive(false);
    bullet.bullet->SetActive(true);
    EXPECT_FALSE(mover.moving()) << "a parked bullet waits for its next shot";
}

// A copy of a bullet in flight flies on by itself from where it was copied, and the original goes on
// when the copy goes: each mover's state is its own.
TEST_F(ShotsTest, ACopiedBulletInFlightMovesOnItsOwn) {
    auto* original = GameObject::Create("bullet");
    original->AddComponent<BulletMover>()->Begin(180, 6, 0); // down
    auto halfASecond = [&] { host.Step(30, 1.0 / 60); };
    halfASecond();
    ASSERT_NEAR(original->transform()->position().y, -3, 1e-3f);
    GameObject* copy = Instantiate(*original);
    // Begin() gives the copy a new course from where it is: 4 units a second for half a second
    // takes it to x = -2, while y stays at the copied -3.
    copy->GetComponent<BulletMover>()->Begin(90, 4, 0); // to the left
    halfASecond();
    EXPECT_NEAR(original->transform()->position().y, -6, 1e-3f);
    EXPECT_NEAR(original->transform()->position().x, 0, 1e-3f) << "the copy's turn is not the original's";
    EXPECT_NEAR(copy->transform()->position().x, -2, 1e-3f);
    EXPECT_NEAR(copy->transform()->position().y, -3, 1e-3f);
    // The original must keep being moved once the copy is gone: another half second at speed 6
    // takes it from -6 to -9.
    DestroyImmediate(copy);
    halfASecond();
    EXPECT_NEAR(original->transform()->position().y, -9, 1e-3f);
    EXPECT_FLOAT_EQ(original->GetComponent<BulletMover>()->speed(), 6);
}

TEST_F(ShotsTest, LockOnShotFollowsAMovingTarget) {
    auto* shot = MakeShot<LinearLockOnShot>();
    shot->bulletNum = 3;
    shot->nextLineDelay = 0.1f;
    Transform* target = Target({2, 0});
    shot->targetTransform = target;
    shot->Shot();
    EXPECT_TRUE(shot->shooting());
    // The first bullet left inside Shot(), aimed right at -90. Moving the target before each 0.1 s
    // step makes the second bullet aim down and the third left, so an aim fixed at the start would
    // fail.
    target->setPosition(Vector2{0, -2});
    host.StepSeconds(0.1);
    target->setPosition(Vector2{-2, 0});
    host.StepSeconds(0.1);
    ASSERT_EQ(pool.fired.size(), 3u);
    auto angles = pool.Angles();
    EXPECT_NEAR(angles[0], -90, 1e-3f);
    EXPECT_NEAR(Heading(angles[1]), 180, 1e-3f);
    EXPECT_NEAR(angles[2], 90, 1e-3f);
    host.Step();
    EXPECT_FALSE(shot->shooting());
    DestroyImmediate(target->gameObject());
    pool.fired.clear();
    // The delay is still 0.1 s, so just the first bullet is out here. With its target destroyed it
    // takes the default angle of 180 instead of the last aim, 90.
    shot->Shot();
    EXPECT_NEAR(Heading(pool.Angles().at(0)), 180, 1e-3f) << "a lost target leaves the shot on its angle";
}

TEST_F(ShotsTest, AShotStoppedOrParkedInTheMiddleFiresNoMore) {
    struct Case {
        const char* how;
        std::function<void(BaseShot*)> stop;
    };
    const Case cases[] = {
        {"StopShot", [](BaseShot* s) { s->StopShot(); }},
        {"object parked", [](BaseShot* s) { s->gameObject()->SetActive(false); }},
    };
    for (const auto& c : cases) {
        pool.fired.clear();
        auto* shot = MakeShot<LinearShot>();
        shot->bulletNum = 10;
        shot->nextLineDelay = 0.1f;
        shot->Shot();
        host.StepSeconds(0.2); // bullets at 0, 0.1 and 0.2 s
        ASSERT_EQ(pool.fired.size(), 3u) << c.how;
        c.stop(shot);
        EXPECT_FALSE(shot->shooting()) << c.how;
        // Seven of the ten bullets are still due, 0.1 s apart, so one second would be long enough
        // for all of them to show if the stop had failed.
        host.StepSeconds(1);
        EXPECT_EQ(pool.fired.size(), 3u) << c.how;
        for (auto& f : pool.fired)
            EXPECT_TRUE(RecordingPool::Mover(f).moving()) << c.how << ": bullets already out fly on";
    }
}

TEST_F(ShotsTest, ControllerFiresItsListWithTheDelays) {
    auto* first = MakeShot<LinearShot>();
    first->bulletNum = 1;
    first->bulletName = "A";
    auto* second = MakeShot<LinearShot>();
    second->bulletNum = 1;
    second->bulletName = "B";
    auto* controller = GameObject::Create("boss")->AddComponent<ShotController>();
    // The number beside a shot is the wait after it, not before it: the first fires at once, the
    // second 0.5 s later, and when looping the first comes round 0.25 s after that.
    controller->shotList = {{first, 0.5f}, {second, 0.25f}};
    host.Step();
    float t0 = Time::time();
    controller->StartShotRoutine();
    host.StepSeconds(2);
    ASSERT_EQ(pool.fired.size(), 2u);
    EXPECT_EQ(pool.fired[0].name, "A");
    EXPECT_NEAR(pool.fired[0].time, t0, 1e-4f);
    EXPECT_EQ(pool.fired[1].name, "B");
    // A wait ends on the first frame that reaches its duration, so the shot may come up to one
    // frame, 1/60 s, late.
    EXPECT_NEAR(pool.fired[1].time - t0, 0.5f, 1.f / 60 + 1e-4f);
    EXPECT_FALSE(controller->shooting());

    pool.fired.clear();
    controller->loop = true;
    controller->StartShotRoutine();
    host.StepSeconds(1.6); // A at 0, B at 0.5, A at 0.75, B at 1.25, A at 1.5
    std::string order;
    for (auto& f : pool.fired)
        order += f.name;
    EXPECT_EQ(order, "ABABA");
    EXPECT_TRUE(controller->shooting());
    controller->StopShotRoutine();
    // The last A fired at 1.5 s, so the next B was due at 2.0 s, inside this second; a count still
    // at 5 shows that the stop took effect.
    host.StepSeconds(1);
    EXPECT_EQ(pool.fired.size(), 5u);
}

namespace {
// A shot of the game's kind: it fires whichever child has fired least, reusing the children's own
// patterns instead of firing bullets itself.
struct LeastUsedGroup : BaseShot {
    std::vector<std::pair<Ref<BaseShot>, int>> children;
    void Shot() override {
        // min_element returns the first of equal counts, so ties go to the child added earliest.
        // For an empty list it returns end(), which must not be dereferenced, hence the check
        // below.
        auto least = std::min_element(children.begin(), children.end(),
                                      [](auto& a, auto& b) { return a.second < b.second; });
        if (least == children.end())
            return;
        least->first->Shot();
        ++least->second;
    }

protected:
    // Shot() is replaced as a whole and uses neither of these; the group has no lines of its own
    // to fire.
    int LineCount() const override { return 0; }
    void FireLine(const Line&) override {}
};
} // namespace

TEST_F(ShotsTest, AShotCanBeSubclassedToFireOtherShots) {
    auto* group = MakeShot<LeastUsedGroup>();
    for (const char* name : {"L", "M", "R"}) {
        auto* child = MakeShot<CircleShot>();
        child->bulletNum = 2;
        child->bulletName = name;
        group->children.emplace_back(child, 0);
    }
    // The first three shots raise each count to 1 in list order, and the fourth meets a tie and
    // goes back to L. Every child fires two bullets, so each letter appears twice in a row.
    for (int i = 0; i < 4; ++i)
        group->Shot();
    std::string order;
    for (auto& f : pool.fired)
        order += f.name;
    EXPECT_EQ(order, "LLMMRRLL");
}

TEST(BulletPoolTest, WithoutAGamePoolBulletsAreBuiltFromTheirTemplate) {
    engine::testing::TestHost host;
    SceneManager::Register("Empty", [] {});
    host.LoadScene("Empty");
    // The template adds nothing to the object, so the movers counted below are not its doing.
    Templates::Register("Bullets/Plain", [](GameObject&) {});
    auto* gun = GameObject::Create("gun");
    auto* shot = gun->AddComponent<CircleShot>();
    shot->bulletName = "Bullets/Plain";
    shot->bulletNum = 3;
    shot->Shot();
    EXPECT_EQ(FindObjectsOfType<BulletMover>().size(), 3u);
    shot->bulletName = "Bullets/Missing";
    shot->Shot(); // logged, nothing fired
    EXPECT_EQ(FindObjectsOfType<BulletMover>().size(), 3u);
    BulletPool::Current().ReturnBullet(FindObjectOfType<BulletMover>()->gameObject());
    // The count is taken after a step, so the test does not require a returned bullet to vanish
    // inside the call.
    host.Step();
    EXPECT_EQ(FindObjectsOfType<BulletMover>().size(), 2u);
}
