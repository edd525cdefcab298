#pragma once

#include "online/plugin/AdsItem.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace QOVPlugins {

// The cross-promotion document: what is promoted, with which weights and caps. Most fields are carried
// along for the document's round trip through the cache and read by nothing.
struct CrossAdsConfig {
    bool showFloatAds = false;
    bool showListAds = false;
    int upgradeVersion = 0;
    int clearCachedVersion = 0;
    std::string upgradeMessage;
    std::string upgradeUrl;
    bool forceUpgrade = false;
    float changeAdsDuration = 0;
    float interAdShowDuration = 0;
    float ironVideoShowPercent = 0;
    float ironVideoShowPercentNew = 0;
    float avidlyVideoShowPercent = 0;
    float minDropBonusDuration = 0;
    bool googlePlus = false;
    bool bannerShow = false;
    bool interShow = false;
    bool admobInRestartGame = false;
    bool gameAdInter = false;
    std::string gameAdInterUrl;
    std::string gameAdInterDescription;
    std::string admobBanner;
    std::string admobInter;
    // Absent until a document names it: a document without a list has no advert to offer.
    std::optional<std::vector<AdsItem>> adsList;
    int numPerShowInter = 0;
    int percentShowInapp = 0;
    int startDelayInter = 0;
    int adsTime = 0;
    int pvp4 = 0;
    std::string adShowHandler;
    std::vector<float> combatPowerPvPRanges;
    int maxDelayCountToEnableShowAd = 0;
    int percentShowInterOther = 0;
    int timeDelayVideoDoubleGold = 0;
    int timeDelayVideoFreeGold = 0;
    std::string upgradeTitle;
    bool offCountSaveMe = false;
    std::string countryIpUrl;
    int houseAdMaxShowTimeInOneSession = 0;
    int houseAdMaxShowTimeInGame = 0;
    float houseAdShowPercentage = 0;
    float qovServerPvPPercentage = 0;
    float qovServerGlobalPercentage = 0;
    float qovServerTournamentPercentage = 0;
    bool enableHourseVideoAd = false;
    int bonusShipLimitMax = 0;
    int syncSaveGameDurcation = 0;
    std::string androidPhotonVersion;
    std::string iosPhotonVersion;
};

void from_json(const nlohmann::json& j, CrossAdsConfig& config);
void to_json(nlohmann::json& j, const CrossAdsConfig& config);

} // namespace QOVPlugins
