#include "data/GameData.h"
#include "data/content/Formula.h"
#include "data/content/SaveLoad.h"

#include "core/Static.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/RegistryScene.h"

#include <gtest/gtest.h>

// The registry's start-up steps with the shipped content: the map, then the save keeper.
class SaveRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        data = testsupport::RegistryInEmptyScene(host);
        ASSERT_EQ(GameData::Instance(), data);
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
    keeper.UpgradeShip(1);
    EXPECT_EQ(keeper.GetShipInfo(1)->power,
              static_cast<int>(Formula::GetShipPower(2, 0, data->ships.at("Ship02")->rarityMod)));
    EXPECT_EQ(data->GetNodeIntValue("ship_SPITFIRE_level", 0), 2);
}

TEST_F(SaveRegistry, TheNextStartLoadsWhatWasSaved) {
    data->dataKeeper->AddGold(900);
    ASSERT_TRUE(data->dataKeeper->SaveAllData());
    ASSERT_TRUE(data->SaveUserData());

    data->Init();
    data->InitDataQuest();
    EXPECT_EQ(data->GetNodeIntValue("isfirsttimeinit", 1), 0);
    EXPECT_EQ(data->GetNodeIntValue("gold", 0), 1000);
    EXPECT_EQ(data->dataKeeper->Gold(), 1000);

    data->InitBlankData();
    EXPECT_FALSE(data->dataKeeper->playerData.has_value());
    data->dataKeeper->SetPlayerDataFromJson("");
    EXPECT_EQ(data->dataKeeper->Gold(), 100);

    data->ClearUserData();
    EXPECT_FALSE(data->NodeHasKey("gold"));
    EXPECT_EQ(SaveLoad::ReadText(Static::strPathSavedData(), "ud.txt").text, "");
}
