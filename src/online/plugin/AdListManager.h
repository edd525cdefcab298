#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdsConfig.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace QOVPlugins {

// A list view of the promoted apps; nothing in the game makes one.
class AdListManager : public engine::Component {
public:
    std::string adItemTemplate;
    engine::Ref<engine::Transform> scrollViewContent;
    std::optional<std::vector<AdsItem>> adsList;
    std::optional<CrossAdsConfig> config;

    void Init(const CrossAdsConfig* cfg);
    void ShowAd() { ShowCrossAdsList(); }
    void ShowCrossAdsList();
    void HideAd();
};

} // namespace QOVPlugins
