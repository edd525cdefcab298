/*
 * Keeps a copy of the cross-promotion settings and fills a scroll view from their list.
 */
#include "online/plugin/AdListManager.h"

#include "online/plugin/CrossAdsItem.h"

#include "engine/object/GameObject.h"

namespace QOVPlugins {

void AdListManager::Init(const CrossAdsConfig* cfg) {
    // A null config leaves the earlier settings and list in place.
    if (!cfg)
        return;
    config = *cfg;
    adsList = cfg->adsList;
}

void AdListManager::ShowCrossAdsList() {
    // Without a list the view is not even activated.
    if (!adsList)
        return;
    gameObject()->SetActive(true);
    CrossAdsItem::FillList(adItemTemplate, scrollViewContent.get(), *adsList);
}

void AdListManager::HideAd() {
    gameObject()->SetActive(false);
}

} // namespace QOVPlugins
