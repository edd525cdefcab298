#pragma once

#include "data/config/BoostConfig.h"
#include "data/config/BuffConfig.h"
#include "data/config/CampaignRewardConfig.h"
#include "data/config/DailyGiftConfig.h"
#include "data/config/EndlessConfig.h"
#include "data/config/IAPConfig.h"
#include "data/config/IQuestConfig.h"
#include "data/config/ItemConfig.h"
#include "data/config/LevelConfig.h"
#include "data/config/LootBoxConfig.h"
#include "data/config/SupplyShopConfig.h"
#include "data/config/TrainingConfig.h"
#include "data/config/UnlockProgConfig.h"
#include "data/config/UpgradeConfig.h"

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
