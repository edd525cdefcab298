/*
 * Answers the game's questions about the player by forwarding them to one part per topic, and
 * declares how records are loaded, saved, reset and exchanged with the cloud. The parts are built
 * on this object, some also on services_, so they work on one shared set of records inherited from
 * SaveRecords. The forwarders add no checks of their own. Records must be filled first, by a load,
 * a New function or a Set...FromJson call, since a keeper made with justNew starts with none.
 * After changes, a Save function puts them on disk.
 */
#pragma once

#include "core/ItemName.h"
#include "data/save/keeper/KeeperBuffs.h"
#include "data/save/keeper/KeeperCampaign.h"
#include "data/save/keeper/KeeperEndless.h"
#include "data/save/keeper/KeeperHangar.h"
#include "data/save/keeper/KeeperOffers.h"
#include "data/save/keeper/KeeperProfile.h"
#include "data/save/keeper/KeeperPurchases.h"
#include "data/save/keeper/KeeperQuests.h"
#include "data/save/keeper/KeeperTimers.h"
#include "data/save/keeper/KeeperTraining.h"
#include "data/save/keeper/KeeperTutorials.h"
#include "data/save/keeper/KeeperWallet.h"
#include "data/save/keeper/SaveRecords.h"
#include "data/save/keeper/SaveServices.h"
#include "data/types/ShipName.h"
#include "data/types/TutorialData.h"

#include <optional>
#include <string>
#include <vector>

// The player's persistent state: six records, one per save document ("00" to "05"), changed in memory by
// the parts below (one per topic, each answering here under its own names) and written by SaveAllData. Always
// reached through the registry, because a cloud restore replaces the keeper.
class DataKeeper : public SaveRecords {
public:
    using Services = SaveServices;

    // With justNew false the save is loaded (or, on a first start under the developer flag, the developer
    // save is built); with justNew true the keeper is empty, to be filled by the Set...FromJson forms.
    DataKeeper(bool justNew, Services services);
    // The parts hold on to the records and the services of this keeper.
    DataKeeper(const DataKeeper&) = delete;
    // Declaring the copy operations also leaves the class without implicit moves. A keeper
    // therefore stays at the address its parts were given, and an owner that must pass it on has
    // to pass a pointer to it.
    DataKeeper& operator=(const DataKeeper&) = delete;

    // Load and save. A folder of "" means Static.strPathSavedRData.
    void LoadData();
    // This and the five loads below replace one record in memory. A document that does not load
    // gives a fresh record instead of an error, so the record is set afterwards, and unsaved
    // changes to the old one are gone. The url is a folder, not a file path.
    void LoadPlayerData(const std::string& url);
    void LoadPlayerShip(const std::string& url);
    // Besides loading, this drops the campaign rows of unknown levels, so the record in memory can
    // hold fewer rows than the document did.
    void LoadPlayerProgress(const std::string& url);
    void LoadPlayerInapp(const std::string& url);
    void LoadTrackingData(const std::string& url);
    void LoadPilotTraining(const std::string& url);
    // Writes every record the keeper holds as one set: the documents change together or not at all
    // (none is written while one of them could not be read in this run). A failure is logged with the
    // file's name. True when all were written.
    bool SaveAllData();
    // The six single saves write one document each. Use them when a change stays within one
    // record; a purchase that takes gold from one record and raises a ship in another belongs in
    // SaveAllData, since two single saves can be cut apart by a crash. The result is false when
    // the write failed, and the failure is logged.
    bool SavePlayerData1();
    bool SavePlayerShip1();
    bool SavePlayerProgress1();
    bool SavePlayerInapp1();
    bool SaveTrackingData1();
    bool SavePilotTraining1();
    // Replaces all six records by fresh ones in memory. The documents on disk keep the old state
    // until a save runs, so a reset that must last needs SaveAllData after it.
    void NewData();
    // The same as NewData, and likewise leaves the files on disk in place.
    void ClearData();
    // A normal start gives 100 gold, 8 crystals, one free supply box and a few ship pieces. Under
    // the developer flag gold and crystals are drawn at random and the pieces are more plentiful.
    void NewPlayerData();
    // Leaves exactly one ship: id 0, VALIANT, level 1, evolve 0. Its power comes from the
    // baseShipPower service, or is 0 without that service.
    void NewPlayerShip();
    void NewPlayerProgress();
    void NewPlayerInapp();
    // Starts currentLevelUnlockProgression at 1; the other fields keep their defaults.
    void NewTrackingData();
    // Gives gun upgrade, overload, shield, missile and wealth three zero ranks each, so code that
    // indexes the ranks finds three entries in a fresh record.
    void NewPilotTraining();
    // The developer save: "00" from the save folder, "01" to "05" from the resources "SaveData/0N",
    // 1000 training cards, all six written.
    void NewForTest();
    // Returns the decrypted text of a resource under "SaveData/". A missing resource throws
    // ContentError, which NewForTest does not catch, so on a first start under the developer flag
    // it leaves the constructor.
    std::string LoadForTest(const std::string& fileName);

    // Cloud forms: plain JSON out; plain or scrambled JSON in ("" or a text that does not read gives a
    // fresh record, the latter with its error logged).
    std::string GetPlayerDataJson();
    // These texts are built from the record in memory, so they include changes that have not been
    // saved to disk yet.
    std::string GetPlayerShipJson();
    std::string GetPlayerProgressJson();
    std::string GetPlayerInappJson();
    std::string GetTrackingJson();
    std::string GetPilotTrainingJson();
    // The record is replaced in memory only. A cloud restore has to save afterwards if the new
    // state is to survive a restart.
    void SetPlayerDataFromJson(const std::string& text);
    // Ship levels are checked against the upgrade table here as in a load from disk. One ship
    // above its maximum rejects the whole text, and the record becomes the single starting ship.
    void SetPlayerShipFromJson(const std::string& text);
    // Also drops rows of unknown levels, whether the record came from the text or was made fresh.
    void SetPlayerProgressFromJson(const std::string& text);
    void SetPlayerInappFromJson(const std::string& text);
    void SetTrackingFromJson(const std::string& text);
    void SetPilotTrainingFromJson(const std::string& text);

    // Currencies, items, boosters, free revives and supply boxes: KeeperWallet.
    int Gold() { return wallet_.Gold(); }
    int Crystal() { return wallet_.Crystal(); }
    // The bool is the wallet's own answer, passed on unchanged, as with the other forwarders that
    // return one.
    bool AddGold(int value) { return wallet_.AddGold(value); }
    bool AddCrystal(int value) { return wallet_.AddCrystal(value); }
    void FakePlayerDataInfo() { wallet_.FakePlayerDataInfo(); }
    // Returns a pointer and not a copy. Do not keep it across a load, a New function or a
    // Set...FromJson call, because those replace the record as a whole.
    ItemInfo* GetItemInfo(const std::string& itemName) { return wallet_.GetItemInfo(itemName); }
    // NewPlayerData uses this to hand out the starting pieces, so it has to work on a record that
    // was created a moment ago and holds no items yet.
    bool AddItem(const std::string& itemName, int quantity) { return wallet_.AddItem(itemName, quantity); }
    bool SetItemQuantity(const std::string& itemName, int quantity) {
        return wallet_.SetItemQuantity(itemName, quantity);
    }
    // Takes the item by its text. GetNumberItemRemainSupplyShop ends here for items without a
    // count of their own.
    int GetItemQuantity(const std::string& itemName) { return wallet_.GetItemQuantity(itemName); }
    // Counts that the wallet and the training keep apart, read by the supply shop as one.
    int GetNumberItemRemainSupplyShop(ITEM_NAME item);
    int BoosterShieldCount() { return wallet_.BoosterShieldCount(); }
    int BoosterOverloadCount() { return wallet_.BoosterOverloadCount(); }
    // The supply shop asks for this count under the name DAMAGE_BOOST, not under a gun name.
    int BoosterGunCount() { return wallet_.BoosterGunCount(); }
    void AddBoosterShield(int value) { wallet_.AddBoosterShield(value); }
    void AddBoosterOverload(int value) { wallet_.AddBoosterOverload(value); }
    void AddBoosterGun(int value) { wallet_.AddBoosterGun(value); }
    void ConsumeShieldBooster(int value) { wallet_.ConsumeShieldBooster(value); }
    void ConsumeOverloadBooster(int value) { wallet_.ConsumeOverloadBooster(value); }
    void ConsumeGunBooster(int value) { wallet_.ConsumeGunBooster(value); }
    bool AddFreeRevive(int value) { return wallet_.AddFreeRevive(value); }
    // This is the count behind FREE_REVIVE in the supply shop; GetNumberFreeRevive is a separate
    // question to the wallet.
    int FreeRevive() { return wallet_.FreeRevive(); }
    int GetNumberFreeRevive() { return wallet_.GetNumberFreeRevive(); }
    bool AddFreeSupplyBox(int value) { return wallet_.AddFreeSupplyBox(value); }
    // The supply shop reads this for SUPPLY_BOX.
    int GetNumberSupplyBox() { return wallet_.GetNumberSupplyBox(); }
    bool IsFirstReviveFree() { return wallet_.IsFirstReviveFree(); }

    // Timed buffs: KeeperBuffs.
    BuffInfo* GetBuffInfo(const std::string& buffName) { return buffs_.GetBuffInfo(buffName); }
    void AddBuffTime(const std::string& buffName, float hours) { buffs_.AddBuffTime(buffName, hours); }
    void ResetBuff(const std::string& buffName) { buffs_.ResetBuff(buffName); }
    // An int, while the two forms below return float: dividing this result by another int drops
    // the fraction.
    int GetBuffRemainTime(const std::string& buffName) { return buffs_.GetBuffRemainTime(buffName); }
    float GetBuffRemainHour(const std::string& buffName) { return buffs_.GetBuffRemainHour(buffName); }
    float GetBuffRemainPercentage(const std::string& buffName) {
        return buffs_.GetBuffRemainPercentage(buffName);
    }

    // Ships and new-ship badges: KeeperHangar.
    ShipInfo* GetShipInfo(int shipId) { return hangar_.GetShipInfo(shipId); }
    // The argument's type picks the lookup: GetShipInfo(0) takes the id form above,
    // GetShipInfo(SHIP_NAME::VALIANT) takes this one.
    ShipInfo* GetShipInfo(SHIP_NAME shipName) { return hangar_.GetShipInfo(shipName); }
    // The ShipInfo comes back by value, here and from UnlockShip, so edits to the result stay with
    // the caller and do not reach the record.
    ShipInfo MakeShipInfo(int shipId, SHIP_NAME shipName) { return hangar_.MakeShipInfo(shipId, shipName); }
    ShipInfo UnlockShip(int shipId, SHIP_NAME shipName) { return hangar_.UnlockShip(shipId, shipName); }
    void AddUnlockShip(int shipId, SHIP_NAME shipName) { hangar_.AddUnlockShip(shipId, shipName); }
    bool UpgradeShip(int shipId) { return hangar_.UpgradeShip(shipId); }
    bool EvolveShip(int shipId) { return hangar_.EvolveShip(shipId); }
    int GetShipCount() { return hangar_.GetShipCount(); }
    int GetTotalShipUpgradeLevels() { return hangar_.GetTotalShipUpgradeLevels(); }
    int GetShipLevel(int shipId) { return hangar_.GetShipLevel(shipId); }
    int GetShipEvolve(int shipId) { return hangar_.GetShipEvolve(shipId); }
    // Returns a reference: a plain auto at the call site makes a copy, and changes to it are lost.
    // Do not hold the reference while playerShip is reloaded or reset, since that replaces the
    // record.
    std::vector<ShipInfo>& GetListShips() { return hangar_.GetListShips(); }
    void FakeShipInfo(const ShipInfo& ship) { hangar_.FakeShipInfo(ship); }
    int CurrentSelectedShipId() { return hangar_.CurrentSelectedShipId(); }
    void SetCurrentSelectedShipId(int shipId) { hangar_.SetCurrentSelectedShipId(shipId); }
    void AddNewShipUnlocked(int idShip) { hangar_.AddNewShipUnlocked(idShip); }
    bool IsNewShip(int idShip) { return hangar_.IsNewShip(idShip); }
    void RemoveNewShipUnlocked(int idShip) { hangar_.RemoveNewShipUnlocked(idShip); }
    bool IsHasNewShip() { return hangar_.IsHasNewShip(); }
    int GetSumShipCanEvolve() { return hangar_.GetSumShipCanEvolve(); }
    void SetSumShipCanEvolve(int sum) { hangar_.SetSumShipCanEvolve(sum); }

    // Campaign: KeeperCampaign.
    LevelProgress* GetLevelProgress(int level) { return campaign_.GetLevelProgress(level); }
    void PlayLevel(int level) { campaign_.PlayLevel(level); }
    // Level and star are both ints on either side of the bool. Swapping them still compiles, so
    // keep the order level, result, star.
    void UpdateLevelProgress(int level, bool result, int star) {
        campaign_.UpdateLevelProgress(level, result, star);
    }
    int GetMaxLevel() { return campaign_.GetMaxLevel(); }
    bool IsLevelPlayable(int level) { return campaign_.IsLevelPlayable(level); }
    int LastPlayedLevel() { return campaign_.LastPlayedLevel(); }
    int LastPlayedLevelTotalPlayTimes() { return campaign_.LastPlayedLevelTotalPlayTimes(); }
    int GetLevelPlayedTimes(int level) { return campaign_.GetLevelPlayedTimes(level); }
    int GetStarRatingByLevel(int level) { return campaign_.GetStarRatingByLevel(level); }
    int GetLevelWinTime(int level) { return campaign_.GetLevelWinTime(level); }
    // Level comes first and star second. Both are ints, so the compiler does not notice an
    // exchange.
    int GetStarRatingCountByLevel(int level, int star) {
        return campaign_.GetStarRatingCountByLevel(level, star);
    }
    int TotalStar() { return campaign_.TotalStar(); }
    void SetCountReviveLevel(int level) { campaign_.SetCountReviveLevel(level); }
    bool IsFirstReviveLevel(int level) { return campaign_.IsFirstReviveLevel(level); }
    void FakePlayerProgress(const LevelProgress& row) { campaign_.FakePlayerProgress(row); }
    void SetCurrentPlayProgress(int level) { campaign_.SetCurrentPlayProgress(level); }

    // Endless: KeeperEndless.
    void SaveHighestEndlessPassedWave(int wave) { endless_.SaveHighestEndlessPassedWave(wave); }
    int GetHighestEndlessPassedWave() { return endless_.GetHighestEndlessPassedWave(); }
    void SaveWavePassEndless() { endless_.SaveWavePassEndless(); }
    int GetWeeklyTotalPassedEndless() { return endless_.GetWeeklyTotalPassedEndless(); }
    void ResetWeeklyPassedEndlessWaves() { endless_.ResetWeeklyPassedEndlessWaves(); }
    // The list itself may be missing, which is not the same as an empty list. Check the optional
    // before reading it; an assignment through the reference changes what the keeper holds.
    std::optional<std::vector<int>>& EndlessRewardReceived() { return endless_.EndlessRewardReceived(); }
    int NumEndlessRewardReceived() { return endless_.NumEndlessRewardReceived(); }
    void SaveEndlessRewardTimeReceived(int numReward) { endless_.SaveEndlessRewardTimeReceived(numReward); }
    int GetEndlessRewardReceivedTime() { return endless_.GetEndlessRewardReceivedTime(); }

    // Quest counts and refresh stamps: KeeperQuests.
    void CountFinishQuest(const std::string& questMode, const std::string& quest) {
        quests_.CountFinishQuest(questMode, quest);
    }
    // In all three quest count functions the mode comes before the quest. Both are strings, so
    // swapped arguments compile and would address a different pair.
    void ResetCountFinishQuest(const std::string& questMode, const std::string& quest) {
        quests_.ResetCountFinishQuest(questMode, quest);
    }
    int GetFinishQuestCount(const std::string& questMode, const std::string& quest) {
        return quests_.GetFinishQuestCount(questMode, quest);
    }
    void CreateNewDailyQuestTime() { quests_.CreateNewDailyQuestTime(); }
    bool IsRefreshDailyQuest() { return quests_.IsRefreshDailyQuest(); }
    void CreateNewWeeklyQuestTime() { quests_.CreateNewWeeklyQuestTime(); }
    // The spelling matches the method in KeeperQuests; a rename has to cover both and the callers.
    bool IsRefreshWeekyQuest() { return quests_.IsRefreshWeekyQuest(); }

    // Tutorials and feature unlocks: KeeperTutorials.
    std::vector<TutorialData>& GetTutorialQueue() { return tutorials_.GetTutorialQueue(); }
    // A reference like the queue above: copy the list before looping over it if the loop calls
    // AddTutorialSuccess, because growing a vector can invalidate its iterators.
    std::vector<TutorialData>& GetTutorialSuccess() { return tutorials_.GetTutorialSuccess(); }
    // One function covers both directions, chosen by addQueue. The flag has no default, so each
    // caller has to say which it wants.
    void ChangeTutorialQueue(TutorialData tut, bool addQueue) {
        tutorials_.ChangeTutorialQueue(tut, addQueue);
    }
    void AddTutorialSuccess(TutorialData tut) { tutorials_.AddTutorialSuccess(tut); }
    bool GetEnableTutorial() { return tutorials_.GetEnableTutorial(); }
    void ChangeEnableTutorial(bool enable) { tutorials_.ChangeEnableTutorial(enable); }
    int GetTutorialStep() { return tutorials_.GetTutorialStep(); }
    void SetTutorialStep(int value) { tutorials_.SetTutorialStep(value); }
    void SetCurrentLevelUnlock(int level) { tutorials_.SetCurrentLevelUnlock(level); }
    int GetCurrentLevelUnlockProgression() { return tutorials_.GetCurrentLevelUnlockProgression(); }
    void SetFirstTimeProgression(const std::string& progressName) {
        tutorials_.SetFirstTimeProgression(progressName);
    }
    bool IsFirstTimeProgression(const std::string& progressName) {
        return tutorials_.IsFirstTimeProgression(progressName);
    }

    // Daily gift, advert and notice timers, supply-shop timer: KeeperTimers.
    void SaveCountReceiveDailiGift() { timers_.SaveCountReceiveDailiGift(); }
    int GetCurDayDailyGift() { return timers_.GetCurDayDailyGift(); }
    void SetTimeWatchAdsQuest() { timers_.SetTimeWatchAdsQuest(); }
    int TimesSinceLastWatchAdsQuest() { return timers_.TimesSinceLastWatchAdsQuest(); }
    void SetTimeWatchAdsGacha() { timers_.SetTimeWatchAdsGacha(); }
    int TimesSinceLastWatchAdsGacha() { return timers_.TimesSinceLastWatchAdsGacha(); }
    void SetViewedNotiAdsSupplyBox() { timers_.SetViewedNotiAdsSupplyBox(); }
    void SetNotViewedNotiAdsSupplyBox() { timers_.SetNotViewedNotiAdsSupplyBox(); }
    bool IsViewedNotiAdsSupplyBox() { return timers_.IsViewedNotiAdsSupplyBox(); }
    void CreateNewSupplyShopTime() { timers_.CreateNewSupplyShopTime(); }
    bool IsRefreshSupplyShop() { return timers_.IsRefreshSupplyShop(); }
    int GetTimeRemainSupplyShopReset() { return timers_.GetTimeRemainSupplyShopReset(); }

    // Launch count, loot boxes, gift codes, name, friends, rating prompt and first-win offer: KeeperProfile.
    void NewSession() { profile_.NewSession(); }
    int GetSessionCount() { return profile_.GetSessionCount(); }
    bool UseLootBox(int lootBoxId) { return profile_.UseLootBox(lootBoxId); }
    // Despite the word list in its name this returns one string, by value. Editing it changes
    // nothing here; use the add and remove functions below.
    std::string GetListGiftCodeReceved() { return profile_.GetListGiftCodeReceved(); }
    void AddGiftCodeReceved(const std::string& giftCode) { profile_.AddGiftCodeReceved(giftCode); }
    void RemoveGiftCodeReceved(const std::string& giftCode) { profile_.RemoveGiftCodeReceved(giftCode); }
    int GetCountSendGiftCode() { return profile_.GetCountSendGiftCode(); }
    void SetPlayerFbName(const std::string& playerName) { profile_.SetPlayerFbName(playerName); }
    std::string GetPlayerFbName() { return profile_.GetPlayerFbName(); }
    // Hands out the list itself and not a copy, so changes made through the reference bypass
    // AddFriendFB.
    std::vector<std::string>& GetListFriendsFB() { return profile_.GetListFriendsFB(); }
    void AddFriendFB(const std::string& idFriend) { profile_.AddFriendFB(idFriend); }
    int SetGetLevelShowRating(int value) { return profile_.SetGetLevelShowRating(value); }
    bool SetGetStaterPack1stWinLevel(int value) { return profile_.SetGetStaterPack1stWinLevel(value); }

    // Pilot training: KeeperTraining.
    int TrainingCardAmount() { return training_.TrainingCardAmount(); }
    // The training cards live in the pilot training record and not in the wallet, so
    // SavePilotTraining1 is the single save that covers them.
    bool EarnTrainingCard(int value) { return training_.EarnTrainingCard(value); }
    int GetGunUpgradeLevel() { return training_.GetGunUpgradeLevel(); }
    int GetOverloadLevel() { return training_.GetOverloadLevel(); }
    int GetShieldLevel() { return training_.GetShieldLevel(); }
    int GetMissileLevel() { return training_.GetMissileLevel(); }
    int GetWealthLevel() { return training_.GetWealthLevel(); }
    // The cost is the caller's figure for this and the four below; no price is looked up on the
    // way to KeeperTraining.
    bool GunUpgradeLevelUp(int cost) { return training_.GunUpgradeLevelUp(cost); }
    bool OverloadLevelUp(int cost) { return training_.OverloadLevelUp(cost); }
    bool ShieldLevelUp(int cost) { return training_.ShieldLevelUp(cost); }
    bool MissileLevelUp(int cost) { return training_.MissileLevelUp(cost); }
    bool WealthLevelUp(int cost) { return training_.WealthLevelUp(cost); }

    // Purchase records: KeeperPurchases.
    InappData* GetInappData(const std::string& productId) { return purchases_.GetInappData(productId); }
    bool IsProductPurchased(const std::string& productId) { return purchases_.IsProductPurchased(productId); }
    // Value, price and days are three floats in a row, so nothing but their order tells them
    // apart. A call that swaps value and price compiles without a warning.
    void Purchase(const std::string& productId, float value, float price, float expireDays) {
        purchases_.Purchase(productId, value, price, expireDays);
    }
    float GetTotalPayment() { return purchases_.GetTotalPayment(); }
    float GetTotalValue() { return purchases_.GetTotalValue(); }
    float GetProductPayment(const std::string& productId) { return purchases_.GetProductPayment(productId); }
    float GetProductValues(const std::string& productId) { return purchases_.GetProductValues(productId); }
    int GetProductPurchaseTimes(const std::string& productId) {
        return purchases_.GetProductPurchaseTimes(productId);
    }
    bool CheckExpiredPack(const std::string& productId) { return purchases_.CheckExpiredPack(productId); }
    // The days are a whole number here, while Purchase above takes its days as a float; a fraction
    // passed to this one is cut off.
    void PurchaseDailyGiftPack(const std::string& productId, int rewardDays) {
        purchases_.PurchaseDailyGiftPack(productId, rewardDays);
    }
    void RecieveDailyCrystal(const std::string& productId, int daysRecieved) {
        purchases_.RecieveDailyCrystal(productId, daysRecieved);
    }
    int GetDaysForDailyCrystalPack(const std::string& productId) {
        return purchases_.GetDaysForDailyCrystalPack(productId);
    }

    // Offer timers and flags, subscription days: KeeperOffers.
    void CreateStarterPackTime(int time) { offers_.CreateStarterPackTime(time); }
    // CreateStarterPackTime takes a number from its caller; this one and the four after it take
    // none.
    void CreateSurvivalKitPackTime() { offers_.CreateSurvivalKitPackTime(); }
    void CreateEnhancementPackTime() { offers_.CreateEnhancementPackTime(); }
    void CreateBravePackTime() { offers_.CreateBravePackTime(); }
    void CreateEvolveRareShipPackTime() { offers_.CreateEvolveRareShipPackTime(); }
    void CreateEvolveEpicShipPackTime() { offers_.CreateEvolveEpicShipPackTime(); }
    // The flag goes straight to KeeperOffers and has no default, here and in the five pack times
    // below, so each call has to choose.
    int GetStarterPackTime(bool createStartTime) { return offers_.GetStarterPackTime(createStartTime); }
    int GetSurvivalKitPackTime(bool createStartTime) {
        return offers_.GetSurvivalKitPackTime(createStartTime);
    }
    int GetEnhancementPackTime(bool createStartTime) {
        return offers_.GetEnhancementPackTime(createStartTime);
    }
    int GetBravePackTime(bool createStartTime) { return offers_.GetBravePackTime(createStartTime); }
    int GetEvolveRareShipPackTime(bool createStartTime) {
        return offers_.GetEvolveRareShipPackTime(createStartTime);
    }
    int GetEvolveEpicShipPackTime(bool createStartTime) {
        return offers_.GetEvolveEpicShipPackTime(createStartTime);
    }
    // The answer is an int, not a bool, in this and the five checks below. Used as a condition,
    // any nonzero result, a negative one included, counts as true.
    int CheckCanOfferStarterPack(int value) { return offers_.CheckCanOfferStarterPack(value); }
    int CheckCanOfferBravePack(int value) { return offers_.CheckCanOfferBravePack(value); }
    int CheckCanOfferSurvivalKit(int value) { return offers_.CheckCanOfferSurvivalKit(value); }
    int CheckCanOfferEnhancement(int value) { return offers_.CheckCanOfferEnhancement(value); }
    int CheckCanOfferEvolveRare(int value) { return offers_.CheckCanOfferEvolveRare(value); }
    int CheckCanOfferEvolveEpic(int value) { return offers_.CheckCanOfferEvolveEpic(value); }
    // Reading and setting share one function, so a caller cannot tell from the name alone that a
    // call leaves the state unchanged.
    int GetSetShipIdCurrentEvolveRarePack(int value) {
        return offers_.GetSetShipIdCurrentEvolveRarePack(value);
    }
    int GetSetShipIdCurrentEvolveEpicPack(int value) {
        return offers_.GetSetShipIdCurrentEvolveEpicPack(value);
    }
    void CreateTimeOffersRevive() { offers_.CreateTimeOffersRevive(); }
    int GetTimeOffersRevive() { return offers_.GetTimeOffersRevive(); }
    void CountRevivePerHour() { offers_.CountRevivePerHour(); }
    int GetSumRevivePerHour() { return offers_.GetSumRevivePerHour(); }
    void CreateSubscriptionPackPurchaseTime() { offers_.CreateSubscriptionPackPurchaseTime(); }
    bool IsActiveSubscription() { return offers_.IsActiveSubscription(); }
    int NumberDayBonusSubscriptionPack() { return offers_.NumberDayBonusSubscriptionPack(); }
    void SetDayBonusSubscriptionPackWhenReceved() { offers_.SetDayBonusSubscriptionPackWhenReceved(); }
    // Returns text, unlike the int results of the pack times, so it cannot be compared or
    // subtracted as a number.
    std::string GetTimeBonusSubscriptionRemain() { return offers_.GetTimeBonusSubscriptionRemain(); }
    void CountPurchasedIAP() { offers_.CountPurchasedIAP(); }
    int GetSumPurchasedIAP() { return offers_.GetSumPurchasedIAP(); }

    // The mirror key templates of the user-data map.
    static constexpr const char* kKeyShip = KeeperHangar::kKeyShip;
    // These constants point at the parts' own templates instead of repeating the text, so a key
    // changed in a part changes here too.
    static constexpr const char* kKeyShipLevel = KeeperHangar::kKeyShipLevel;
    static constexpr const char* kKeyShipEvolve = KeeperHangar::kKeyShipEvolve;
    static constexpr const char* kKeyShipPower = KeeperHangar::kKeyShipPower;
    static constexpr const char* kKeyLevelPlayed = KeeperCampaign::kKeyLevelPlayed;
    static constexpr const char* kKeyLevelStar = KeeperCampaign::kKeyLevelStar;
    static constexpr const char* kKeyLevelWin = KeeperCampaign::kKeyLevelWin;

private:
    // A stored document's text read into its record; throws when the record is damaged.
    template <typename Record> Record ReadRecord(const std::string& text) const;
    // What a record holds that only the tables can judge: a ship's level against its upgrade row.
    void CheckAgainstTables(const PlayerShip& record) const;
    // Accepts any other record without a check, so ReadRecord can call the same name for all six.
    // For a PlayerShip both overloads match equally well, and C++ then prefers the one that is not
    // a template.
    template <typename Record> void CheckAgainstTables(const Record&) const {}
    // The fresh function is a member pointer, so one template serves all six records. The
    // templates declared here are defined in the .cpp file and can be used only there.
    template <typename Record>
    void LoadDocument(const std::string& url, const char* fileName, std::optional<Record>& record,
                      void (DataKeeper::*fresh)());
    // Unlike LoadDocument this takes the text itself and not a folder. The last argument is only
    // the name put in front of a logged error.
    template <typename Record>
    void SetFromText(const std::string& text, std::optional<Record>& record, void (DataKeeper::*fresh)(),
                     const char* what);
    // The record is passed as an optional so that an unset one can be left out of the write
    // instead of being stored as an empty document.
    template <typename Record> bool SaveDocument(const char* fileName, const std::optional<Record>& record);

    // Must stay above the parts. Members are built in the order of declaration, and several parts
    // are given services_ in their initializers.
    Services services_;
    // Each part receives this keeper while it is still under construction. The inherited records
    // exist by then, but parts declared further down do not, so a part's constructor must not call
    // back into them.
    KeeperWallet wallet_{*this, services_};
    KeeperBuffs buffs_{*this};
    KeeperHangar hangar_{*this, services_};
    // Built before the constructor's body runs, which matters because loading the progress record
    // calls DropUnknownLevelRows on it.
    KeeperCampaign campaign_{*this, services_};
    KeeperEndless endless_{*this};
    KeeperQuests quests_{*this};
    KeeperTutorials tutorials_{*this, services_};
    KeeperTimers timers_{*this};
    KeeperProfile profile_{*this, services_};
    KeeperTraining training_{*this};
    KeeperPurchases purchases_{*this};
    // The parts are destroyed in reverse order, this one first, and before services_ and the
    // inherited records, so what they refer to outlives them.
    KeeperOffers offers_{*this};
};
