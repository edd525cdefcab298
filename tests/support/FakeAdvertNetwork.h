#pragma once

#include "engine/services/AdvertNetwork.h"

#include <memory>
#include <string>

class AdsManager;

// A scripted advert network. Loads answer a frame later, filled or not as the fields say; a shown video
// plays out as `outcome` says, on the real-time clock the test host steps:
//   Earned       started, the completion and reward reports at `rewardAt` s after the show, closed at
//                `watchSeconds`;
//   NotEarned    started, closed at `watchSeconds`, no reward report;
//   NeverAnswers started, and nothing after it: the video never closes.
// A shown interstitial opens at once and closes after `interstitialSeconds`.
class FakeAdvertNetwork : public engine::AdvertNetwork {
public:
    enum class Outcome { Earned, NotEarned, NeverAnswers };

    // Makes a double the network in use (the test host puts the desktop stand-in back when it goes).
    static FakeAdvertNetwork& Install();
    // The advert manager of the running scene, made in an empty object when the scene has none.
    static AdsManager& Manager();

    bool videoFill = true;
    bool interstitialFill = true;
    Outcome outcome = Outcome::Earned;
    double watchSeconds = 6;
    // Negative: the report comes with the close. Later than `watchSeconds`: after the close.
    double rewardAt = -1;
    double interstitialSeconds = 3;

    // While set, a video (an interstitial) counts as loaded, without a load, also after one was shown.
    void SetVideoReady(bool ready);
    void SetInterstitialReady(bool ready);

    int videoLoads = 0;
    int interstitialLoads = 0;
    int videoShows = 0;
    int interstitialShows = 0;

    void Initialize(const std::string& applicationId) override;
    engine::RewardedVideoAd& RewardedVideo() override;
    std::unique_ptr<engine::InterstitialAd> MakeInterstitial(const std::string& unitId) override;

    FakeAdvertNetwork();
    ~FakeAdvertNetwork() override;

private:
    class Video;
    class Interstitial;
    std::unique_ptr<Video> video_;
    bool videoReady_ = false;
    bool interstitialReady_ = false;
};
