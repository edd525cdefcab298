/*
 * A plain record that holds state and works nothing out: the keepers read and write its fields
 * directly, and the two JSON functions carry it to and from the save. Among its users,
 * KeeperHangar keeps the new-ship badges and the evolvable-ship count here, and KeeperEndless the
 * day's reward steps.
 */
#pragma once

#include "data/save/DailyGiftProgress.h"
#include "data/save/EndlessRewardTracking.h"
#include "data/save/ProgressionCount.h"
#include "data/save/QuestCount.h"
#include "data/types/TutorialData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// Save document "04": the bookkeeping of quests, offers, timers, unlocks, tutorials and friends.
// Defaults are the construction values (a new save differs only in currentLevelUnlockProgression, 1).
struct TrackingData {
    std::vector<QuestCount> questCounts;
    int dailyQuestCreateTime = 0;
    int weeklyQuestCreateTime = 0;
    int supplyShopCreateTime = 0;
    int subscriptionStartTime = 0;
    int subscriptionEndTime = 0;
    int sumBoughtStarterPack = 0;
    int sumPurchasedIAP = 0;
    int StarterPackCreateTime = 0;
    int SurvivalKitPackCreateTime = 0;
    int EnhancementPackCreateTime = 0;
    int BravePackCreateTime = 0;
    int EvolveRareShipPackCreateTime = 0;
    int EvolveEpicShipPackCreateTime = 0;
    int CanOfferStarterPack = 0;
    int CanOfferBravePack = 0;
    int CanOfferSurvivalKit = 0;
    int CanOfferEnhancement = 0;
    int CanOfferEvolveRare = 0;
    int CanOfferEvolveEpic = 0;
    bool staterPack1stWinLevel = false;
    int levelShowRating = 0;
    // Both ship ids start at -1 because 0 is a value ShipInfo itself uses as a ship id.
    int shipIdCurrentEvolveRarePack = -1;
    int shipIdCurrentEvolveEpicPack = -1;
    int offersReviveCreateTime = 0;
    int sumRevivePerHour = 0;
    int lastWatchAdsTime = 0;
    int firstWatchAdsQuestTime = 0;
    int numWatchAdsQuest = 0;
    int lastWatchAdsTimeGacha = 0;
    int firstWatchAdsQuestTimeGacha = 0;
    // Ship ids still carrying a "new" badge. An id may occur more than once, since KeeperHangar
    // appends without looking for it.
    std::vector<int> listNewShipUnlock;
    int currentLevelUnlockProgression = 0;
    std::vector<ProgressionCount> progressionCounts;
    DailyGiftProgress dailyGiftProgress;
    EndlessRewardTracking endlessRewardTracking;
    int sumShipCanEvolve = 0;
    bool isViewedNotiAdsSupplyBox = false;
    std::string playerFbName;
    int countSendGiftCode = 0;
    std::string listGiftCodeReceved;
    std::vector<std::string> FB_FRIENDS;
    std::vector<TutorialData> tutorialQueue;
    std::vector<TutorialData> tutorialSuccess;
    int tutorialStep = 0;
    bool enableTutorial = false;

    // Compares every field, lists element by element and in order. A new field joins the
    // comparison by itself, but its type needs an operator== of its own.
    bool operator==(const TrackingData&) const = default;
};

// The JSON library finds this pair by argument-dependent lookup, so both must stay in
// TrackingData's namespace.
void to_json(nlohmann::ordered_json& json, const TrackingData& record);
void from_json(const nlohmann::ordered_json& json, TrackingData& record);
