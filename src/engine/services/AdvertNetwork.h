#pragma once

#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedVideoAd.h"

#include <memory>
#include <string>

namespace engine {

// The phone's advertising SDK. The desktop build has the stand-in DesktopAdvertNetwork; tests install a
// scripted double.
class AdvertNetwork {
public:
    virtual ~AdvertNetwork() = default;
    virtual void Initialize(const std::string& applicationId) = 0;
    // The SDK's single rewarded-video object.
    virtual RewardedVideoAd& RewardedVideo() = 0;
    virtual std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId) = 0;

    // The network in use (the desktop stand-in unless one was installed).
    static AdvertNetwork& Current();
    static void Install(std::unique_ptr<AdvertNetwork> network);
    // Back to the desktop stand-in.
    static void Restore();
};

} // namespace engine
