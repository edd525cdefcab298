/*
 * Fetches the icon and banner of one house interstitial through the image cache, then hands both
 * to the popup. Load starts two separate requests, and ShowAd goes on only when both images have
 * been reported.
 */
#include "online/plugin/InterstitialAdLoader.h"

#include "online/plugin/InterstitialAds.h"
#include "online/plugin/TextureDownloader.h"
#include "online/plugin/VideoAds.h"
#include "online/plugin/ZelDebug.h"

#include "engine/object/GameObject.h"

namespace QOVPlugins {

void InterstitialAdLoader::Load(const AdsItem& config, bool forceReload) {
    // Once a load has begun, further plain loads are ignored until ShowAd finds the advert ready
    // and clears isLoading; forceReload overrides this.
    if (isLoading && !forceReload)
        return;
    mConfig = config;
    // Cleared before the requests, because a cached image may answer inside the call.
    isIconLoaded = false;
    isBannerLoaded = false;
    isLoading = true;
    engine::Ref<InterstitialAdLoader> self(this);
    TextureDownloader* images = TextureDownloader::Instance();
    images->GetCachedOrLoadTexture(
        config.adsIconUrl,
        [self](const CrossAdTextureInfo&) {
            if (self)
                self->isIconLoaded = true;
        },
        true);
    images->GetCachedOrLoadTexture(
        config.banerAdsImageUrl,
        [self](const CrossAdTextureInfo&) {
            if (self)
                self->isBannerLoaded = true;
        },
        true);
}

void InterstitialAdLoader::ShowAd(std::function<void()> callback) {
    // The callback runs even when nothing can be shown, so a caller waiting for the end can carry
    // on.
    if (!IsReady()) {
        if (callback)
            callback();
        ZelDebug::LogMessage(kNotReady);
        return;
    }
    isLoading = false;
    TextureDownloader* images = TextureDownloader::Instance();
    auto banner = images->GetCachedTexture(mConfig.banerAdsImageUrl);
    auto icon = images->GetCachedTexture(mConfig.adsIconUrl);
    if (VideoAds* video = engine::FindObjectOfType<VideoAds>())
        video->Hide();
    if (InterstitialAds* popup = InterstitialAds::Instance())
        popup->ShowInterstitalAds(mConfig, banner, icon, std::move(callback));
}

} // namespace QOVPlugins
