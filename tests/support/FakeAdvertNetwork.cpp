/*
 * Imitates an advert network by posting event callbacks with delays instead of showing adverts.
 * Show changes flags and counters at once, while the events arrive later through ServiceEvents;
 * each posted callback holds a weak reference to its advert's alive token and does nothing once
 * that is gone. The network owns its single rewarded video but hands each interstitial to the
 * caller. Both kinds keep a reference to the network for its settings, so it must outlive them.
 */
#include "support/FakeAdvertNetwork.h"

#include "online/platform/AdsManager.h"

#include "engine/object/GameObject.h"
#include "engine/services/ServiceEvents.h"

using engine::ServiceEvents;

namespace {
// Raises one of an advert's events later, unless the advert is gone by then. The handler is copied
// first: it may replace the very object that raised it.
template <typename Ad, typename Member, typename... Args>
void Raise(const std::shared_ptr<bool>& alive, Ad* ad, Member member, double after, Args... args) {
    // The handler is looked up when the delay ends, not when the event is posted, so one assigned
    // in between is the one called.
    ServiceEvents::Post(
        [alive = std::weak_ptr<bool>(alive), ad, member, args...] {
            if (!alive.lock())
                return;
            auto handler = ad->events.*member;
            if (handler)
                handler(args...);
        },
        after);
}
} // namespace

class FakeAdvertNetwork::Video : public engine::RewardedVideoAd {
public:
    explicit Video(FakeAdvertNetwork& net) : net_(net) {}
    void Load(const std::string&) override {
        ++net_.videoLoads;
        if (net_.videoFill) {
            ServiceEvents::Post([alive = std::weak_ptr<bool>(alive_), this] {
                if (!alive.lock())
                    return;
                // Set before the handler runs, so a handler that calls Show at once finds the
                // video loaded.
                loaded_ = true;
                auto handler = events.loaded;
                if (handler)
                    handler();
            });
        } else {
            Raise(alive_, this, &Events::failedToLoad, 0, std::string("No fill"));
        }
    }
    bool IsLoaded() const override { return loaded_ || net_.videoReady_; }
    void Show() override {
        if (!IsLoaded())
            return;
        // One load pays for one show; a further one needs another load, unless SetVideoReady keeps
        // the video ready.
        loaded_ = false;
        ++net_.videoShows;
        Raise(alive_, this, &Events::started, 0);
        if (net_.outcome == Outcome::NeverAnswers)
            return;
        if (net_.outcome == Outcome::Earned) {
            // With the defaults of -1 and 6, both reports and the close are due at 6 s; with a
            // rewardAt of 8, the close comes 2 s before the reports.
            double at = net_.rewardAt < 0 ? net_.watchSeconds : net_.rewardAt;
            Raise(alive_, this, &Events::completed, at);
            Raise(alive_, this, &Events::rewarded, at, 10.0, std::string("coins"));
        }
        Raise(alive_, this, &Events::closed, net_.watchSeconds);
    }
    std::string MediationAdapterClassName() const override { return "FakeAdapter"; }

private:
    FakeAdvertNetwork& net_;
    bool loaded_ = false;
    // Posted callbacks hold this weakly, so it expires with the advert and silences events still
    // pending.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class FakeAdvertNetwork::Interstitial : public engine::InterstitialAd {
public:
    explicit Interstitial(FakeAdvertNetwork& net) : net_(net) {}
    void Load() override {
        ++net_.interstitialLoads;
        if (net_.interstitialFill) {
            ServiceEvents::Post([alive = std::weak_ptr<bool>(alive_), this] {
                if (!alive.lock())
                    return;
                loaded_ = true;
                auto handler = events.loaded;
                if (handler)
                    handler();
            });
        } else {
            Raise(alive_, this, &Events::failedToLoad, 0, std::string("No fill"));
        }
    }
    bool IsLoaded() const override { return loaded_ || net_.interstitialReady_; }
    void Show() override {
        if (!IsLoaded())
            return;
        loaded_ = false;
        ++net_.interstitialShows;
        Raise(alive_, this, &Events::opening, 0);
        Raise(alive_, this, &Events::closed, net_.interstitialSeconds);
    }
    // Dropping the token early silences pending events although the object itself may live on.
    void Destroy() override { alive_.reset(); }

private:
    FakeAdvertNetwork& net_;
    bool loaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

FakeAdvertNetwork::FakeAdvertNetwork() : video_(std::make_unique<Video>(*this)) {}
FakeAdvertNetwork::~FakeAdvertNetwork() = default;

FakeAdvertNetwork& FakeAdvertNetwork::Install() {
    auto fake = std::make_unique<FakeAdvertNetwork>();
    // The reference stays good after the move, since only ownership changes hands; it lasts as
    // long as the network stays installed.
    FakeAdvertNetwork& ref = *fake;
    engine::AdvertNetwork::Install(std::move(fake));
    return ref;
}

AdsManager& FakeAdvertNetwork::Manager() {
    // Adding the component has to set the instance, because it is dereferenced right after.
    if (!AdsManager::Instance())
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    return *AdsManager::Instance();
}

void FakeAdvertNetwork::SetVideoReady(bool ready) {
    videoReady_ = ready;
}

void FakeAdvertNetwork::SetInterstitialReady(bool ready) {
    interstitialReady_ = ready;
}

void FakeAdvertNetwork::Initialize(const std::string&) {}

engine::RewardedVideoAd& FakeAdvertNetwork::RewardedVideo() {
    return *video_;
}

std::unique_ptr<engine::InterstitialAd> FakeAdvertNetwork::MakeInterstitial(const std::string&) {
    return std::make_unique<Interstitial>(*this);
}
