/*
 * Loads the content pack into a new registry for every test and checks facts about the result:
 * which records exist, whether names used in one table resolve in another, and how difficulty
 * rises by level. The load runs in SetUp, so a load that throws fails the test before its body
 * starts. Formula takes no registry argument and finds the current instance itself, so the
 * difficulty test depends on that same load.
 */
#include "data/GameData.h"
#include "data/content/ContentCheck.h"
#include "data/content/Formula.h"

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/RegistryScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The shipped content pack, loaded as the start-up loads it.
class ContentPack : public ::testing::Test {
protected:
    void SetUp() override {
        data = testsupport::RegistryInEmptyScene(host);
        ASSERT_EQ(GameData::Instance(), data);
        ASSERT_NO_THROW(data->LoadData());
    }
    engine::testing::TestHost host;
    GameData* data = nullptr;
};

TEST_F(ContentPack, LoadsEveryTableWithTheLevelsTheCampaignStartsWith) {
    EXPECT_TRUE(data->dataLoaded);
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 1002, 1003, -100})
        EXPECT_TRUE(data->levels.ContainsKey(level)) << level;
    // back() needs a level with at least one wave. The const reference keeps the temporary lambda
    // alive to the end of the test.
    const auto& last = [](const Level& level) { return level.levelWaves.back().waveType; };
    EXPECT_EQ(last(*data->levels.at(4)), WaveType::MiniBoss);
    EXPECT_EQ(last(*data->levels.at(8)), WaveType::Boss);
    EXPECT_GE(data->difficultScaling.difficults.back().level, 96);
    EXPECT_GE(data->difficultScaling.mobBehaviorDifficults.size(), 2u);
}

TEST_F(ContentPack, EveryCrossReferenceResolves) {
    // The load already checks; check the same facts independently so a weakened check shows here.
    for (const auto& [number, level] : data->levels) {
        for (const auto& wave : level->levelWaves) {
            const auto& formation = data->formations.at(wave.formationName);
            for (const auto& slot : formation->enemyList) {
                // A slot holds only a placeholder, and the wave binds it to an enemy name, so one
                // formation can serve several waves. "Empty" is a permitted binding that has no
                // enemy record.
                const std::string& name = wave.enemyBinds.at(slot.placeHolder);
                EXPECT_TRUE(name == "Empty" || data->enemies.ContainsKey(name)) << number << " " << name;
            }
        }
        for (const auto& item : level->levelDropItems)
            EXPECT_TRUE(data->dropItems.ContainsKey(item.itemId)) << number;
    }
    for (const auto& [name, enemy] : data->enemies) {
        // Names already visited on this chain. A loop such as A to B to A fails at the third
        // insert instead of running forever.
        std::set<std::string> seen;
        const Enemy* current = enemy.get();
        while (current->EvolveAble()) {
            ASSERT_TRUE(seen.insert(current->enemyName).second) << "evolve loop from " << name;
            current = data->enemies.at(current->evolveTo).get();
        }
    }
    for (const char* name :
         {"Hoarder", "Worker1", "Worker2", "Worker3", "Crab", "Tanker", "Shooter", "Diver", "Stalker",
          "MeteorL", "MeteorM1", "MeteorM2", "MeteorS1", "MeteorS2", "Dragonling", "Abandon", "Barrier"})
        EXPECT_TRUE(data->enemies.ContainsKey(name)) << name;
}

TEST_F(ContentPack, EveryShipIdHasItsRecord) {
    for (int id = 0; id <= 8; ++id) {
        const auto& ship = data->ships.at(ShipData::IdOf(id));
        EXPECT_EQ(ship->shipId, ShipData::IdOf(id));
        EXPECT_GT(ship->rarityMod, 0.f);
        for (const auto& stage : ship->shipBaseDamages)
            EXPECT_GT(stage.cannonBaseDamage, 0.f);
    }
}

TEST_F(ContentPack, EveryBossAndMiniBossHasAScalingEntryWithBothEndsOfEachStat) {
    for (const char* name :
         {"Fulguros", "Gravox", "Cyclops", "Roach", "Olipedra", "Balos", "Diptera", "Golem", "MegaSaw",
          "Vision", "RazorBall", "Rocketeer", "Magbolt", "SuperDiver", "SuperShooter", "SuperTank"}) {
        const auto& entry = data->GetBossScaling(name);
        for (const auto& [key, value] : entry.items()) {
            if (key == "boss_name")
                continue;
            // Cuts at the last underscore because a stem can hold underscores itself:
            // "meteor_speedmin_max" gives "meteor_speedmin". The blend between two ends needs both
            // keys.
            std::string stem = key.substr(0, key.rfind('_'));
            EXPECT_TRUE(entry.contains(stem + "_min") && entry.contains(stem + "_max")) << name << " " << key;
        }
    }
    EXPECT_THROW(data->GetBossScaling("Nobody"), engine::ContentError);
}

TEST_F(ContentPack, DifficultyRisesThroughTheCampaign) {
    // Neighbouring levels may be equal, so a flat table would pass the loop; the tenfold check
    // after it rules that out.
    int previous = 0;
    for (int level = 1; level <= 96; ++level) {
        int difficulty = Formula::GetLevelDifficulty(level);
        EXPECT_GE(difficulty, previous) << level;
        previous = difficulty;
    }
    EXPECT_GT(Formula::GetLevelDifficulty(96), Formula::GetLevelDifficulty(1) * 10);
}

TEST_F(ContentPack, LoadDataAfterStartUpKeepsTheSameRecords) {
    const Level* before = data->levels.at(1).get();
    // A repeated LoadData leaves the records where they are, while LoadLevelData builds new ones.
    // Raw pointers taken earlier may dangle after that, so before is compared only as an address.
    data->LoadData();
    EXPECT_EQ(data->levels.at(1).get(), before);
    data->LoadLevelData();
    EXPECT_NE(data->levels.at(1).get(), before);
    EXPECT_EQ(data->GetLevels().front(), 1) << "table order, not sorted";
    EXPECT_EQ(data->GetLevels().back(), -100);
}
