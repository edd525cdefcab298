/*
 * Checks the behaviours that act for a whole wave by making each on an object of its own and
 * calling it directly. A script sets the modifiers, SetSkillRate joins them with a difficulty row
 * and the shared scaling, and Action then orders single bodies, whose own Attack, Dive or Stalk
 * components show the result. Bodies are therefore made before the tuning or the order that should
 * reach them. The last two tests look at pooled bodies and at the order of the banner's animation
 * events.
 */
#include "MatchScene.h"

#include "match/BehaviorCount.h"
#include "match/WaveAttack.h"
#include "match/WaveDive.h"
#include "match/WaveFreeShooting.h"
#include "match/WaveStalk.h"
#include "match/WaveTextEvent.h"

#include "arena/Bullet.h"
#include "enemies/Attack.h"
#include "enemies/Dive.h"
#include "enemies/Stalk.h"

#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

#include <algorithm>
#include <set>

using engine::Vector3;

namespace {
struct WaveBehaviours : MatchScene {
    template <typename T> T* Make() { return engine::GameObject::Create("Behaviours")->AddComponent<T>(); }
    BaseEnemy* Creep(const std::string& slotId, Vector3 at = {0, 2, 0}) {
        BaseEnemy* body = Body("Worker1", EnemyType::Creep, at);
        body->enemySlot.slotId = slotId;
        return body;
    }
};
} // namespace

TEST_F(WaveBehaviours, TheScriptsSetTheShootingAndDivingModifiers) {
    struct Case {
        BehaviorScript script;
        float speed, amount, coolDown;
        bool mass;
        float diveAmount, diveSpeed;
    };
    const Case cases[] = {
        {BehaviorScript::MixedBalance, 1, 1, 1, false, 1, 1},
        {BehaviorScript::MixedDiveFocus, 0.5f, 1, 1, false, 1.5f, 1},
        {BehaviorScript::MixedShootFocus, 1.25f, 1, 1, false, 0.5f, 0.75f},
        {BehaviorScript::ShootOnlyStraight, 1.25f, 1.5f, 0.5f, true, 1, 1},
        {BehaviorScript::ShootOnlyAim, 1.25f, 1.25f, 0.75f, true, 1, 1},
        {BehaviorScript::DiveOnlyStraight, 1, 1, 1, false, 1.75f, 1.25f},
        {BehaviorScript::DiveOnlyHoming, 1, 1, 1, false, 1.5f, 1},
        {BehaviorScript::MixedBalanceWeak, 0.5f, 1, 1, false, 0.5f, 1},
        {BehaviorScript::AimedShotOnlyWeak, 0.5f, 0.5f, 1, false, 1, 1},
        {BehaviorScript::StalkWave, 1, 1, 1, false, 1, 1},
    };
    auto* attack = Make<WaveAttack>();
    auto* dive = Make<WaveDive>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.script));
        attack->SetModifier(BehaviorScript::ShootOnlyStraight); // every call starts again from 1
        attack->SetModifier(c.script);
        EXPECT_FLOAT_EQ(attack->bulletSpeedMod, c.speed);
        EXPECT_FLOAT_EQ(attack->bulletAmountMod, c.amount);
        EXPECT_FLOAT_EQ(attack->bulletCoolDownMod, c.coolDown);
        EXPECT_EQ(attack->massShoot, c.mass);
        // DiveOnlyStraight leaves 1.75 and 1.25 behind. If the next call multiplied onto them,
        // MixedShootFocus would end at an amount of 0.875 instead of 0.5, and StalkWave would not
        // get back to 1.
        dive->SetModifier(BehaviorScript::DiveOnlyStraight);
        dive->SetModifier(c.script);
        EXPECT_FLOAT_EQ(dive->diveAmountMod, c.diveAmount);
        EXPECT_FLOAT_EQ(dive->diveSpeedMod, c.diveSpeed);
    }
}

TEST_F(WaveBehaviours, ACountIsTheWholePartPlusOneByTheFractionAndNothingBelowOne) {
    struct Case {
        float amount;
        int low, high;
    };
    // Low and high are the ends a draw may reach. 3.25 gives 3 or 4 and a whole amount gives
    // itself, but 0.9 stays at 0, since below one the fraction earns no chance of a count.
    for (Case c : {Case{0.9f, 0, 0}, Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 2, 2}, Case{1.5f, 1, 2},
                   Case{3.25f, 3, 4}}) {
        std::set<int> seen;
        // Two hundred draws make a missed end very unlikely: if one draw in four of 3.25 gives a
        // 4, the odds of never seeing it are 0.75 to the power 200, about 1e-25.
        for (int i = 0; i < 200; ++i)
            seen.insert(BehaviorCount::FromAmount(c.amount));
        EXPECT_EQ(*seen.begin(), c.low) << c.amount;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.amount;
    }
    EXPECT_EQ(BehaviorCount::Draw(0), 1) << "a limit of 0 still orders one";
    EXPECT_EQ(BehaviorCount::Draw(1), 1);
    for (int i = 0; i < 50; ++i) {
        int n = BehaviorCount::Draw(3);
        EXPECT_TRUE(n >= 1 && n <= 3);
        float gap = BehaviorCount::OrderGap();
        EXPECT_TRUE(gap >= 0.25f && gap <= 0.75f);
    }
}

TEST_F(WaveBehaviours, TheDiveKindIsDrawnByWeightAndARepeatedKindCountsOnce) {
    auto* dive = Make<WaveDive>();
    EXPECT_EQ(dive->KindFor(0), BehaviorType::Dive) << "a wave that names no kind dives the plain way";
    for (BehaviorType kind : {BehaviorType::Dive, BehaviorType::SDive, BehaviorType::SDive})
        dive->NameInWave(kind);
    dive->SetSkillRate(MobBehaviorDifficult(), Data().difficultScaling, BehaviorScript::MixedBalance);
    // Dive weighs 100 and SDive 5 here. SDive was named twice above, and counting it twice would
    // make the total 110.
    EXPECT_EQ(dive->totalRandomValue, 105);
    struct Case {
        int r;
        BehaviorType kind;
    };
    // Rolls on both sides of the border: 0 to 99 fall to the first kind named, 100 to 104 to the
    // second, and 104 is the last roll below the total.
    for (Case c : {Case{0, BehaviorType::Dive}, Case{99, BehaviorType::Dive}, Case{100, BehaviorType::SDive},
                   Case{104, BehaviorType::SDive}})
        EXPECT_EQ(dive->KindFor(c.r), c.kind) << c.r;
}

TEST_F(WaveBehaviours, TuningADiveHandsTheWaveSpeedsToEveryDiverAndSetsItsTimes) {
    ClearLive();
    BaseEnemy* body = Creep("0.0");
    auto* dive = Make<WaveDive>();
    MobBehaviorDifficult row;
    row.initialSpeed = 2;
    row.acceleration = 0.5f;
    row.diveTurnRate = 3;
    row.diveCoolDown = 2;
    const DifficultScaling& scaling = Data().difficultScaling;
    dive->SetSkillRate(row, scaling, BehaviorScript::DiveOnlyStraight);
    auto* own = body->GetComponent<Dive>();
    ASSERT_NE(own, nullptr);
    // Scaling, row and script modifier are multiplied: 2 and 1.25 make the shared speed 2.5 times
    // as high. The turn rate takes no script modifier.
    EXPECT_FLOAT_EQ(own->initialSpeed, scaling.initialSpeed * 2 * 1.25f);
    EXPECT_FLOAT_EQ(own->diveTurnRate, scaling.turnRate * 3);
    EXPECT_FLOAT_EQ(own->acceleration, scaling.diveAcceleration * 0.5f * 1.25f);
    // The cool-down is divided by the row's value, so a higher value means a shorter wait: 2
    // halves it.
    EXPECT_FLOAT_EQ(dive->defaultCoolDown, scaling.diveCoolDown / 2);
    EXPECT_FLOAT_EQ(dive->coolDown, 0);
}

TEST_F(WaveBehaviours, AMassShootSpreadsItsShootersOverTheColumnsByTheWholeNumberAfterTheDot) {
    // The text after the dot has to be a whole number. No dot, nothing after it or a trailing
    // letter gives -1, which is no column.
    EXPECT_EQ(WaveAttack::ColumnOf("0.1"), 1);
    EXPECT_EQ(WaveAttack::ColumnOf("2.10"), 10) << "10 is not 1";
    EXPECT_EQ(WaveAttack::ColumnOf("3"), -1);
    EXPECT_EQ(WaveAttack::ColumnOf("3."), -1);
    EXPECT_EQ(WaveAttack::ColumnOf("3.1a"), -1);

    ClearLive();
    auto* attack = Make<WaveAttack>();
    BaseEnemy* column0[] = {Creep("0.0"), Creep("1.0")};
    BaseEnemy* column1[] = {Creep("0.1"), Creep("1.1")};
    for (int run = 0; run < 10; ++run) {
        EnemyPick from, shooters;
        for (BaseEnemy* body : {column0[0], column0[1], column1[0], column1[1]})
            from.push_back(body);
        // Three shooters over two columns: the first pass takes one from each and the third comes
        // from a second pass. That is why only the first two are checked for their columns, in
        // either order.
        attack->PickOverColumns(3, 2, from, shooters);
        ASSERT_EQ(shooters.size(), 3u);
        auto inColumn = [&](BaseEnemy* body, BaseEnemy* const(&column)[2]) {
            return body == column[0] || body == column[1];
        };
        EXPECT_TRUE((inColumn(shooters[0], column0) && inColumn(shooters[1], column1)) ||
                    (inColumn(shooters[0], column1) && inColumn(shooters[1], column0)))
            << "the first pass takes one of each column";
        EXPECT_EQ(from.size(), 1u) << "the picked leave the candidates";
    }
    // Two shooters are asked for over columns 0 and 1, but "0.10" lies in column 10, so the result
    // is shorter than the request.
    EnemyPick from, shooters;
    BaseEnemy* tenth = Creep("0.10");
    from.push_back(tenth);
    from.push_back(column1[0]);
    attack->PickOverColumns(2, 2, from, shooters);
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_EQ(shooters[0].get(), column1[0]) << "\"0.10\" is no slot of column 1";
}

TEST_F(WaveBehaviours, AnActionOrdersNoMoreShootersThanTheBulletsInFlightLeaveRoomFor) {
    ClearLive();
    BaseEnemy* shooter = Creep("0.0");
    shooter->inScreen = true;
    auto* attack = Make<WaveAttack>();
    // Room is the limit less the bullets in flight: 1 - 1 = 0 with the stray one below, and 1 once
    // the list is cleared.
    attack->bulletLimit = 1;
    attack->defaultCoolDown = 4;
    auto* bullet = engine::GameObject::Create("Stray")->AddComponent<Bullet>();
    Match().enemyBullets.push_back(bullet);
    attack->Action();
    // Longer than the 0.75 seconds that OrderGap reaches at most, so an order held back by such a
    // gap would have shown by now.
    host.StepSeconds(0.8);
    auto* own = shooter->GetComponent<Attack>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isFree()) << "one bullet in flight leaves no room for a count of one";
    EXPECT_FLOAT_EQ(attack->coolDown, 4) << "the next try a cool-down later";
    Match().enemyBullets.clear();
    attack->Action();
    EXPECT_FALSE(own->isFree());
    EXPECT_NEAR(own->coolDown, Attack::OrderCoolDown(), 0.05f);
}

TEST_F(WaveBehaviours, StalkTuningSharesOnePairAndEveryFreeStalkerIsOrderedATenthApart) {
    ClearLive();
    std::vector<BaseEnemy*> stalkers;
    for (float x : {-1.f, 0.f, 1.f})
        stalkers.push_back(Body("Stalker", EnemyType::Creep, {x, 3, 0}));
    // It has the same enemy name as the creeps, so its type is what keeps it from being ordered.
    BaseEnemy* elite = Body("Stalker", EnemyType::Elite, {2, 3, 0});
    host.Step();
    auto* stalk = Make<WaveStalk>();
    MobBehaviorDifficult row;
    row.stalkAccel = 2;
    row.stalkCoolDown = 0.5f;
    const DifficultScaling& scaling = Data().difficultScaling;
    stalk->SetSkillRate(row, scaling, BehaviorScript::StalkWave);
    EXPECT_FLOAT_EQ(stalk->defaultCoolDown, scaling.stalkCoolDown / 0.5f);
    // The pair lies evenly around s, a third below and a third above. With a shared stalkAccel of
    // 3, s is 6 and the two become 4.02 and 7.98.
    const float s = 2 * scaling.stalkAccel;
    for (BaseEnemy* body : stalkers) {
        auto* own = body->GetComponent<Stalk>();
        EXPECT_FLOAT_EQ(own->accels[0], s * 0.67f);
        EXPECT_FLOAT_EQ(own->accels[1], s * 1.33f);
    }
    stalk->Action();
    EXPECT_FALSE(stalkers[0]->isFree());
    EXPECT_TRUE(stalkers[1]->isFree());
    // Orders come at 0, 0.1 and 0.2 seconds. The two steps stop at 0.12 and 0.24, just past the
    // second and the third.
    host.StepSeconds(0.12);
    EXPECT_FALSE(stalkers[1]->isFree());
    host.StepSeconds(0.12);
    EXPECT_FALSE(stalkers[2]->isFree());
    EXPECT_TRUE(elite->isFree()) << "an elite is never ordered";
}

TEST_F(WaveBehaviours, EveryBodyTheLevelPutInThePoolKnowsItsNameAndItsAnimator) {
    // Level 1 pre-fills five and more workers; each one taken out is set up, not only the first.
    std::vector<engine::GameObject*> taken;
    // None goes back to the pool before the loop ends, so five different objects are looked at and
    // not one object five times.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* object = Pooling::Instance()->SpawnEnemy("Worker1", false);
        auto* body = object->GetComponent<BaseEnemy>();
        EXPECT_EQ(body->enemyName, "Worker1") << i;
        EXPECT_TRUE(body->animator) << i;
        taken.push_back(object);
    }
    for (engine::GameObject* object : taken)
        Pooling::Instance()->ReturnObject("Worker1", object, 0);
}

namespace {
// Writes down the banner's animation events in the order they come.
struct BannerEars : engine::Component, engine::AnimationEventReceiver {
    std::vector<std::string> heard;
    void Awake() override {
        // Only these four names are recorded; another event on the banner would not disturb the
        // comparison.
        for (const char* name : {"PlayWaveIn", "WarningOn", "WarningOff", "PlayWaveOut"})
            OnAnimationEvent(name, [this](const engine::AnimationEvent& e) { heard.push_back(e.function); });
    }
};
} // namespace

TEST_F(WaveBehaviours, TheWarningBannerPlaysInWarnsAndPlaysOutInThatOrderAndTheWaveBannerInAndOut) {
    struct Case {
        const char* trigger;
        std::vector<std::string> heard;
    };
    const Case cases[] = {{"Warning", {"PlayWaveIn", "WarningOn", "WarningOff", "PlayWaveOut"}},
                          {"WaveIn", {"PlayWaveIn", "PlayWaveOut"}}};
    for (const Case& c : cases) {
        engine::GameObject* banner = engine::GameObject::Create("Banner");
        auto* animator = banner->AddComponent<engine::Animator>(WaveTextEvent::BannerAnimator());
        banner->AddComponent<WaveTextEvent>();
        auto* ears = banner->AddComponent<BannerEars>();
        host.Step();
        animator->SetTrigger(c.trigger);
        host.StepSeconds(4);
        EXPECT_EQ(ears->heard, c.heard) << c.trigger;
        EXPECT_EQ(animator->currentState(), "Hidden") << "back at rest, nothing waits on it";
    }
}
