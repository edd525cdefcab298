/*
 * Converts a promoted app to and from JSON, with one field list serving both directions.
 */
#include "online/plugin/AdsItem.h"

#include "online/plugin/ZelJsonUtil.h"

namespace QOVPlugins {

namespace {
// The item's type is deduced, so the list accepts a const item for writing and a mutable one for
// reading. The strings are the document's keys, so their spelling has to stay as it is,
// "banerAdsImageUrl" included.
template <typename Visit> void AdsItemFields(Visit&& v, auto& item) {
    v("percentage", item.percentage);
    v("adsTitle", item.adsTitle);
    v("adsDescription", item.adsDescription);
    v("floatAdsImageUrl", item.floatAdsImageUrl);
    v("banerAdsImageUrl", item.banerAdsImageUrl);
    v("adsIconUrl", item.adsIconUrl);
    v("adsUrl", item.adsUrl);
    v("packageName", item.packageName);
    v("adsRate", item.adsRate);
    v("youtubeVideoId", item.youtubeVideoId);
    v("enableMoreGame", item.enableMoreGame);
    v("enableFloatAd", item.enableFloatAd);
    v("enableVideoAd", item.enableVideoAd);
}
} // namespace

void from_json(const nlohmann::json& j, AdsItem& item) {
    AdsItemFields(ZelJsonUtil::Reader{j}, item);
}

void to_json(nlohmann::json& j, const AdsItem& item) {
    j = nlohmann::json::object();
    AdsItemFields(ZelJsonUtil::Writer{j}, item);
}

} // namespace QOVPlugins
