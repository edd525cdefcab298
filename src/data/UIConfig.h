#pragma once

#include "data/BoostConfig.h"
#include "data/BuffConfig.h"
#include "data/CampaignRewardConfig.h"
#include "data/DailyGiftConfig.h"
#include "data/EndlessConfig.h"
#include "data/IAPConfig.h"
#include "data/IQuestConfig.h"
#include "data/ItemConfig.h"
#include "data/LevelConfig.h"
#include "data/LootBoxConfig.h"
#include "data/SupplyShopConfig.h"
#include "data/TrainingConfig.h"
#include "data/UnlockProgConfig.h"
#include "data/UpgradeConfig.h"

// The configuration hub: loads every configuration asset once per process and hands out one lookup
// wrapper per asset. Nothing else reads the configuration assets.
class UIConfig {
public:
    // Made on first use and kept for the process.
    static UIConfig& Instance();

    // The thirteen assets of "Data/Configs/", then their wrappers, then the check that their
    // cross-references resolve. A missing asset, a value of the wrong kind or a broken reference is a
    // content error naming the file and the key.
    void Init();
    bool IsLoaded() const { return loaded_; }

    UpgradeConfig& GetUpgradeConfig() { return _upgradeConfig; }
    ItemConfig& GetItemConfig() { return _ItemConfig; }
    LevelConfig& GetLevelConfig() { return _levelConfig; }
    LootBoxConfig& GetLootBoxConfig() { return _lootBoxConfig; }
    IQuestConfig& GetQuestConfig() { return _questConfig; }
    IAPConfig& GetIAPConfig() { return _iapConfig; }
    CampaignRewardConfig& GetCampaignRewardConfig() { return _cmpRwConfig; }
    BuffConfig& GetBuffConfig() { return _buffConfig; }
    DailyGiftConfig& GetDailyGiftConfig() { return _dailyGiftConfig; }
    UnlockProgConfig& GetUnlockConfig() { return _unlockProConfig; }
    TrainingConfig& GetPilotTrainingConfig() { return _pilotTrainingConfig; }
    BoostConfig& GetBoostConfig() { return _boostConfig; }
    EndlessConfig& GetEndlessConfig() { return _endlessConfig; }
    SupplyShopConfig& GetSupplyShopConfig() { return _supplyShopConfig; }
    int GetLevelCount() const { return _levelConfig.GetLevelCount(); }

private:
    UIConfig() = default;

    UpgradeConfig _upgradeConfig;
    ItemConfig _ItemConfig;
    LevelConfig _levelConfig;
    LootBoxConfig _lootBoxConfig;
    IQuestConfig _questConfig;
    IAPConfig _iapConfig;
    CampaignRewardConfig _cmpRwConfig;
    BuffConfig _buffConfig;
    DailyGiftConfig _dailyGiftConfig;
    UnlockProgConfig _unlockProConfig;
    TrainingConfig _pilotTrainingConfig;
    BoostConfig _boostConfig;
    EndlessConfig _endlessConfig;
    SupplyShopConfig _supplyShopConfig;
    bool loaded_ = false;
};
