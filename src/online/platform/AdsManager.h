#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedVideoAd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The advert manager: keeps one rewarded video and one interstitial loading in the background, with a
// growing pause after failed loads, shows them and answers whether the player earned the reward. Its
// first copy lives on across scene changes; later copies remove themselves.
class AdsManager : public engine::Component {
public:
    using Action = std::function<void(bool)>;

    // The advertising account and its two units are settings; empty on the desktop.
    static constexpr const char* kAppIdKey = "ads_app_id";
    static constexpr const char* kVideoUnitKey = "ads_video_unit_id";
    static constexpr const char* kInterstitialUnitKey = "ads_interstitial_unit_id";
    // Pauses after failed loads: 30 s more for each of the first three failures in a row, then 120 s.
    static constexpr int kPauseStep = 30;
    static constexpr int kPauseSteps = 3;
    static constexpr int kLongestPause = 120;
    // The reward decision after a video closed, in real seconds.
    static constexpr float kFirstCheckWait = 0.35f;
    static constexpr float kPollWait = 0.05f;
    static constexpr float kLongBudget = 1.5f;
    static constexpr float kShortBudget = 0.5f;
    static constexpr int64_t kLongWatchMs = 4999;
    static constexpr float kInterstitialCallbackDelay = 0.1f;

    static AdsManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    bool ShowingAds() const { return showingAds; }
    bool ShowingInterstitialAds() const { return showingInterstitialAds; }

    // True when a rewarded video is loaded; otherwise asks for a reload with `action` as its load
    // callback and answers false.
    bool VideoAdsReady(Action action = {});
    void ShowRewardVideoAds(Action action);
    void ReloadAds(Action action);
    // An interstitial may be shown: the player never paid and one is loaded.
    bool AdsShowable();
    bool InterstitialAdsReady(Action action = {});
    void ReloadInterstitialAds(Action action);
    void ShowInterstitialAds(Action action);
    void EndLevel() { --currentShowInterstitialAdsCountDown; }
    void GetShowInterAdsRate() {}

    int RequestDelay() const { return videoLoad.delay; }
    int RequestInterstitialDelay() const { return interstitialLoad.delay; }
    int CurrentShowInterstitialAdsCountDown() const { return currentShowInterstitialAdsCountDown; }

private:
    engine::RewardedVideoAd& rewardBasedVideo();
    void RequestRewardBasedVideo();
    void RequestInterstitialAds();
    void AddVideoAdsEvent();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoCompleted();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    engine::Routine CheckAds();
    engine::Routine InterstitialClosedCallBack(bool b);
    static int PauseAfter(int failTimes);

    // What loading one kind of advert keeps: the request in flight, the pause that grows with each
    // failed load in a row, and the caller waiting for the load's answer.
    struct AdLoad {
        bool requesting = false;
        int64_t lastRequestTime = 0;
        int delay = 0;
        int failTimes = 0;
        Action answer;

        void Requested();
        // The load's answer: true clears the pause, false lengthens it.
        void Finished(bool loaded);
    };
    // A new request through `request`, unless the advert is loaded, one is in flight or the pause is
    // not over; the caller's action then waits for that request's answer.
    void Reload(AdLoad& load, bool loaded, void (AdsManager::*request)(), Action action);
    static int64_t Now();

    static inline engine::Ref<AdsManager> instance;

    bool showingAds = false;
    Action videoAdsFinishAction;
    // The video object the handlers are subscribed to; a network swapped in by a test is subscribed anew.
    engine::RewardedVideoAd* subscribedVideo = nullptr;
    bool recieveReward = false;
    int64_t showAdTime = 0;
    AdLoad videoLoad;
    bool showingInterstitialAds = false;
    Action interstitialAdsFinishAction;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    AdLoad interstitialLoad;
    int showInterstitialAdsRate = 1;
    int currentShowInterstitialAdsCountDown = 1;
};
