// Golem: its hand pick, its group shooters (rotation, warnings, the busy mark), its clap, roar and
// hand attacks fired by the clips' events, its shock waves and rocks, and the full fight to a won level.
#include "bosses/Golem/GolemBehavior.h"
#include "bosses/Golem/GolemMeteor.h"
#include "bosses/Golem/GolemShockWave.h"
#include "bosses/Golem/GroupShooter.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/shots/LinearShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/LevelScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::GameObject;

namespace {
GolemBehavior* Golem(testsupport::BossFight& fight) {
    return dynamic_cast<GolemBehavior*>(fight.boss());
}

// How often the group has fired each of its children, in list order.
std::vector<int> Counts(const GroupShooter& group) {
    std::vector<int> counts;
    for (const HellShooter& hs : group.hellShooters)
        counts.push_back(hs.shotCount);
    return counts;
}

int Total(const GroupShooter& group) {
    int total = 0;
    for (int count : Counts(group))
        total += count;
    return total;
}

// A real straight shot that also counts its fire calls.
struct CountingShot : engine::LinearShot {
    int fired = 0;
    void Shot() override {
        ++fired;
        LinearShot::Shot();
    }
};

// A group of `children` counting shots in the level scene, started as a boss's group would be.
struct GroupFixture {
    GroupShooter* group = nullptr;
    std::vector<CountingShot*> children;

    GroupFixture(engine::testing::TestHost& host, int count) {
        engine::Templates::Register("Prefabs/Test/Group", [count](GameObject& root) {
            auto* g = root.AddComponent<GroupShooter>();
            for (int i = 0; i < count; ++i) {
                GameObject* child = GameObject::Create("Child" + std::to_string(i), root.transform());
                child->transform()->setLocalPosition({static_cast<float>(i) - 1, 0, 0});
                auto* shot = child->AddComponent<CountingShot>();
                shot->bulletName = "EnemyBullet";
                shot->bulletNum = 1;
                g->childsShooter.emplace_back(shot);
            }
        });
        GameObject* root = engine::Instantiate(*engine::Templates::Load("Prefabs/Test/Group"));
        root->transform()->setPosition({0, 2, 0});
        host.Step();
        group = root->GetComponent<GroupShooter>();
        for (const auto& child : group->childsShooter)
            children.push_back(dynamic_cast<CountingShot*>(child.get()));
    }

    std::vector<int> Fired() const {
        std::vector<int> fired;
        for (const CountingShot* child : children)
            fired.push_back(child->fired);
        return fired;
    }
    engine::LineRenderer* Line(int child) const {
        return children[static_cast<size_t>(child)]
            ->transform()
            ->GetChild(0)
            ->GetComponent<engine::LineRenderer>();
    }
};

// Counts the boss-kill reports on the quest bus.
struct GolemKillReports {
    int count = 0;
    GolemKillReports() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_BOSS_KILLED,
            EventDispatcher::Callback(this, "kill", [this](const std::any&) { ++count; }));
    }
};

// Watches the hand guns: which hand threw, in order.
struct HandWatch {
    HandWatch(engine::BaseShot* l, engine::BaseShot* r) : left(l), right(r) {}
    engine::BaseShot* left;
    engine::BaseShot* right;
    bool wasLeft = false, wasRight = false;
    std::string order;

    void Step() {
        const bool l = left->shooting(), r = right->shooting();
        if (l && !wasLeft)
            order += 'L';
        if (r && !wasRight)
            order += 'R';
        wasLeft = l;
        wasRight = r;
    }
};
} // namespace

TEST(GolemHands, NeverTheSameHandThreeTimesRunning) {
    struct Case {
        int left, right, draw;
        bool pickLeft;
    };
    const Case cases[] = {
        {0, 0, 1, true},  {0, 0, 2, false}, {1, 0, 1, true},  {1, 0, 2, false},
        {2, 0, 1, false}, {0, 2, 2, true},  {0, 1, 2, false}, {0, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " left, " << c.right << " right, draw " << c.draw);
        int left = c.left, right = c.right;
        EXPECT_EQ(GolemBehavior::PickLeftHand(left, right, c.draw), c.pickLeft);
        EXPECT_EQ(left, c.pickLeft ? c.left + 1 : 0);
        EXPECT_EQ(right, c.pickLeft ? 0 : c.right + 1);
    }
    // Whatever the draws, no three in a row; the same draw for ever alternates pairs.
    for (int draw : {1, 2}) {
        int left = 0, right = 0;
        std::string order;
        for (int i = 0; i < 9; ++i)
            order += GolemBehavior::PickLeftHand(left, right, draw) ? 'L' : 'R';
        EXPECT_EQ(order, draw == 1 ? "LLRLLRLLR" : "RRLRRLRRL");
    }
}

// Each fire goes to the least fired idle child, ties to the earliest; a warned child is counted at
// once, fired when its line has shrunk away 1.5 s later, and is a candidate again once it has fired.
TEST(GolemGroupShooter, FiresTheLeastUsedChildAtOnceOrAfterItsWarning) {
    engine::testing::TestHost host{71};
    testsupport::OpenLevel(host, 1);
    GroupFixture f(host, 3);
    ASSERT_EQ(f.group->hellShooters.size(), 3u);
    EXPECT_FALSE(f.Line(0)->gameObject()->activeSelf()) << "each child's warning line waits hidden";

    f.group->Shot();
    EXPECT_EQ(f.Fired(), (std::vector<int>{0, 0, 0})) << "the pattern call fires nothing";
    const std::vector<std::vector<int>> afterEach = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}};
    for (const auto& expected : afterEach) {
        f.group->Shoot(false);
        EXPECT_EQ(f.Fired(), expected);
    }
    EXPECT_TRUE(f.group->isDoneShooting());

    // Child 1 is now the least fired: warned, counted, not fired, and out of the choice meanwhile.
    f.group->Shoot(true);
    EXPECT_EQ(Counts(*f.group), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(f.Fired(), (std::vector<int>{2, 1, 1}));
    EXPECT_FALSE(f.group->isDoneShooting());
    engine::LineRenderer* line = f.Line(1);
    EXPECT_TRUE(line->gameObject()->activeSelf());
    EXPECT_NEAR(line->GetPosition(0).x, 0, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).x, 0, 1e-4f) << "straight down";
    EXPECT_NEAR(line->GetPosition(1).y, -Static::MaxY() - 1, 1e-4f) << "to a unit below the screen";
    f.group->Shoot(false);
    f.group->Shoot(false);
    EXPECT_EQ(f.Fired(), (std::vector<int>{3, 1, 2})) << "the warned child is skipped";
    host.StepSeconds(0.75);
    EXPECT_NEAR(line->startWidth, f.group->warningWidth / 2, 0.02f);
    host.StepSeconds(0.7);
    EXPECT_EQ(f.children[1]->fired, 1) << "not before 1.5 s";
    host.StepSeconds(0.1);
    EXPECT_EQ(f.children[1]->fired, 2);
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_TRUE(f.group->isDoneShooting()) << "fired, the child is no longer marked";
    f.group->Shoot(false);
    EXPECT_EQ(f.Fired(), (std::vector<int>{3, 3, 2})) << "and is chosen again";

    // A warning cut short (the boss's death stops the group's routines) frees its child too.
    f.group->Shoot(true);
    f.group->StopAllRoutines();
    EXPECT_TRUE(f.group->isDoneShooting());
    host.StepSeconds(2);
    EXPECT_EQ(f.Fired(), (std::vector<int>{3, 3, 2}));
}

// The shock wave hurts only while it grows (half a second, 2.5 scale units a second), fades in
// 0.02 s and goes back to the store; a rock takes its size and spin from its ranges each throw.
TEST(GolemProjectiles, ShockWaveHitsOnlyWhileGrowingAndRocksDrawTheirLook) {
    engine::testing::TestHost host{72};
    testsupport::OpenLevel(host, 1);
    Pooling* pool = Pooling::Instance();
    // Away from the ship, which a wave would hit.
    auto* wave = pool->SpawnBullet<GolemShockWave>("GolemShockWave");
    wave->transform()->setPosition({-2, 2.5f, 0});
    auto* collider = wave->GetComponent<engine::BoxCollider2D>();
    host.Step();
    EXPECT_NEAR(wave->transform()->localScale().x, GolemShockWave::kStartScale, 1e-4f)
        << "in view: it starts";
    EXPECT_TRUE(collider->enabled());
    host.StepSeconds(0.2);
    EXPECT_NEAR(wave->transform()->localScale().x - GolemShockWave::kStartScale, 0.5f, 0.05f)
        << "2.5 a second";
    EXPECT_TRUE(collider->enabled());
    ASSERT_TRUE(host.StepUntil([&] { return !collider->enabled(); }, 0.4));
    EXPECT_NEAR(wave->transform()->localScale().x, GolemShockWave::kFullScale, 0.06f);
    EXPECT_TRUE(wave->gameObject()->activeSelf()) << "fading";
    EXPECT_NEAR(GolemShockWave::kFadeTime, 0.02f, 1e-6f);
    host.Step(2);
    EXPECT_FALSE(wave->gameObject()->activeSelf()) << "gone after the fade";
    EXPECT_TRUE(wave->inPool) << "back in the store, to be thrown again";

    std::vector<GolemMeteor*> rocks;
    for (int i = 0; i < 20; ++i) {
        auto* rock = pool->SpawnBullet<GolemMeteor>("GolemMeteor");
        rock->transform()->setPosition({2, 2.5f, 0});
        rocks.push_back(rock);
    }
    std::vector<float> sizes;
    for (GolemMeteor* rock : rocks) {
        const float size = rock->transform()->localScale().x;
        EXPECT_GE(size, rock->randomRange[0] / 10.f - 1e-4f);
        EXPECT_LT(size, rock->randomRange[1] / 10.f);
        EXPECT_GE(rock->rotateSpeed, rock->rotateRange[0]);
        EXPECT_LT(rock->rotateSpeed, rock->rotateRange[1]);
        sizes.push_back(size);
    }
    EXPECT_NE(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()));
    GolemMeteor* rock = rocks.front();
    const float before = rock->stone->localRotationZ();
    host.StepSeconds(0.5);
    EXPECT_NEAR(rock->stone->localRotationZ() - before, rock->rotateSpeed * 0.5f,
                std::abs(rock->rotateSpeed) * 0.05f + 0.5f);
}

// The attacks by hand: the clap's volleys 0.7 s apart while they fit in its length, the roar's three
// volleys from the middle group, and an attack type the clips do not know, which does nothing.
TEST(GolemAttacks, ClapVolleysRoarAndUnknownAttacks) {
    engine::testing::TestHost host{73};
    testsupport::BossFight fight(host, "Golem");
    ASSERT_TRUE(fight.Start());
    GolemBehavior* golem = Golem(fight);
    ASSERT_NE(golem, nullptr);
    // Only the attacks started here run.
    golem->StopAllRoutines();
    GroupShooter* leftUp = golem->Group("leftUpShooter");
    GroupShooter* rightUp = golem->Group("rightUpShooter");
    GroupShooter* middle = golem->Group("middleShooter");
    ASSERT_TRUE(leftUp && rightUp && middle);

    struct Clap {
        float length;
        std::vector<double> volleys;
    };
    const Clap claps[] = {{2, {0, 0.7, 1.4}}, {0.7f, {0}}, {0.5f, {0}}, {1.5f, {0, 0.7, 1.4}}};
    for (const Clap& c : claps) {
        SCOPED_TRACE(c.length);
        golem->timeAttack4 = c.length;
        const int leftBefore = Total(*leftUp), rightBefore = Total(*rightUp);
        std::vector<double> volleys;
        golem->DoActionAttacker(GOLEM_ATTACK_TYPE::CLAP_ATTACK);
        double t = 0;
        int seen = 0;
        while (t < 2.5) {
            while (Total(*leftUp) - leftBefore > seen) {
                volleys.push_back(t);
                ++seen;
            }
            host.Step();
            t += 1.0 / 60;
        }
        ASSERT_EQ(volleys.size(), c.volleys.size());
        for (size_t i = 0; i < volleys.size(); ++i)
            EXPECT_NEAR(volleys[i], c.volleys[i], 0.04);
        EXPECT_EQ(Total(*rightUp) - rightBefore, seen) << "both upper groups each volley";
    }

    const std::vector<int> before = Counts(*middle);
    golem->DoActionAttacker(GOLEM_ATTACK_TYPE::MIDDLE_ATTACK);
    host.StepSeconds(0.5);
    std::vector<int> after = Counts(*middle);
    for (size_t i = 0; i < after.size(); ++i)
        after[i] -= before[i];
    EXPECT_EQ(after, (std::vector<int>{1, 1, 1})) << "three volleys, each from the least used child";

    const int clapTotal = Total(*leftUp), roarTotal = Total(*middle);
    for (int type : {-1, 4, 7})
        golem->DoActionAttacker(static_cast<GOLEM_ATTACK_TYPE>(type));
    host.StepSeconds(1);
    EXPECT_EQ(Total(*leftUp), clapTotal);
    EXPECT_EQ(Total(*middle), roarTotal);
    EXPECT_FALSE(golem->Gun("LRandomSpreadShot")->shooting());
    EXPECT_FALSE(golem->Gun("RRandomSpreadShot")->shooting());
}

// The whole fight: the hands alternate in phase 1 (never three alike), phase 2 roars, phase 3 opens
// with the clap; each phase change raises its four shots once; then the death and the gold.
TEST(GolemFight, EveryAttackFiresOnItsClipAndTheFightIsWon) {
    engine::testing::TestHost host{74};
    testsupport::BossFight fight(host, "Golem");
    ASSERT_TRUE(fight.Start());
    GolemBehavior* golem = Golem(fight);
    ASSERT_NE(golem, nullptr);
    GolemKillReports kills;
    // The scaling row reaches the hands and the rock showers.
    EXPECT_GE(golem->Gun("LRandomSpreadShot")->bulletNum, 8);
    EXPECT_LE(golem->Gun("RRandomSpreadShot")->bulletNum, 18);
    EXPECT_GE(golem->Gun("Shooter11")->randomSpeedMin, 2.5f);
    EXPECT_LE(golem->Gun("Shooter24")->randomSpeedMax, 7.5f);
    fight.HoldFire(true);

    HandWatch hands{golem->Gun("LRandomSpreadShot"), golem->Gun("RRandomSpreadShot")};
    for (int i = 0; i < 60 * 24; ++i) {
        host.Step();
        hands.Step();
    }
    EXPECT_GE(hands.order.size(), 8u) << hands.order;
    EXPECT_EQ(hands.order.find("LLL"), std::string::npos) << hands.order;
    EXPECT_EQ(hands.order.find("RRR"), std::string::npos) << hands.order;
    EXPECT_GT(fight.ColourAtBody("golem.png", 0xa0, 0x52, 0x2d, 1.6f), 300) << "the sienna body";

    struct Raised {
        const char* name;
        int phase; // the phase index that raises it
        int bullets = 0;
        float speedMin = 0;
    };
    std::vector<Raised> raised = {{"Shooter11", 1}, {"Shooter13", 1}, {"Shooter21", 1}, {"Shooter23", 1},
                                  {"Shooter12", 2}, {"Shooter14", 2}, {"Shooter22", 2}, {"Shooter24", 2}};
    for (Raised& r : raised) {
        r.bullets = golem->Gun(r.name)->bulletNum;
        r.speedMin = golem->Gun(r.name)->randomSpeedMin;
    }
    auto expectRaisedUpTo = [&](int phase) {
        for (const Raised& r : raised) {
            SCOPED_TRACE(r.name);
            const bool up = r.phase <= phase;
            EXPECT_EQ(golem->Gun(r.name)->bulletNum, r.bullets + up);
            EXPECT_NEAR(golem->Gun(r.name)->randomSpeedMin, r.speedMin + (up ? 0.5f : 0), 1e-4f);
        }
    };

    // Phase 2: after its stun, a roar opens every round of three attacks.
    GroupShooter* middle = golem->Group("middleShooter");
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(3000) == 0 && fight.phaseIndex() == 1; }, 10));
    const int roars = Total(*middle);
    host.StepSeconds(3.5);
    expectRaisedUpTo(1);
    host.StepSeconds(2);
    EXPECT_EQ(Total(*middle) - roars, 3) << "one roar of three volleys";

    // Phase 3: the clap comes first, right after the stun: three volleys from each upper group.
    GroupShooter* leftUp = golem->Group("leftUpShooter");
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(3000) == 0 && fight.phaseIndex() == 2; }, 10));
    const int claps = Total(*leftUp);
    hands.order.clear();
    for (int i = 0; i < 330; ++i) {
        host.Step();
        hands.Step();
    }
    expectRaisedUpTo(2);
    EXPECT_EQ(Total(*leftUp) - claps, 3);
    EXPECT_TRUE(hands.order.empty()) << "the cool-down follows the clap";

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(3000), (std::vector<int>{2}));
    EXPECT_EQ(kills.count, 1);
    testsupport::ExpectWonAndPaid(fight);
}
