#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace QOVPlugins {

// One promoted app of the cross-promotion document.
struct AdsItem {
    float percentage = 0;
    std::string adsTitle;
    std::string adsDescription;
    std::string floatAdsImageUrl;
    std::string banerAdsImageUrl;
    std::string adsIconUrl;
    std::string adsUrl;
    std::string packageName;
    std::string adsRate;
    std::string youtubeVideoId;
    bool enableMoreGame = false;
    bool enableFloatAd = false;
    bool enableVideoAd = false;
};

// A missing key keeps the field's default; a key of the wrong kind makes the document unreadable.
void from_json(const nlohmann::json& j, AdsItem& item);
void to_json(nlohmann::json& j, const AdsItem& item);

} // namespace QOVPlugins
