/*
 * Starts the preload when the component awakes, passing an empty text for an address that cannot
 * be had, and asks for an interstitial from the callback.
 */
#include "online/plugin/QovCrossAds.h"

#include "online/plugin/CrossAdsManager.h"

namespace QOVPlugins {

void QovCrossAds::Awake() {
    CrossAdsManager* manager = Singleton<CrossAdsManager>::Instance();
    manager->Preload(CrossAdsManager::ConfigUrl(CrossAdsManager::kAndroidPath).value_or(""),
                     CrossAdsManager::ConfigUrl(CrossAdsManager::kIosPath).value_or(""),
                     [](const CrossAdsConfig*) {
                         // Existing is used so that a late answer does not create a manager.
                         if (CrossAdsManager* ads = CrossAdsManager::Existing())
                             ads->LoadInterAd(false);
                     });
}

void QovCrossAds::TestShowInterAd() {
    Singleton<CrossAdsManager>::Instance()->ShowFloatAds();
}

} // namespace QOVPlugins
