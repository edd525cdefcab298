// How an endless run generates its waves and rates them: the wave-kind cadence, the script choice,
// the hoarder rule, the difficulty growth, the buckets, the ratings, and the content the run needs.
#include "data/GameData.h"
#include "match/EndlessController.h"
#include "match/WaveController.h"

#include "engine/io/ContentError.h"
#include "engine/testing/TestHost.h"

#include "support/EndlessScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
// Each test starts with an endless run already open on its first wave. The run and the registry
// are looked up through their singletons at each call, so a test may change either through these
// references and the other sees it.
struct Endless : ::testing::Test {
    Endless() { testsupport::OpenEndless(host); }
    static EndlessController& Run() { return *dynamic_cast<EndlessController*>(GameController::Instance()); }
    static GameData& Data() { return *GameData::Instance(); }
    // The next wave, as the wave end builds it.
    static const GameWave& Next() {
        // Both counters go up before LoadWave, which builds the wave for the numbers it finds
        // there. The reference returned is to the run's own currentGameWave, which the next call
        // overwrites, so a caller must copy what it wants to compare later.
        EndlessController& run = Run();
        ++run.currentWave;
        ++run.realWave;
        run.LoadWave();
        return run.currentGameWave;
    }

    testsupport::StandInBodies standIns;
    engine::testing::TestHost host{5};
};

// Regular covers Free, Meteor and Stalk as well as formation waves: whatever does not come at a
// fixed place in the cadence.
bool Regular(WaveType type) {
    return type != WaveType::Boss && type != WaveType::MiniBoss;
}
} // namespace

TEST_F(Endless, WavesFollowTheCadenceWithoutRepeatingAScriptOrAHoarder) {
    EndlessController& run = Run();
    const DifficultScaling& scaling = Data().difficultScaling;
    EXPECT_EQ(run.currentWave % 5, 1) << "a run starts at 1 + 5k";
    EXPECT_FLOAT_EQ(run.waveBehaviorMod, scaling.baseMod);
    EXPECT_NE(run.currentGameWave.behaviorScript, BehaviorScript::BossWave);

    // The opening wave was built by the load, not by Next, so it seeds the "last wave" state.
    // Otherwise a repeat between it and the first generated wave would go unseen.
    BehaviorScript lastRegular = run.currentGameWave.behaviorScript;
    bool lastHoarded = run.currentGameWave.hoarderGold > 0;
    bool lastWasRegular = true;
    std::set<std::string> bosses;
    for (int i = 0; i < 60; ++i) {
        const GameWave& wave = Next();
        SCOPED_TRACE(run.realWave);
        // The cadence goes by realWave, not currentWave: 5, 15 and 25 must be mini-bosses, 10, 20
        // and 30 bosses. The other remainders leave the kind open, so expected is then the wave's
        // own type.
        int cadence = run.realWave % 10;
        WaveType expected = cadence == 5 ? WaveType::MiniBoss : cadence == 0 ? WaveType::Boss : wave.waveType;
        EXPECT_EQ(wave.waveType, expected);
        if (wave.waveType == WaveType::Boss) {
            EXPECT_EQ(wave.formationName, run.bossFormations[0]->formationName) << "always the first one";
            // An ASSERT, because front() on an empty list is undefined.
            ASSERT_FALSE(wave.enemies->empty());
            EXPECT_EQ(wave.enemies->front().enemyType, EnemyType::Boss);
            bosses.insert(wave.enemies->front().enemyName);
        }
        if (wave.waveType == WaveType::MiniBoss) {
            EXPECT_EQ(wave.enemies->front().enemyType, EnemyType::MiniBoss);
        }
        // A boss or mini-boss wave breaks the run of scripts, so the script before it may come
        // again right after it. lastHoarded is left as it is: hoarder waves on either side of a
        // boss still count as two in a row.
        if (!Regular(wave.waveType)) {
            EXPECT_EQ(wave.hoarderGold, 0);
            lastWasRegular = false;
            continue;
        }
        if (lastWasRegular) {
            EXPECT_NE(wave.behaviorScript, lastRegular) << "one script twice running";
        }
        EXPECT_NE(wave.behaviorScript, BehaviorScript::BossWave);
        lastRegular = wave.behaviorScript;
        lastWasRegular = true;
        // These three kinds are outside the hoarder rule and do not reset it. A hoarder wave, then
        // a Meteor wave, then another hoarder wave still fails the check below.
        bool eligible = wave.waveType != WaveType::Free && wave.waveType != WaveType::Meteor &&
                        wave.waveType != WaveType::Stalk;
        if (!eligible)
            continue;
        bool hoarded = wave.hoarderGold > 0;
        EXPECT_FALSE(hoarded && lastHoarded) << "two hoarder waves in a row";
        if (hoarded) {
            EXPECT_EQ(wave.waveGold, 0) << "a hoarder wave's gold is the hoarder's";
        }
        lastHoarded = hoarded;
    }
    EXPECT_GE(bosses.size(), 2u) << "the boss name rotates";
}

TEST_F(Endless, DifficultyGrowsGeometricallyUpToTheLastRow) {
    EndlessController& run = Run();
    DifficultScaling& scaling = Data().difficultScaling;
    // The scaling is the registry's own record, so the run computes with these values. Difficulty
    // is then 10 * 1.1^(wave - 1): 10 at wave 1 and 10 * 1.1^10 = 25.937 at wave 11.
    scaling.endlessFirstWaveDif = 10;
    scaling.endlessScaleFactor = 1.1f;
    struct Case {
        int wave;
        float difficulty;
    };
    // The table's last row caps the wave's own difficulty, while bossDifficult keeps growing past
    // it. Wave 400 is there to go far beyond the table.
    const float last = scaling.difficults.back().difficulty;
    for (Case c : {Case{1, 10}, Case{11, 25.937f}, Case{400, 10 * std::pow(1.1f, 399.f)}}) {
        SCOPED_TRACE(c.wave);
        // Setting the wave number directly reaches wave 400 without generating those before it,
        // and the fixed formation leaves the number as the one thing that changes.
        run.currentWave = c.wave;
        run.LoadWaveWithFormation(run.normalFormations[0]);
        // The tolerance grows with the value, since float error does too: about 0.0026 at 25.937.
        EXPECT_NEAR(run.bossDifficult, c.difficulty, c.difficulty * 1e-4f);
        EXPECT_NEAR(run.currentGameWave.waveDifficult->difficulty, std::min(c.difficulty, last),
                    c.difficulty * 1e-4f);
    }
}

// The shipped balance: each endless wave's enemies are at least as tough as the last wave's.
TEST_F(Endless, TheShippedEnemyHealthNeverFallsFromOneWaveToTheNext) {
    EndlessController& run = Run();
    float before = 0;
    for (int wave = 1; wave <= 60; ++wave) {
        run.currentWave = wave;
        // The same formation is used for each wave so that only the wave number can move the
        // health. Equal health on two waves passes; a drop does not.
        run.LoadWaveWithFormation(run.normalFormations[0]);
        float hp = run.currentGameWave.waveDifficult->mobHP;
        EXPECT_GE(hp, before) << "wave " << wave;
        before = hp;
    }
}

TEST_F(Endless, AUsedUpBucketIsReshuffledAndEveryFormationCameOncePerPass) {
    EndlessController& run = Run();
    // With only Formation scripts on offer, regular waves draw from normalFormations alone. Two
    // are needed because a script may not come twice running.
    run.randomBehaviors = {{BehaviorScript::MixedBalance, 1, WaveType::Formation},
                           {BehaviorScript::ShootOnlyStraight, 1, WaveType::Formation}};
    size_t size = run.normalFormations.size();
    // A bucket of one formation has a single order, so a reshuffle could not be seen.
    ASSERT_GE(size, 2u);
    run.normalIndex = 0; // a pass starts at the bucket's start
    constexpr int kPasses = 6;
    std::vector<std::string> drawn;
    // Boss and mini-boss waves fall between the draws and are not counted. The guard ends the loop
    // if formation waves stop coming, and the size check after it then fails.
    for (int guard = 0; drawn.size() < kPasses * size && guard < 2000; ++guard) {
        const GameWave& wave = Next();
        if (wave.waveType == WaveType::Formation)
            drawn.push_back(wave.formationName);
    }
    ASSERT_EQ(drawn.size(), kPasses * size);
    std::set<std::vector<std::string>> orders;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Draws are cut into passes of the bucket's size: with 4 formations, pass 1 is draws 4 to
        // 7. A set of that slice has the full size only if no formation came twice.
        std::vector<std::string> order(drawn.begin() + pass * size, drawn.begin() + (pass + 1) * size);
        EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), size) << "pass " << pass;
        orders.insert(order);
    }
    // A shuffle may by chance give an order seen before, so one differing pass among the six is
    // enough.
    EXPECT_GT(orders.size(), 1u) << "the bucket is put in a new order at its end";
}

TEST_F(Endless, RatingsGoByTheClockExceptForBossAndMeteorWaves) {
    EndlessController& run = Run();
    struct Case {
        WaveType type;
        float seconds;
        int rating;
    };
    // The steps are tried from both sides: 15 s is still rated 1, 16 s and 22 s give 2, 23 s gives
    // 3. Meteor, boss and mini-boss waves get 1 however long they took.
    for (Case c :
         {Case{WaveType::Formation, 15, 1}, Case{WaveType::Formation, 16, 2}, Case{WaveType::Elite, 22, 2},
          Case{WaveType::Formation, 23, 3}, Case{WaveType::Meteor, 90, 1}, Case{WaveType::Boss, 120, 1},
          Case{WaveType::MiniBoss, 60, 1}}) {
        SCOPED_TRACE(c.seconds);
        run.currentGameWave.waveType = c.type;
        run.waveTimer = c.seconds;
        // Set for each case so that the false checked afterwards is the stop's doing.
        run.waveTiming = true;
        EXPECT_EQ(run.StopWaveTiming(), c.rating);
        EXPECT_FALSE(run.waveTiming);
    }
}

TEST_F(Endless, ALongMeteorWaveGrowsHarderAndABossWaveDoesNot) {
    EndlessController& run = Run();
    for (auto [type, grows] : {std::pair{WaveType::Meteor, true}, std::pair{WaveType::Boss, false}}) {
        SCOPED_TRACE(static_cast<int>(type));
        WaveController::Instance()->difficultIncreasing = false;
        run.currentGameWave.waveType = type;
        run.waveTiming = true;
        run.difficultIncreaseTriggered = false;
        // Just short of the limit, so that the few frames stepped below cross it.
        run.waveTimer = run.maxTimePerWave - 0.01f;
        run.StartRoutine(run.WaveTimer());
        host.Step(3);
        // The clock is stopped and given a frame before the next case starts another WaveTimer.
        run.waveTiming = false;
        host.Step();
        // The trigger is set for both kinds of wave; only the WaveController's flag tells whether
        // the wave really grows harder.
        EXPECT_TRUE(run.difficultIncreaseTriggered);
        EXPECT_EQ(WaveController::Instance()->difficultIncreasing, grows);
        // Ends what the Meteor case set going, so that it cannot reach the Boss case, which begins
        // by clearing the flag.
        WaveController::Instance()->StopAllRoutines();
    }
}

// Content that could build no wave is refused when the run sets itself up, naming the file and key.
TEST(EndlessContent, ContentThatCouldBuildNoWaveIsAContentError) {
    // Lambdas rather than references, because each case opens a scene of its own and the
    // singletons must be looked up in that one.
    auto Data = []() -> GameData& { return *GameData::Instance(); };
    auto Run = []() -> EndlessController& {
        return *dynamic_cast<EndlessController*>(GameController::Instance());
    };
    testsupport::StandInBodies standIns;
    struct Case {
        const char* fault;
        std::function<void()> make;
        const char* message;
    };
    const Case cases[] = {
        {"an empty bucket",
         [&] {
             for (auto& [name, formation] : Data().formations)
                 if (formation->waveType == WaveType::Stalk)
                     formation->inTesting = true;
         },
         "formations.txt: key \"wt\""},
        {"no mini-boss",
         [&] {
             for (auto& [name, enemy] : Data().enemies)
                 if (enemy->enemyType == EnemyType::MiniBoss)
                     enemy->developing = true;
         },
         "enemies.txt: key \"et\""},
        {"a placeholder without a name",
         [&] {
             // A copy of a real slot, so that only the placeholder number is out of order.
             EnemySlot extra = Data().formations["F_Line5"]->enemyList[0];
             extra.placeHolder = 9;
             Data().formations["F_Line5"]->enemyList.push_back(extra);
         },
         "\"F_Line5\""},
        {"all weights 0",
         [&] {
             Run().randomBehaviors = {{BehaviorScript::MixedBalance, 0, WaveType::Formation}};
         },
         "EndlessBehaviorConfig"},
        {"one script only",
         [&] {
             // The weights add up to 10, but both entries hold the same script, so nothing is left
             // to follow it without a repeat.
             Run().randomBehaviors = {{BehaviorScript::MixedBalance, 5, WaveType::Formation},
                                      {BehaviorScript::MixedBalance, 5, WaveType::Stalk}};
         },
         "after script 0"},
        {"no entries", [&] { Run().randomBehaviors.clear(); }, "EndlessBehaviorConfig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case spoils its own freshly loaded content. The run first opens on good content,
        // then make() damages it and InitEndless is called again to meet the damage.
        engine::testing::TestHost fresh{6};
        testsupport::OpenEndless(fresh);
        c.make();
        try {
            Run().InitEndless();
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(Endless, WithOneBossNameEveryBossWaveFightsThatBoss) {
    EndlessController& run = Run();
    // The name is copied into the new list before the old one is replaced. With a single name
    // there is no other to rotate to, and boss waves must still be built.
    run.bossNames = {run.bossNames.front()};
    std::vector<std::string> fought;
    while (fought.size() < 3) {
        const GameWave& wave = Next();
        if (wave.waveType == WaveType::Boss)
            fought.push_back(wave.enemies->front().enemyName);
    }
    EXPECT_EQ(fought, std::vector<std::string>(3, run.bossNames.front()));
}

// The run draws from the engine's random source, which the command line's --seed and the test host
// seed: the same seed plays the same run.
TEST(EndlessSeed, TheSameSeedBuildsTheSameRun) {
    testsupport::StandInBodies standIns;
    auto waves = [](uint32_t seed) {
        // The host lives only as long as one call, so each run starts from a fresh scene and a
        // fresh seed.
        engine::testing::TestHost host{seed};
        testsupport::OpenEndless(host);
        auto& run = *dynamic_cast<EndlessController*>(GameController::Instance());
        std::vector<std::string> built;
        for (int i = 0; i < 25; ++i) {
            // The wave is recorded before the counters move on, so the opening wave is the first
            // of the 25.
            const GameWave& wave = run.currentGameWave;
            std::string names;
            for (const Enemy& enemy : *wave.enemies)
                names += enemy.enemyName + ",";
            built.push_back(wave.formationName + ":" + std::to_string(static_cast<int>(wave.behaviorScript)) +
                            ":" + names);
            ++run.currentWave;
            ++run.realWave;
            run.LoadWave();
        }
        return built;
    };
    std::vector<std::string> first = waves(9);
    // Seed 9 is played twice in one process, so state left over from the first run would show
    // here. Seed 10 must differ, or the match would prove nothing about the seed.
    EXPECT_EQ(waves(9), first);
    EXPECT_NE(waves(10), first);
}
