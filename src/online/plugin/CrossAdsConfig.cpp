/*
 * Converts the promotion document to and from JSON through one shared list of fields. Reading and
 * writing walk the same list with a different visitor, so a key cannot be spelled differently in
 * the two directions.
 */
#include "online/plugin/CrossAdsConfig.h"

#include "online/plugin/ZelJsonUtil.h"

namespace QOVPlugins {

namespace {
// The config parameter is auto so that one body serves both the mutable object being read into and
// the const one being written. A new field of the struct has to be added here too, or it is lost
// when the document passes through the cache.
template <typename Visit> void CrossAdsFields(Visit&& v, auto& c) {
    v("showFloatAds", c.showFloatAds);
    v("showListAds", c.showListAds);
    v("upgradeVersion", c.upgradeVersion);
    // A rise of this number against the cached document makes CrossAdsManager start the image
    // cache anew.
    v("clearCachedVersion", c.clearCachedVersion);
    v("upgradeMessage", c.upgradeMessage);
    v("upgradeUrl", c.upgradeUrl);
    v("forceUpgrade", c.forceUpgrade);
    // The amount CrossAdsManager adds to an advert's timer when it is picked; a larger step makes
    // the others catch up sooner.
    v("changeAdsDuration", c.changeAdsDuration);
    v("interAdShowDuration", c.interAdShowDuration);
    v("ironVideoShowPercent", c.ironVideoShowPercent);
    v("ironVideoShowPercentNew", c.ironVideoShowPercentNew);
    v("avidlyVideoShowPercent", c.avidlyVideoShowPercent);
    v("minDropBonusDuration", c.minDropBonusDuration);
    v("googlePlus", c.googlePlus);
    v("bannerShow", c.bannerShow);
    v("interShow", c.interShow);
    v("admobInRestartGame", c.admobInRestartGame);
    v("gameAdInter", c.gameAdInter);
    v("gameAdInterUrl", c.gameAdInterUrl);
    v("gameAdInterDescription", c.gameAdInterDescription);
    v("admobBanner", c.admobBanner);
    v("admobInter", c.admobInter);
    v("adsList", c.adsList);
    v("numPerShowInter", c.numPerShowInter);
    v("percentShowInapp", c.percentShowInapp);
    v("startDelayInter", c.startDelayInter);
    v("adsTime", c.adsTime);
    v("pvp4", c.pvp4);
    v("adShowHandler", c.adShowHandler);
    v("combatPowerPvPRanges", c.combatPowerPvPRanges);
    v("maxDelayCountToEnableShowAd", c.maxDelayCountToEnableShowAd);
    v("percentShowInterOther", c.percentShowInterOther);
    v("timeDelayVideoDoubleGold", c.timeDelayVideoDoubleGold);
    v("timeDelayVideoFreeGold", c.timeDelayVideoFreeGold);
    v("upgradeTitle", c.upgradeTitle);
    v("offCountSaveMe", c.offCountSaveMe);
    v("countryIpUrl", c.countryIpUrl);
    v("houseAdMaxShowTimeInOneSession", c.houseAdMaxShowTimeInOneSession);
    v("houseAdMaxShowTimeInGame", c.houseAdMaxShowTimeInGame);
    v("houseAdShowPercentage", c.houseAdShowPercentage);
    v("qovServerPvPPercentage", c.qovServerPvPPercentage);
    v("qovServerGlobalPercentage", c.qovServerGlobalPercentage);
    v("qovServerTournamentPercentage", c.qovServerTournamentPercentage);
    // Gates ShowInterAd as a whole, for still images as well as videos.
    v("enableHourseVideoAd", c.enableHourseVideoAd);
    v("bonusShipLimitMax", c.bonusShipLimitMax);
    v("syncSaveGameDurcation", c.syncSaveGameDurcation);
    v("androidPhotonVersion", c.androidPhotonVersion);
    v("iosPhotonVersion", c.iosPhotonVersion);
}
} // namespace

void from_json(const nlohmann::json& j, CrossAdsConfig& config) {
    CrossAdsFields(ZelJsonUtil::Reader{j}, config);
}

void to_json(nlohmann::json& j, const CrossAdsConfig& config) {
    // Starts from an empty object, so whatever j held before does not mix with the fields.
    j = nlohmann::json::object();
    CrossAdsFields(ZelJsonUtil::Writer{j}, config);
}

} // namespace QOVPlugins
