// The wave engine: the wave's gold shared among its bodies, the end of a wave before phase two,
// the hoarder's swap in one column, and the growth of a long wave's difficulty.
#include "MatchScene.h"

#include "ui/UIInGame.h"

#include "engine/object/GameObject.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace {
// A wave of bodies named and typed as given, each entering along a short path of its own.
GameWave HandMadeWave(const std::vector<std::pair<std::string, EnemyType>>& bodies, float gold,
                      const std::string& formation = "F_Grid15") {
    GameWave wave;
    wave.formationName = formation;
    wave.waveGold = gold;
    wave.hoarderGold = 42.45f;
    int i = 0;
    for (const auto& [name, type] : bodies) {
        // A copy, so the type set next stays with this wave and does not reach the record in
        // GameData.
        Enemy record(*GameData::Instance()->enemies[name]);
        record.enemyType = type;
        wave.enemies->push_back(record);
        EnemySlot slot;
        // Five bodies to a row, counted by integer division: body 7 gets column 2 and row 1, so it
        // ends at x 0 and y 3.2 under the slot id "2.1".
        float x = -2 + static_cast<float>(i % 5);
        slot.enemyPath = {{x, 8, 0}, {x, 4 - static_cast<float>(i / 5) * 0.8f, 0}};
        slot.moveSpeed = 6;
        slot.slotId = fmt::format("{}.{}", i % 5, i / 5);
        wave.enemySlots->push_back(slot);
        ++i;
    }
    return wave;
}

std::vector<std::pair<std::string, EnemyType>> Creeps(int n) {
    return std::vector<std::pair<std::string, EnemyType>>(static_cast<size_t>(n),
                                                          {"Worker1", EnemyType::Creep});
}
} // namespace

struct WaveEngine : MatchScene {
    // Ends whatever level 1 started and starts the wave alone.
    void Start(const GameWave& wave) {
        // StartWave changes nothing while a wave runs, so the running one has to end before the
        // new one can start.
        Waves().OnWaveEnd();
        ClearLive();
        Match().waveLists = {wave};
        Match().currentWaveIndex = 0;
        Waves().StartWave(wave);
        // The ship's guns fire by themselves: these bodies outlive them.
        for (const auto& body : Match().enemies)
            body->health.SetHealth(1e9f);
    }
    // The list follows the order of the live enemies. The gold test relies on that being the order
    // of the bodies handed to HandMadeWave, as it picks the elites and the hoarder by index.
    static std::vector<int> Gold() {
        std::vector<int> gold;
        for (const auto& body : GameController::Instance()->enemies)
            gold.push_back(body->goldCarry);
        return gold;
    }
};

TEST_F(WaveEngine, WaveGoldGoesToAThirdOfTheRegularBodiesAndEveryElite) {
    // Of the 17 regular bodies 5 are paid, and with the 2 elites 500 / 7 = 71.43 is cut to 71. The
    // hoarder's 42.45 becomes 42, and the other 20 - 7 - 1 = 12 bodies carry nothing.
    auto bodies = Creeps(17);
    bodies.push_back({"Worker1", EnemyType::Elite});
    bodies.push_back({"Worker1", EnemyType::Elite});
    bodies.push_back({"Hoarder", EnemyType::Creep});
    Start(HandMadeWave(bodies, 500));
    auto gold = Gold();
    ASSERT_EQ(gold.size(), 20u);
    EXPECT_EQ(std::count(gold.begin(), gold.end(), 71), 7) << "5 regular bodies and 2 elites, 71 each";
    EXPECT_EQ(gold[17], 71);
    EXPECT_EQ(gold[18], 71);
    EXPECT_EQ(gold[19], 42) << "the hoarder keeps its own gold";
    EXPECT_EQ(std::count(gold.begin(), gold.end(), 0), 12);

    // With no elite in the wave there is no one else to pay, so the 500 gold goes to nobody.
    Start(HandMadeWave(Creeps(3), 500));
    gold = Gold();
    EXPECT_EQ(std::count(gold.begin(), gold.end(), 0), 3) << "a third of 3 is no body";
}

TEST_F(WaveEngine, StartingAWaveWhileOneRunsChangesNothing) {
    Start(HandMadeWave(Creeps(3), 100));
    Waves().StartWave(HandMadeWave(Creeps(5), 100, "F_Line5"));
    EXPECT_EQ(Waves().wave.formationName, "F_Grid15");
    EXPECT_EQ(Match().enemies.size(), 3u);
}

TEST_F(WaveEngine, TheLastKillBeforePhaseTwoEndsTheWaveWithoutStartingIt) {
    // F_Grid15 swaps once formed; its only body dies on its way in.
    Start(HandMadeWave(Creeps(1), 100));
    // The raw pointer is taken first because EnemyDie removes the handle from the list.
    BaseEnemy* body = Match().enemies.at(0).get();
    Match().EnemyDie(body);
    EXPECT_TRUE(Match().enemies.empty());
    EXPECT_FALSE(Waves().waveStarted);
    EXPECT_FALSE(Waves().waveAtPhaseTwo);
    EXPECT_FALSE(Waves().swapping) << "an ended wave's swap would block the next wave's";
}

TEST_F(WaveEngine, AHoarderAloneInItsColumnWaitsBetweenDraws) {
    // One column: every cell drawn is the hoarder's own, so only the pause keeps the frame going.
    auto formation = std::make_shared<Formation>(*Data().formations["F_Grid15"]);
    // The copy is renamed and stored under its own key, so F_Grid15 itself keeps its columns.
    formation->formationName = "OneColumn";
    formation->columnCount = 1;
    formation->rowCount = 1;
    Data().formations.Set("OneColumn", formation);
    Start(HandMadeWave({{"Hoarder", EnemyType::Creep}, {"Worker1", EnemyType::Creep}}, 0, "OneColumn"));
    ASSERT_TRUE(host.StepUntil([] { return WaveController::Instance()->waveAtPhaseTwo; }, 10));
    // A redraw loop without a pause would hang here instead of failing a check, so getting past
    // these five seconds is itself part of the test.
    host.StepSeconds(5);
    BaseEnemy* hoarder = Match().enemies.at(0).get();
    EXPECT_EQ(hoarder->enemyName, "Hoarder");
    EXPECT_TRUE(hoarder->isDoingSomething);
}

TEST_F(WaveEngine, ALongWaveGrowsHarderEveryTwoSecondsUpToTheLastRow) {
    MobBehaviorDifficult first, last;
    first.difficulty = 1;
    last.difficulty = 2;
    last.formationSpeed = 3;
    Data().difficultScaling.mobBehaviorDifficults = {first, last};
    Start(HandMadeWave(Creeps(3), 0));
    // Set to the first row's difficulty, so the raises below are counted from exactly 1.
    Waves().wave.mobDifficult->difficulty = 1;

    Waves().DifficultIncrease();
    EXPECT_TRUE(UIInGame::Instance()->warningUI->activeSelf());
    // Each raise multiplies by 1.15, and the first comes inside the call above. The fifth would
    // make 2.011, so it is held at the last row's 2.
    const float raised[] = {1.15f, 1.3225f, 1.520875f, 1.74900625f};
    for (float d : raised) {
        EXPECT_NEAR(Waves().wave.mobDifficult->difficulty, d, 1e-4);
        // Between the rows at 1 and 2 the speed goes from 1 to 3: at a difficulty of 1.3225 it is
        // 1 + 2 * 0.3225 = 1.645.
        EXPECT_NEAR(Waves().wave.mobDifficult->formationSpeed, 1 + 2 * (d - 1), 1e-4)
            << "blended by difficulty";
        // A little over the two-second period, so each pass catches one raise. Four passes add
        // only 0.04 seconds, too little for an extra one.
        host.StepSeconds(2.01);
    }
    EXPECT_FLOAT_EQ(Waves().wave.mobDifficult->difficulty, 2);
    EXPECT_FLOAT_EQ(Waves().wave.mobDifficult->formationSpeed, 3);
    EXPECT_FALSE(Waves().difficultIncreasing);
    EXPECT_FLOAT_EQ(Match().waveLists[0].mobDifficult->difficulty, 1) << "the level's wave is left as built";

    // Ending the wave hides the warning first, so the last check can tell whether
    // DifficultIncrease brings it back.
    Waves().OnWaveEnd();
    EXPECT_FALSE(UIInGame::Instance()->warningUI->activeSelf());
    Match().GameOver(true);
    Waves().DifficultIncrease();
    EXPECT_FALSE(UIInGame::Instance()->warningUI->activeSelf()) << "no growth once the game is over";
}

TEST_F(WaveEngine, ALeapLandsOnItsSecondPointAndGoesOnAlongTheRest) {
    GameWave wave = HandMadeWave(Creeps(2), 0);
    for (EnemySlot& slot : *wave.enemySlots) {
        slot.entryType = EntryType::InLoopEntry; // a leap without the trail
        slot.spawnDelay = 0.2f;
    }
    (*wave.enemySlots)[0].enemyPath = {{-1, 8, 0}, {-1, 5, 0}, {-1, 4, 0}};
    (*wave.enemySlots)[1].enemyPath = {{1, 8, 0}, {1, 5, 0}};
    Start(wave);
    BaseEnemy* longer = Match().enemies.at(0).get();
    BaseEnemy* shorter = Match().enemies.at(1).get();
    ASSERT_TRUE(host.StepUntil([&] { return longer->atEndPoint && shorter->atEndPoint; }, 5));
    EXPECT_EQ(longer->enemySlot.enemyPath.size(), 2u) << "the rest of the path starts where the leap landed";
    // The 0.2 seconds were spent before the leap. Left in the slot, they could hold the body back
    // a second time before the rest of its path.
    EXPECT_FLOAT_EQ(longer->enemySlot.spawnDelay, 0);
    EXPECT_NEAR(longer->transform()->localPosition().y, 4, 1e-3);
    EXPECT_EQ(shorter->enemySlot.enemyPath.size(), 2u) << "a two-point leap ends where it lands";
    EXPECT_NEAR(shorter->transform()->localPosition().y, 5, 1e-3);
    EXPECT_TRUE(Waves().waveAtPhaseTwo);
}
