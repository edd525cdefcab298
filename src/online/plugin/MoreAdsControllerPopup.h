#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdsConfig.h"
#include "online/plugin/SingletonPopup.h"

#include <string>
#include <vector>

namespace QOVPlugins {

// The more-games list: one row per promoted app that asks to be listed.
class MoreAdsControllerPopup : public SingletonPopup<MoreAdsControllerPopup> {
public:
    static constexpr const char* kTemplate = "QOV/MoreAdsControllerPopup";

    engine::Ref<engine::Transform> scrollViewContent;
    // The row template's path.
    std::string adItemTemplate;

    void Show();
    static std::vector<AdsItem> GetAdList(const CrossAdsConfig* config);
    void ShowAdList(const std::vector<AdsItem>& data);
};

} // namespace QOVPlugins
