#pragma once

#include "engine/services/AdvertNetwork.h"

namespace engine {

// The desktop has no advert network: every load, video or interstitial, fails a frame later with
// "No fill", so no advert is ever offered and showing one does nothing.
class DesktopAdvertNetwork : public AdvertNetwork {
public:
    static constexpr const char* kNoFill = "No fill";

    DesktopAdvertNetwork();
    ~DesktopAdvertNetwork() override;
    void Initialize(const std::string& applicationId) override;
    RewardedVideoAd& RewardedVideo() override;
    std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId) override;

private:
    std::unique_ptr<RewardedVideoAd> video_;
};

} // namespace engine
