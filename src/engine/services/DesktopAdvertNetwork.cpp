#include "engine/services/DesktopAdvertNetwork.h"

#include "engine/io/Log.h"
#include "engine/services/ServiceEvents.h"

#include <memory>

namespace engine {

namespace {
// The failure answer reaches the handler that is set when it is delivered, and none once the object is
// gone.
template <typename Ad> void PostNoFill(const std::shared_ptr<bool>& alive, Ad* ad) {
    ServiceEvents::Post([alive = std::weak_ptr<bool>(alive), ad] {
        if (!alive.lock())
            return;
        // A copy: the handler may replace the very object that raised it.
        auto handler = ad->events.failedToLoad;
        if (handler)
            handler(DesktopAdvertNetwork::kNoFill);
    });
}

class NoFillVideo : public RewardedVideoAd {
public:
    void Load(const std::string&) override { PostNoFill(alive_, this); }
    bool IsLoaded() const override { return false; }
    void Show() override {}
    std::string MediationAdapterClassName() const override { return "none"; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class NoFillInterstitial : public InterstitialAd {
public:
    void Load() override { PostNoFill(alive_, this); }
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override { alive_.reset(); }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
} // namespace

DesktopAdvertNetwork::DesktopAdvertNetwork() : video_(std::make_unique<NoFillVideo>()) {}
DesktopAdvertNetwork::~DesktopAdvertNetwork() = default;

void DesktopAdvertNetwork::Initialize(const std::string&) {
    Log::Info("Adverts: the desktop build has no advert network; every load reports no fill");
}

RewardedVideoAd& DesktopAdvertNetwork::RewardedVideo() {
    return *video_;
}

std::unique_ptr<InterstitialAd> DesktopAdvertNetwork::MakeInterstitial(const std::string&) {
    return std::make_unique<NoFillInterstitial>();
}

} // namespace engine
