#pragma once

#include "core/ItemName.h"
#include "data/save/PilotTraining.h"
#include "data/save/PlayerData.h"
#include "data/save/PlayerInapp.h"
#include "data/save/PlayerProgress.h"
#include "data/save/PlayerShip.h"
#include "data/save/TrackingData.h"
#include "data/types/ShipName.h"
#include "data/types/TutorialData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class UserDataMap;

// The player's persistent state: six records, one per save document ("00" to "05"), changed in memory by
// the operations below and written by SaveAllData. Always reached through the registry, because a cloud
// restore replaces the keeper.
class DataKeeper {
public:
    // What the keeper needs of the registry. Any part may be left empty: no map means no mirrors, no
    // power formula gives power 0, no event hook posts nothing.
    struct Services {
        // The user-data map that the wallet, ship and level mirrors go to.
        UserDataMap* userData = nullptr;
        // Formula.GetShipPower(level, evolve, rarityMod of ship "Ship" + two-digit shipId + 1).
        std::function<float(int shipId, int level, int evolve)> shipPower;
        // DifficultScaling.baseShipPower, read when a new save is made.
        std::function<float()> baseShipPower;
        // Whether the level table holds a level of that number; none: every number is a level.
        std::function<bool(int level)> isLevel;
        // Posts of EventID.SET_INFO_PILOT and EventID.UPDATE_STATE_TUTORIAL.
        std::function<void()> pilotInfoChanged;
        std::function<void()> tutorialStateChanged;
    };

    static constexpr const char* kPlayerDataFile = "00";
    static constexpr const char* kPlayerShipFile = "01";
    static constexpr const char* kPlayerProgressFile = "02";
    static constexpr const char* kPlayerInappFile = "03";
    static constexpr const char* kTrackingDataFile = "04";
    static constexpr const char* kPilotTrainingFile = "05";

    // With justNew false the save is loaded (or, on a first start under the developer flag, the developer
    // save is built); with justNew true the keeper is empty, to be filled by the Set...FromJson forms.
    DataKeeper(bool justNew, Services services);

    // The six records; none of them in an empty keeper until it is filled.
    std::optional<PlayerData> playerData;
    std::optional<PlayerShip> playerShip;
    std::optional<PlayerProgress> playerProgress;
    std::optional<PlayerInapp> playerInapp;
    std::optional<TrackingData> trackingData;
    std::optional<PilotTraining> pilotTraining;

    // Load and save. A folder of "" means Static.strPathSavedRData.
    void LoadData();
    void LoadPlayerData(const std::string& url);
    void LoadPlayerShip(const std::string& url);
    void LoadPlayerProgress(const std::string& url);
    void LoadPlayerInapp(const std::string& url);
    void LoadTrackingData(const std::string& url);
    void LoadPilotTraining(const std::string& url);
    // Writes every record the keeper holds as one set: the documents change together or not at all
    // (a document that could not be read in this run is left out). A failure is logged with the
    // file's name. True when all were written.
    bool SaveAllData();
    bool SavePlayerData1();
    bool SavePlayerShip1();
    bool SavePlayerProgress1();
    bool SavePlayerInapp1();
    bool SaveTrackingData1();
    bool SavePilotTraining1();
    void NewData();
    void ClearData();
    void NewPlayerData();
    void NewPlayerShip();
    void NewPlayerProgress();
    void NewPlayerInapp();
    void NewTrackingData();
    void NewPilotTraining();
    // The developer save: "00" from the save folder, "01" to "05" from the resources "SaveData/0N",
    // 1000 training cards, all six written.
    void NewForTest();
    std::string LoadForTest(const std::string& fileName);

    // Cloud forms: plain JSON out; plain or scrambled JSON in ("" or a text that does not read gives a
    // fresh record, the latter with its error logged).
    std::string GetPlayerDataJson();
    std::string GetPlayerShipJson();
    std::string GetPlayerProgressJson();
    std::string GetPlayerInappJson();
    std::string GetTrackingJson();
    std::string GetPilotTrainingJson();
    void SetPlayerDataFromJson(const std::string& text);
    void SetPlayerShipFromJson(const std::string& text);
    void SetPlayerProgressFromJson(const std::string& text);
    void SetPlayerInappFromJson(const std::string& text);
    void SetTrackingFromJson(const std::string& text);
    void SetPilotTrainingFromJson(const std::string& text);

    // Currencies. A spend larger than the amount held is refused with "Not Enough Gold" or
    // "Not Enough Crystal" and changes nothing.
    int Gold();
    int Crystal();
    bool AddGold(int value);
    bool AddCrystal(int value);
    void FakePlayerDataInfo();

    // Items, by exact name. Taking more than is held is refused (false, nothing changes).
    ItemInfo* GetItemInfo(const std::string& itemName);
    bool AddItem(const std::string& itemName, int quantity);
    bool SetItemQuantity(const std::string& itemName, int quantity);
    int GetItemQuantity(const std::string& itemName);
    int GetNumberItemRemainSupplyShop(ITEM_NAME item);

    // Boosters: consuming more than is held leaves 0.
    int BoosterShieldCount();
    int BoosterOverloadCount();
    int BoosterGunCount();
    void AddBoosterShield(int value);
    void AddBoosterOverload(int value);
    void AddBoosterGun(int value);
    void ConsumeShieldBooster(int value);
    void ConsumeOverloadBooster(int value);
    void ConsumeGunBooster(int value);

    // Free revives and supply boxes: spending more than is held is refused.
    bool AddFreeRevive(int value);
    int FreeRevive();
    int GetNumberFreeRevive();
    bool AddFreeSupplyBox(int value);
    int GetNumberSupplyBox();
    bool IsFirstReviveFree();

    // Timed buffs, by item name; times in local seconds.
    BuffInfo* GetBuffInfo(const std::string& buffName);
    void AddBuffTime(const std::string& buffName, float hours);
    void ResetBuff(const std::string& buffName);
    int GetBuffRemainTime(const std::string& buffName);
    float GetBuffRemainHour(const std::string& buffName);
    float GetBuffRemainPercentage(const std::string& buffName);

    // Ships.
    ShipInfo* GetShipInfo(int shipId);
    ShipInfo* GetShipInfo(SHIP_NAME shipName);
    // A ship at level 1, evolve 0, with the power of those values.
    ShipInfo MakeShipInfo(int shipId, SHIP_NAME shipName);
    ShipInfo UnlockShip(int shipId, SHIP_NAME shipName);
    void AddUnlockShip(int shipId, SHIP_NAME shipName);
    bool UpgradeShip(int shipId);
    bool EvolveShip(int shipId);
    int GetShipCount();
    int GetTotalShipUpgradeLevels();
    int GetShipLevel(int shipId);
    int GetShipEvolve(int shipId);
    std::vector<ShipInfo>& GetListShips();
    void FakeShipInfo(const ShipInfo& ship);
    int CurrentSelectedShipId();
    void SetCurrentSelectedShipId(int shipId);

    // New-ship badges and the evolve notice count.
    void AddNewShipUnlocked(int idShip);
    bool IsNewShip(int idShip);
    void RemoveNewShipUnlocked(int idShip);
    bool IsHasNewShip();
    int GetSumShipCanEvolve();
    void SetSumShipCanEvolve(int sum);

    // Campaign.
    LevelProgress* GetLevelProgress(int level);
    void PlayLevel(int level);
    void UpdateLevelProgress(int level, bool result, int star);
    int GetMaxLevel();
    bool IsLevelPlayable(int level);
    int LastPlayedLevel();
    int LastPlayedLevelTotalPlayTimes();
    int GetLevelPlayedTimes(int level);
    int GetStarRatingByLevel(int level);
    int GetLevelWinTime(int level);
    int GetStarRatingCountByLevel(int level, int star);
    int TotalStar();
    void SetCountReviveLevel(int level);
    bool IsFirstReviveLevel(int level);
    void FakePlayerProgress(const LevelProgress& row);
    void SetCurrentPlayProgress(int level);

    // Endless.
    void SaveHighestEndlessPassedWave(int wave);
    int GetHighestEndlessPassedWave();
    void SaveWavePassEndless();
    int GetWeeklyTotalPassedEndless();
    void ResetWeeklyPassedEndlessWaves();
    std::optional<std::vector<int>>& EndlessRewardReceived();
    int NumEndlessRewardReceived();
    void SaveEndlessRewardTimeReceived(int numReward);
    int GetEndlessRewardReceivedTime();

    // Launch count and one-time loot boxes.
    void NewSession();
    int GetSessionCount();
    bool UseLootBox(int lootBoxId);

    // Quest counts and refresh stamps (local midnights).
    void CountFinishQuest(const std::string& questMode, const std::string& quest);
    void ResetCountFinishQuest(const std::string& questMode, const std::string& quest);
    int GetFinishQuestCount(const std::string& questMode, const std::string& quest);
    void CreateNewDailyQuestTime();
    bool IsRefreshDailyQuest();
    void CreateNewWeeklyQuestTime();
    bool IsRefreshWeekyQuest();

    // Tutorials.
    std::vector<TutorialData>& GetTutorialQueue();
    std::vector<TutorialData>& GetTutorialSuccess();
    void ChangeTutorialQueue(TutorialData tut, bool addQueue);
    void AddTutorialSuccess(TutorialData tut);
    bool GetEnableTutorial();
    void ChangeEnableTutorial(bool enable);
    int GetTutorialStep();
    void SetTutorialStep(int value);

    // Feature unlocks.
    void SetCurrentLevelUnlock(int level);
    int GetCurrentLevelUnlockProgression();
    void SetFirstTimeProgression(const std::string& progressName);
    bool IsFirstTimeProgression(const std::string& progressName);

    // Daily gift.
    void SaveCountReceiveDailiGift();
    int GetCurDayDailyGift();

    // Advert and notice timers.
    void SetTimeWatchAdsQuest();
    int TimesSinceLastWatchAdsQuest();
    void SetTimeWatchAdsGacha();
    int TimesSinceLastWatchAdsGacha();
    void SetViewedNotiAdsSupplyBox();
    void SetNotViewedNotiAdsSupplyBox();
    bool IsViewedNotiAdsSupplyBox();

    // Supply-shop timer.
    void CreateNewSupplyShopTime();
    bool IsRefreshSupplyShop();
    int GetTimeRemainSupplyShopReset();

    // Gift codes, name and friends.
    std::string GetListGiftCodeReceved();
    void AddGiftCodeReceved(const std::string& giftCode);
    void RemoveGiftCodeReceved(const std::string& giftCode);
    int GetCountSendGiftCode();
    void SetPlayerFbName(const std::string& playerName);
    std::string GetPlayerFbName();
    std::vector<std::string>& GetListFriendsFB();
    void AddFriendFB(const std::string& idFriend);

    // Rating prompt and first-win offer.
    int SetGetLevelShowRating(int value);
    bool SetGetStaterPack1stWinLevel(int value);

    // Pilot training. A level-up that the cards do not cover, or of a training whose ranks are all
    // learned, is refused (false, nothing changes).
    int TrainingCardAmount();
    bool EarnTrainingCard(int value);
    int GetGunUpgradeLevel();
    int GetOverloadLevel();
    int GetShieldLevel();
    int GetMissileLevel();
    int GetWealthLevel();
    bool GunUpgradeLevelUp(int cost);
    bool OverloadLevelUp(int cost);
    bool ShieldLevelUp(int cost);
    bool MissileLevelUp(int cost);
    bool WealthLevelUp(int cost);

    // Purchase records.
    InappData* GetInappData(const std::string& productId);
    bool IsProductPurchased(const std::string& productId);
    void Purchase(const std::string& productId, float value, float price, float expireDays);
    float GetTotalPayment();
    float GetTotalValue();
    float GetProductPayment(const std::string& productId);
    float GetProductValues(const std::string& productId);
    int GetProductPurchaseTimes(const std::string& productId);
    bool CheckExpiredPack(const std::string& productId);
    void PurchaseDailyGiftPack(const std::string& productId, int rewardDays);
    void RecieveDailyCrystal(const std::string& productId, int daysRecieved);
    int GetDaysForDailyCrystalPack(const std::string& productId);

    // Offer timers and flags.
    void CreateStarterPackTime(int time);
    void CreateSurvivalKitPackTime();
    void CreateEnhancementPackTime();
    void CreateBravePackTime();
    void CreateEvolveRareShipPackTime();
    void CreateEvolveEpicShipPackTime();
    int GetStarterPackTime(bool createStartTime);
    int GetSurvivalKitPackTime(bool createStartTime);
    int GetEnhancementPackTime(bool createStartTime);
    int GetBravePackTime(bool createStartTime);
    int GetEvolveRareShipPackTime(bool createStartTime);
    int GetEvolveEpicShipPackTime(bool createStartTime);
    int CheckCanOfferStarterPack(int value);
    int CheckCanOfferBravePack(int value);
    int CheckCanOfferSurvivalKit(int value);
    int CheckCanOfferEnhancement(int value);
    int CheckCanOfferEvolveRare(int value);
    int CheckCanOfferEvolveEpic(int value);
    int GetSetShipIdCurrentEvolveRarePack(int value);
    int GetSetShipIdCurrentEvolveEpicPack(int value);
    void CreateTimeOffersRevive();
    int GetTimeOffersRevive();
    void CountRevivePerHour();
    int GetSumRevivePerHour();

    // Subscription days.
    void CreateSubscriptionPackPurchaseTime();
    bool IsActiveSubscription();
    int NumberDayBonusSubscriptionPack();
    void SetDayBonusSubscriptionPackWhenReceved();
    std::string GetTimeBonusSubscriptionRemain();
    void CountPurchasedIAP();
    int GetSumPurchasedIAP();

    // The mirror key templates of the user-data map.
    static constexpr const char* kKeyShip = "ship_@?@";
    static constexpr const char* kKeyShipLevel = "ship_@?@_level";
    static constexpr const char* kKeyShipEvolve = "ship_@?@_evolve";
    static constexpr const char* kKeyShipPower = "ship_@?@_power";
    static constexpr const char* kKeyLevelPlayed = "zun_campaign_times_played_lv_@id@";
    static constexpr const char* kKeyLevelStar = "zun_campaign_star_lv_@id@";
    static constexpr const char* kKeyLevelWin = "zun_campaign_times_win_lv_@id@";

private:
    // The records, made with their construction values when an empty keeper is used before it is filled.
    PlayerData& PD();
    PlayerShip& PS();
    PlayerProgress& PP();
    PlayerInapp& PI();
    TrackingData& TD();
    PilotTraining& PT();

    template <typename Record>
    void LoadDocument(const std::string& url, const char* fileName, std::optional<Record>& record,
                      void (DataKeeper::*fresh)());
    template <typename Record>
    void SetFromText(const std::string& text, std::optional<Record>& record, void (DataKeeper::*fresh)(),
                     const char* what);
    template <typename Record> bool SaveDocument(const char* fileName, const std::optional<Record>& record);

    int ShipPower(int shipId, int level, int evolve) const;
    // Drops the progress rows of levels the game does not have, and repeats of a level's row (the
    // first is the one read), so that a stored list cannot grow the save past what it reads back.
    void DropUnknownLevelRows();
    void RecomputeTotalStar();
    static int TrainingLevel(const std::optional<std::vector<int>>& ranks);
    bool TrainingLevelUp(std::optional<std::vector<int>>& ranks, int cost);
    static int GetPackTime(int& stored, bool createStartTime);
    static int CheckCanOffer(int& stored, int value);

    Services services_;
};
