#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdsConfig.h"
#include "online/plugin/HouseAdShowConfig.h"

#include <map>
#include <string>

namespace QOVPlugins {

// The per-app show caps of the house interstitials, one entry per promoted app by package name. An app
// without an entry is always out of turn.
class InterAdShowHandler {
public:
    explicit InterAdShowHandler(const CrossAdsConfig& config);

    bool IsOutOfTurn(const AdsItem& item) const;
    bool IsShouldShowAd(const AdsItem& item) const;
    void MarkShowSuccess(const AdsItem& item);

    std::map<std::string, HouseAdShowConfig> mHouseAdShowConfigs;
};

} // namespace QOVPlugins
