#pragma once

#include "online/plugin/BaseAdLoader.h"

namespace QOVPlugins {

// The house interstitial: ready once its icon and banner are in the image cache.
class InterstitialAdLoader : public BaseAdLoader {
public:
    bool isBannerLoaded = false;
    bool isIconLoaded = false;

    void Load(const AdsItem& config, bool forceReload) override;
    void ShowAd(std::function<void()> callback) override;
    bool IsReady() override { return isBannerLoaded && isIconLoaded; }
};

} // namespace QOVPlugins
