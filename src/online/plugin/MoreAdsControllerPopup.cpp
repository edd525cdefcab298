/*
 * Opens the more-games popup and fills it with the adverts whose enableMoreGame is set, in the
 * document's order.
 */
#include "online/plugin/MoreAdsControllerPopup.h"

#include "online/plugin/CrossAdsItem.h"
#include "online/plugin/CrossAdsManager.h"

namespace QOVPlugins {

void MoreAdsControllerPopup::Show() {
    BasePopup::Show({}, true, {});
    // Without a manager or a loaded document GetAdList gets null and returns an empty list.
    CrossAdsManager* manager = CrossAdsManager::Instance();
    ShowAdList(GetAdList(manager ? manager->Config() : nullptr));
}

std::vector<AdsItem> MoreAdsControllerPopup::GetAdList(const CrossAdsConfig* config) {
    std::vector<AdsItem> listed;
    if (config && config->adsList)
        for (const AdsItem& item : *config->adsList)
            if (item.enableMoreGame)
                listed.push_back(item);
    return listed;
}

void MoreAdsControllerPopup::ShowAdList(const std::vector<AdsItem>& data) {
    CrossAdsItem::FillList(adItemTemplate, scrollViewContent.get(), data);
}

} // namespace QOVPlugins
