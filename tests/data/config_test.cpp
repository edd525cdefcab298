/*
 * Checks the configuration hub UIConfig, a single shared instance whose Init reads JSON files
 * below the resource root. One test loads the shipped assets and follows references between the
 * tables. Another builds small tables in memory to pin the lookup rules. The last damages a copy
 * of the assets, one fault at a time, and expects Init to throw while the hub keeps its earlier
 * content. The root and the hub outlive each test, so the fixture restores both.
 */
#include "data/config/UIConfig.h"

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets that a test may damage; the real assets come back afterwards.
class ConfigAssets : public ::testing::Test {
protected:
    // The root is remembered before anything changes it, and the hub is loaded from the intact
    // assets so that a later failed load has good content to preserve. The process id in the
    // folder name keeps parallel runs apart, and leftovers are removed because copying onto
    // existing files would fail.
    void SetUp() override {
        original = engine::Resources::Root();
        UIConfig::Instance().Init();
        copy = fs::temp_directory_path() / ("config_assets_" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(original, copy, fs::copy_options::recursive);
    }
    // The root must point back at the real assets before the reload, and the copy is deleted last.
    void TearDown() override {
        engine::Resources::SetRoot(original);
        UIConfig::Instance().Init();
        fs::remove_all(copy);
    }
    // Applies a change to one file of the copy and only then redirects the root, so the original
    // is never written. Each stream is a temporary that closes at the end of its statement, so the
    // text is on disk before anyone reads it. The caller still has to run Init.
    void Edit(const std::string& asset, const std::function<void(nlohmann::json&)>& change) {
        fs::path file = copy / "Data" / "Configs" / (asset + ".json");
        nlohmann::json json;
        std::ifstream(file) >> json;
        change(json);
        std::ofstream(file) << json.dump();
        engine::Resources::SetRoot(copy);
    }
    fs::path original, copy;
};

} // namespace

TEST(Config, ShippedAssetsLoadAndEveryReferenceResolves) {
    UIConfig& config = UIConfig::Instance();
    ASSERT_NO_THROW(config.Init());
    EXPECT_EQ(config.GetUpgradeConfig().GetSumShip(), 8);
    EXPECT_EQ(config.GetLevelCount(), 96);
    EXPECT_EQ(config.GetDailyGiftConfig().GetListDailyGift().size(), 15u);
    // Gifts are indexed from 0, so 14 is the last of the 15. Lookups past the end return null, and
    // unknown products give an empty text or list.
    EXPECT_EQ(config.GetDailyGiftConfig().GetGiftConfig(15), nullptr);
    EXPECT_NE(config.GetDailyGiftConfig().GetGiftConfig(14), nullptr);
    EXPECT_EQ(config.GetLevelConfig().GetConfig(97), nullptr);
    EXPECT_EQ(config.GetIAPConfig().GetKeyProduct(99), "");
    EXPECT_TRUE(config.GetIAPConfig().GetListRewardItem("no_such_pack").empty());
    for (auto item : {ITEM_NAME::GOLD_BOOST, ITEM_NAME::HERO_GALAXY, ITEM_NAME::BRAVE_PILOT})
        EXPECT_NE(config.GetBuffConfig().GetConfig(item), nullptr);
    for (auto type : {BOOSTER_TYPE::SHIELD, BOOSTER_TYPE::OVERLOAD, BOOSTER_TYPE::GUN})
        EXPECT_NE(config.GetBoostConfig().GetBoosterConfig(type), nullptr);
    for (int type = 0; type < 5; ++type)
        for (int rank = 1; rank <= 3; ++rank)
            EXPECT_NE(
                config.GetPilotTrainingConfig().GetTrainingConfig(static_cast<TRANING_TYPE>(type), rank),
                nullptr);
    // A type outside the five known ones must give null instead of indexing past the lists.
    EXPECT_EQ(config.GetPilotTrainingConfig().GetTrainingConfig(static_cast<TRANING_TYPE>(7), 1), nullptr);
    // Every ship's piece item has a picture, and the upgrade table's rows are their ship numbers.
    const UpgradeConfig& upgrades = config.GetUpgradeConfig();
    for (int id = 0; id < upgrades.GetSumShip(); ++id) {
        EXPECT_EQ(upgrades.GetIdShipFromName(static_cast<SHIP_NAME>(id)), id);
        EXPECT_FALSE(config.GetItemConfig()
                         .GetSpriteItemWithName(upgrades.GetShipConfig(id)->itemNamePieceForUpgrade)
                         .empty());
    }
    // Every feature opens at some level of the campaign.
    for (int f = 0; f < kUnlockProgressCount; ++f) {
        // A feature that no level lists comes back as 0, so the lower bound of 1 catches a
        // forgotten entry.
        int level = config.GetUnlockConfig().GetLevelUnlockProgress(static_cast<UNLOCK_PROGRESS>(f));
        EXPECT_GE(level, 1) << ToString(static_cast<UNLOCK_PROGRESS>(f));
        EXPECT_LE(level, 96);
    }
}

TEST(Config, LookupRules) {
    InventoryItem items;
    // The same item stands in two lists with different pictures, which shows that the piece list
    // is searched first. An item in neither gives an empty name.
    items.listItemShipPiece = {{ITEM_NAME::CRYO_PIECES, "piece_icon", "piece_bg"}};
    items.listItemOther = {{ITEM_NAME::CRYO_PIECES, "other_icon", "other_bg"}};
    ItemConfig itemConfig(items);
    EXPECT_EQ(itemConfig.GetSpriteItemWithName(ITEM_NAME::CRYO_PIECES), "piece_icon");
    EXPECT_EQ(itemConfig.GetSpriteBgItem(ITEM_NAME::GOLD_BUFF), "");

    InventoryLootBox boxes;
    boxes.listCommondReward = {UIReward(ITEM_NAME::GOLD_BUFF, 1)};
    boxes.listCommondReward[0].BGReward = "common_bg";
    boxes.listRareReward = {UIReward(ITEM_NAME::GOLD_BUFF, 1)};
    boxes.listRareReward[0].BGReward = "rare_bg";
    EXPECT_EQ(LootBoxConfig(boxes).GetBGReward(ITEM_NAME::GOLD_BUFF), "common_bg");

    InventPilotTraining training;
    // Both entries share type and level, and only the first is named, so the check proves that the
    // first match wins.
    PilotTraningConfig first, second;
    first.type = second.type = TRANING_TYPE::PILOT_WEALTH;
    first.level = second.level = 2;
    first.nameTraining = "first";
    training.listWealthConfig = {first, second};
    EXPECT_EQ(TrainingConfig(training).GetTrainingConfig(TRANING_TYPE::PILOT_WEALTH, 2)->nameTraining,
              "first");

    InventUnLockProgress unlocks;
    unlocks.listUnlockConfig = {{5, {UNLOCK_PROGRESS::UNLOCK_SHOP}}};
    UnlockProgConfig unlock(unlocks);
    EXPECT_TRUE(unlock.CheckAbleUnlockProgression(UNLOCK_PROGRESS::UNLOCK_SHOP, 5));
    EXPECT_FALSE(unlock.CheckAbleUnlockProgression(UNLOCK_PROGRESS::UNLOCK_SHOP, 4));
    // An unlisted feature reports level 0, so comparing levels alone would open it at once. It
    // must stay closed even at the last level.
    EXPECT_FALSE(unlock.CheckAbleUnlockProgression(UNLOCK_PROGRESS::UNLOCK_GACHA, 96));
    EXPECT_EQ(unlock.GetLevelUnlockProgress(UNLOCK_PROGRESS::UNLOCK_GACHA), 0);

    InventoryUpgradeConfig upgrade;
    upgrade.listBackGroundNumerEvole = {"bg0", "bg1", "bg2", "bg3"};
    UpgradeTraining skill;
    skill.base_percent_damage_inc_after_upgrade = 2.5f;
    skill.base_gold_to_up_level = 123;
    upgrade.listTraining = {skill};
    UpgradeConfig config(upgrade);
    // Indexes outside the list are clamped to its ends. The rarity lookup stops earlier: 5 yields
    // the third picture although there are four.
    EXPECT_EQ(config.GetSpriteBackForEvole(-1), "bg0");
    EXPECT_EQ(config.GetSpriteBackForEvole(99), "bg3");
    EXPECT_EQ(config.GetBackgoundShipRarity(0), "bg0");
    EXPECT_EQ(config.GetBackgoundShipRarity(5), "bg2");
    // The last argument multiplies the base of 2.5. Rounding halves up would give 3 here, so this
    // case tells the two rules apart; 7.5 gives 8 either way.
    EXPECT_EQ(config.GetPercentDamageSkillAfterUpgrade(0, 1, 1), 2); // 2.5 rounds to even
    EXPECT_EQ(config.GetPercentDamageSkillAfterUpgrade(0, 1, 3), 8); // 7.5 rounds to even
    // The level price is not taken from the asset.
    EXPECT_EQ(config.GetInforGoldToUpLevelSkill(4, 0), 10000);
}

TEST_F(ConfigAssets, AFaultNamesTheFileAndTheKeyAndLeavesTheHubAsItWas) {
    struct Case {
        const char* asset;
        std::function<void(nlohmann::json&)> change;
        // A fragment the error message must contain: usually the path of the faulty key, with
        // indexes from 0, otherwise the wording of the complaint.
        const char* names;
    };
    const Case cases[] = {
        {"BoosterConfig", [](auto& j) { j["listBooster"] = "none"; }, "listBooster"},
        {"ListLootBox", [](auto& j) { j["listEpic"][1]["itemReward"] = 99; }, "listEpic[1].itemReward"},
        {"upgradeConfig", [](auto& j) { j["listUpgradeConfig"][2]["itemNamePieceForUpgrade"] = 15; },
         "listUpgradeConfig[2].itemNamePieceForUpgrade"},
        {"LevelConfig_formula2", [](auto& j) { j["listLevelConfig"].erase(95); }, "listLevelConfig"},
        {"LevelConfig_formula2", [](auto& j) { j["listLevelConfig"][3]["rwPeice2Star"] = 7; },
         "listLevelConfig[3].rwPeice2Star"},
        {"ListUnlock", [](auto& j) { j["listUnlockConfig"][1]["listUnlock"].push_back(5); }, "listUnlock"},
        {"ListBuff", [](auto& j) { j["listBuffItem"][0]["itemName"] = 18; }, "listBuffItem[0].itemName"},
        {"ItemSupplyShopConfig", [](auto& j) { j["listItemSupplyShop"].erase(7); }, "too few goods"},
        {"ListLootBox",
         [](auto& j) { j["listRareReward"] = nlohmann::json::array({j["listRareReward"][0]}); },
         "listRareReward"},
        {"QuestConfig", [](auto& j) { j["cfgAdsQuest"][0]["listConfigReward"] = nlohmann::json::array(); },
         "cfgAdsQuest[0].listConfigReward"},
        {"QuestConfig", [](auto& j) { j["cfgkillingQuest"].erase(0); },
         "no ladder for the condition ANY_ENEMY"},
        {"QuestConfig", [](auto& j) { j["cfgSpendQuest"][0]["type"] = 9; }, "cfgSpendQuest[0].type"},
        {"BoosterConfig",
         [](auto& j) {
             // Wraps a number in 70 arrays, which must exceed the loader's nesting limit. The
             // explicit array call matters, since plain braces around one JSON value may be read
             // as a copy of it.
             nlohmann::json deep = 1;
             for (int i = 0; i < 70; ++i)
                 deep = nlohmann::json::array({deep});
             j["extra"] = deep;
         },
         "nested deeper"},
    };
    for (const Case& c : cases) {
        // Called by hand so that each case starts from a fresh copy and faults do not pile up. It
        // must pair with the TearDown below: otherwise the next SetUp would take the damaged copy
        // for the original and delete it. The framework's own extra TearDown does no harm, as
        // removing an absent folder is not an error.
        SetUp();
        Edit(c.asset, c.change);
        try {
            UIConfig::Instance().Init();
            ADD_FAILURE() << c.asset << " loaded";
        } catch (const engine::ContentError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.asset) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.names), std::string::npos) << message;
        }
        // These must run before TearDown reloads the hub, or they would pass even if the failed
        // Init had left it half filled.
        EXPECT_EQ(UIConfig::Instance().GetLevelCount(), 96);
        EXPECT_EQ(UIConfig::Instance().GetUpgradeConfig().GetSumShip(), 8);
        TearDown();
    }
}
