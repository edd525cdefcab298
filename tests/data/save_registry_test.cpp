/*
 * Runs the game's registry through start-up on the content on disk, then checks what its save
 * keeper and its key-value map hold. The fixture builds a registry in an empty scene and loads
 * everything before the test body, so those tests begin with a loaded registry and work through
 * data->dataKeeper. The last test does without the fixture because it must point the resource root
 * at an edited copy before the registry loads.
 */
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "data/content/SaveLoad.h"

#include "core/Static.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/RegistryScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// The registry's start-up steps with the shipped content: the map, then the save keeper.
class SaveRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        data = testsupport::RegistryInEmptyScene(host);
        ASSERT_EQ(GameData::Instance(), data);
        // A fatal failure in SetUp makes gtest skip the test body, so a half-loaded registry is
        // not used.
        ASSERT_NO_THROW(data->LoadAll());
    }
    engine::testing::TestHost host;
    GameData* data = nullptr;
};

TEST_F(SaveRegistry, FirstStartMakesANewSaveWithTheBalancePowers) {
    EXPECT_EQ(data->GetNodeIntValue("isfirsttimeinit", 0), 1);
    ASSERT_TRUE(data->dataKeeper);
    DataKeeper& keeper = *data->dataKeeper;
    EXPECT_EQ(keeper.GetListShips()[0].power, static_cast<int>(data->difficultScaling.baseShipPower));
    ShipInfo spitfire = keeper.UnlockShip(1, SHIP_NAME::SPITFIRE);
    EXPECT_EQ(spitfire.power,
              static_cast<int>(Formula::GetShipPower(1, 0, data->ships.at("Ship02")->rarityMod)));
    // Going from level 1 to 2 must recompute the stored power and also write the new level to the
    // registry's map under the ship's own key.
    keeper.UpgradeShip(1);
    EXPECT_EQ(keeper.GetShipInfo(1)->power,
              static_cast<int>(Formula::GetShipPower(2, 0, data->ships.at("Ship02")->rarityMod)));
    EXPECT_EQ(data->GetNodeIntValue("ship_SPITFIRE_level", 0), 2);
}

TEST_F(SaveRegistry, TheNextStartLoadsWhatWasSaved) {
    // A fresh save starts with 100 gold, so 100 + 900 gives the 1000 expected after the reload.
    data->dataKeeper->AddGold(900);
    ASSERT_TRUE(data->dataKeeper->SaveAllData());
    ASSERT_TRUE(data->SaveUserData());

    // Repeating these two steps on the same registry plays the part of the next start.
    data->Init();
    data->InitDataQuest();
    EXPECT_EQ(data->GetNodeIntValue("isfirsttimeinit", 1), 0);
    EXPECT_EQ(data->GetNodeIntValue("gold", 0), 1000);
    EXPECT_EQ(data->dataKeeper->Gold(), 1000);

    data->InitBlankData();
    EXPECT_FALSE(data->dataKeeper->playerData.has_value());
    // An empty text gives the starting player again, with 100 gold, instead of leaving the keeper
    // without data.
    data->dataKeeper->SetPlayerDataFromJson("");
    EXPECT_EQ(data->dataKeeper->Gold(), 100);

    data->ClearUserData();
    EXPECT_FALSE(data->NodeHasKey("gold"));
    EXPECT_EQ(SaveLoad::ReadText(Static::strPathSavedData(), "ud.txt").text, "");
}

// Stored ships are read against the upgrade table the game runs with: a ship id without a row (the rig
// flies a ninth type that no player owns, id 8) or a level past its row's highest makes the ship document
// damaged, set aside for a fresh one like any record outside its table. Here the Spitfire's row stops at
// level 20.
TEST(SaveAgainstTheUpgradeTable, AShipOutsideItsRowIsADamagedRecord) {
    namespace fs = std::filesystem;
    const fs::path original = engine::Resources::Root();
    const fs::path copy = fs::temp_directory_path() / ("upgrade_rows_" + std::to_string(::getpid()));
    // A leftover folder from an earlier process with the same id would make the plain recursive
    // copy fail on existing files.
    fs::remove_all(copy);
    fs::copy(original, copy, fs::copy_options::recursive);
    const fs::path asset = copy / "Data" / "Configs" / "upgradeConfig.json";
    nlohmann::json config;
    std::ifstream(asset) >> config;
    config["listUpgradeConfig"][1]["max_level"] = 20;
    std::ofstream(asset) << config.dump();
    // The root has to change before LoadAll, which reads the upgrade table.
    engine::Resources::SetRoot(copy);

    engine::testing::TestHost host;
    GameData* data = testsupport::RegistryInEmptyScene(host);
    ASSERT_NO_THROW(data->LoadAll());
    struct Case {
        const char* ship; // the second ship of the document
        bool kept;
    };
    const Case cases[] = {
        {R"({"shipId":1,"shipName":1,"power":1,"evolve":3,"level":20})", true},
        {R"({"shipId":1,"shipName":1,"power":1,"evolve":3,"level":21})", false},
        {R"({"shipId":7,"shipName":7,"power":1,"evolve":0,"level":60})", true},
        {R"({"shipId":8,"shipName":7,"power":1,"evolve":0,"level":1})", false},
        {R"({"shipId":7,"shipName":8,"power":1,"evolve":0,"level":1})", false},
    };
    const std::string folder = Static::strPathSavedRData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship);
        // The damaged level 21 case leaves this file behind, and the kept case after it would then
        // fail its check.
        fs::remove(folder + "01.damaged");
        // The first ship is valid in these documents. A kept document therefore counts 2 ships,
        // while a refused one is replaced whole by a fresh save with 1.
        const std::string text =
            std::string(R"({"ships":[{"shipId":0,"shipName":0,"power":1,"evolve":0,"level":1},)") + c.ship +
            "]}";
        ASSERT_TRUE(SaveLoad::SaveText(folder, "01", Static::Encrypt(text)));
        DataKeeper keeper(false, data->KeeperServices());
        EXPECT_EQ(fs::exists(folder + "01.damaged"), !c.kept);
        EXPECT_EQ(keeper.GetShipCount(), c.kept ? 2 : 1);
    }
    engine::Resources::SetRoot(original);
    // The configuration is shared by the process, so it is read again from the restored root;
    // otherwise later tests would still meet the 20-level row.
    UIConfig::Instance().Init();
    fs::remove_all(copy);
}
