/*
 * Loads the configuration assets into one process-wide hub. Init works in stages: it reads each
 * asset into a local, moves the locals into the wrappers of a scratch hub, checks that hub, and
 * only then replaces the contents of the live one.
 */
#include "data/config/UIConfig.h"

#include "data/config/ConfigAsset.h"
#include "data/config/ConfigCheck.h"

UIConfig& UIConfig::Instance() {
    static UIConfig instance;
    return instance;
}

void UIConfig::Init() {
    // The destination variable's type selects what the asset is parsed into; decay_t strips the
    // reference that decltype reports.
    auto read = [](const char* name, auto& asset) {
        using Asset = std::decay_t<decltype(asset)>;
        asset = ConfigAsset::Read<Asset>(ConfigAsset::Load(name), name);
    };
    // Loaded whole before any wrapper replaces the last run's, so a fault leaves the hub as it was.
    InventoryUpgradeConfig upgrade;
    InventoryItem item;
    InventoryLevel level;
    InventoryLootBox lootBox;
    InventBuff buff;
    InventDailyGift dailyGift;
    InventUnLockProgress unlock;
    InventoryQuest quest;
    InventoryIAP iap;
    InventPilotTraining training;
    InventBooster booster;
    InventoryItemSupplyShop supplyShop;
    InventEndlessReward endless;
    read("upgradeConfig", upgrade);
    read("ListItem", item);
    read("LevelConfig_formula2", level);
    read("ListLootBox", lootBox);
    read("ListBuff", buff);
    read("ListDailyReward", dailyGift);
    read("ListUnlock", unlock);
    read("QuestConfig", quest);
    read("IAPConfig", iap);
    read("TrainingConfig", training);
    read("BoosterConfig", booster);
    read("ItemSupplyShopConfig", supplyShop);
    read("EndlessRewardConfig", endless);

    UIConfig built;
    built._cmpRwConfig = CampaignRewardConfig(&_levelConfig);
    built._iapConfig = IAPConfig(std::move(iap));
    built._ItemConfig = ItemConfig(std::move(item));
    built._upgradeConfig = UpgradeConfig(std::move(upgrade));
    built._levelConfig = LevelConfig(std::move(level));
    built._lootBoxConfig = LootBoxConfig(std::move(lootBox));
    built._questConfig = IQuestConfig(std::move(quest));
    built._buffConfig = BuffConfig(std::move(buff));
    built._dailyGiftConfig = DailyGiftConfig(std::move(dailyGift));
    built._unlockProConfig = UnlockProgConfig(std::move(unlock));
    built._pilotTrainingConfig = TrainingConfig(std::move(training));
    built._boostConfig = BoostConfig(std::move(booster));
    built._endlessConfig = EndlessConfig(std::move(endless));
    built._supplyShopConfig = SupplyShopConfig(std::move(supplyShop));
    // The check has to come before the assignment below, so that an exception from it leaves the
    // live wrappers in place.
    ConfigCheck::Check(built);

    *this = std::move(built);
    // The campaign rules read this hub's level table, not the one of the scratch copy.
    _cmpRwConfig = CampaignRewardConfig(&_levelConfig);
    // The assignment above also copied the scratch hub's loaded_, which is false, so the flag must
    // be set after it. References to the wrappers survive a second Init, but row pointers taken
    // from them earlier may not.
    loaded_ = true;
}
