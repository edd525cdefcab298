/*
 * Routes each question about an advert to the caps kept under its package name. The constructor
 * fills the map from the document's list; an advert not found there is refused by both tests and
 * ignored when marked as shown.
 */
#include "online/plugin/InterAdShowHandler.h"

namespace QOVPlugins {

InterAdShowHandler::InterAdShowHandler(const CrossAdsConfig& config) {
    // Without a list the map stays empty, so every advert is out of turn.
    if (!config.adsList)
        return;
    // A package named twice keeps the caps of its first entry.
    for (const AdsItem& item : *config.adsList)
        mHouseAdShowConfigs.try_emplace(item.packageName, item.packageName, config);
}

bool InterAdShowHandler::IsOutOfTurn(const AdsItem& item) const {
    auto it = mHouseAdShowConfigs.find(item.packageName);
    return it == mHouseAdShowConfigs.end() || it->second.IsOutOfTurn();
}

bool InterAdShowHandler::IsShouldShowAd(const AdsItem& item) const {
    auto it = mHouseAdShowConfigs.find(item.packageName);
    return it != mHouseAdShowConfigs.end() && it->second.IsShouldShowAd();
}

void InterAdShowHandler::MarkShowSuccess(const AdsItem& item) {
    if (auto it = mHouseAdShowConfigs.find(item.packageName); it != mHouseAdShowConfigs.end())
        it->second.MarkShowSuccess();
}

} // namespace QOVPlugins
