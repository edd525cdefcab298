#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdTextureInfo.h"
#include "online/plugin/SingletonPopup.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace QOVPlugins {

// The full-screen house interstitial: banner, icon, title, description and rating of a promoted app.
class InterstitialAds : public SingletonPopup<InterstitialAds> {
public:
    static constexpr const char* kTemplate = "QOV/InterstitialAds";

    engine::Ref<engine::Image> banner;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desc;
    engine::Ref<engine::Text> rate;
    AdsItem config;

    void ShowInterstitalAds(const AdsItem& item, CrossAdTextureInfo::Texture bannerTex,
                            CrossAdTextureInfo::Texture iconTex, std::function<void()> finishCallback);
    void OnClickAd();
    void OnClickCloseWithCallback() { Hide(); }
};

} // namespace QOVPlugins
