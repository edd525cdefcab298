/*
 * Fills the views of the full-screen advert before opening its popup, and opens the advert's
 * address when it is pressed.
 */
#include "online/plugin/InterstitialAds.h"

#include "online/plugin/AdCard.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/io/Browser.h"
#include "engine/object/GameObject.h"

namespace QOVPlugins {

void InterstitialAds::ShowInterstitalAds(const AdsItem& item, CrossAdTextureInfo::Texture bannerTex,
                                         CrossAdTextureInfo::Texture iconTex,
                                         std::function<void()> finishCallback) {
    // Kept as a copy because OnClickAd needs the address after this call has returned.
    config = item;
    if (banner) {
        banner->gameObject()->SetActive(true);
        banner->setPicture(std::move(bannerTex));
    }
    ShowAdCard(item, std::move(iconTex), icon, title, desc, rate);
    Show({}, true, std::move(finishCallback));
}

void InterstitialAds::OnClickAd() {
    engine::Browser::OpenURL(config.adsUrl);
    Hide();
}

} // namespace QOVPlugins
