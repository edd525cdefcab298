/*
 * Drives both advert kinds through one cycle of request, answer, show and close, where a close
 * starts the next request. AdLoad holds the loading state of one kind, and Reload reads it to
 * decide whether a new request may go out. The network's events reach the Handle methods through
 * Handler. A video's result takes a detour: the reward events only set recieveReward, and the
 * closed event starts CheckAds, which polls that flag and answers the caller. Awake has to claim
 * the instance before Start, which does nothing in any other copy.
 */
#include "online/platform/AdsManager.h"

#include "core/PersistentInstance.h"
#include "core/SoundManager.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/services/AdvertNetwork.h"

using namespace engine;

namespace {
// A handler that reaches the manager only while it still exists.
template <typename... Args> auto Handler(Ref<AdsManager> self, void (AdsManager::*handle)(Args...)) {
    return [self, handle](Args... args) {
        if (self)
            (self.get()->*handle)(args...);
    };
}

// Empties the stored action before calling it, so it runs at most once and may store a new action
// in the same slot without having it wiped afterwards. An empty action is skipped.
void Answer(AdsManager::Action& action, bool result) {
    AdsManager::Action call = std::move(action);
    action = nullptr;
    if (call)
        call(result);
}
} // namespace

void AdsManager::Awake() {
    ClaimPersistentInstance(instance, this);
}

void AdsManager::Start() {
    if (instance.get() != this)
        return;
    AdvertNetwork::Current().Initialize(SettingsStore::GetString(kAppIdKey));
    AddVideoAdsEvent();
    RequestRewardBasedVideo();
    RequestInterstitialAds();
    showInterstitialAdsRate = SettingsStore::GetInt("showadsrate", -1);
    currentShowInterstitialAdsCountDown = 0;
}

int64_t AdsManager::Now() {
    return Static::CurrentTimeInSecond();
}

// Seconds to wait after a failure, given the failures before it: 0 gives 30, 1 gives 60, 2 gives
// 90, and 3 or more give 120.
int AdsManager::PauseAfter(int failTimes) {
    return failTimes < kPauseSteps ? kPauseStep * (failTimes + 1) : kLongestPause;
}

void AdsManager::AdLoad::Requested() {
    requesting = true;
    lastRequestTime = Now();
}

void AdsManager::AdLoad::Finished(bool loaded) {
    requesting = false;
    // The pause is taken from the old count, before the next line raises it: the first failure
    // sees failTimes 0 and sets 30 s, the second sees 1 and sets 60 s.
    delay = loaded ? 0 : PauseAfter(failTimes);
    failTimes = loaded ? 0 : failTimes + 1;
    Answer(answer, loaded);
}

void AdsManager::Reload(AdLoad& load, bool loaded, void (AdsManager::*request)(), Action action) {
    // On either early return the action is dropped without being called, so a caller can't count
    // on an answer from every reload.
    if (loaded || load.requesting)
        return;
    // The pause runs from the start of the last request, not from its failure: a request made at
    // second 100 that fails at 110 with a delay of 30 can be repeated from 130.
    if (Now() - load.lastRequestTime < load.delay)
        return;
    (this->*request)();
    load.answer = std::move(action);
}

// Loading and showing go through this accessor, so the handlers are attached to the network's
// current video object before it is used.
RewardedVideoAd& AdsManager::rewardBasedVideo() {
    if (subscribedVideo != &AdvertNetwork::Current().RewardedVideo())
        AddVideoAdsEvent();
    return *subscribedVideo;
}

void AdsManager::AddVideoAdsEvent() {
    subscribedVideo = &AdvertNetwork::Current().RewardedVideo();
    Ref<AdsManager> self(this);
    auto& events = subscribedVideo->events;
    events.started = Handler(self, &AdsManager::HandleRewardBasedVideoStarted);
    events.loaded = Handler(self, &AdsManager::HandleRewardBasedVideoLoaded);
    events.failedToLoad = Handler(self, &AdsManager::HandleRewardBasedVideoFailedToLoad);
    events.rewarded = Handler(self, &AdsManager::HandleRewardBasedVideoRewarded);
    events.closed = Handler(self, &AdsManager::HandleRewardBasedVideoClosed);
    events.completed = Handler(self, &AdsManager::HandleRewardBasedVideoCompleted);
    events.leftApplication = Handler(self, &AdsManager::HandleRewardBasedVideoLeftApplication);
}

void AdsManager::RequestRewardBasedVideo() {
    // Marked before Load, so that an answer arriving during the call clears the flag. Marked
    // afterwards, the flag would stay set and Reload would refuse further requests.
    videoLoad.Requested();
    rewardBasedVideo().Load(SettingsStore::GetString(kVideoUnitKey));
}

bool AdsManager::VideoAdsReady(Action action) {
    // A loaded video is reported by the return value alone; the action is not called in that case.
    if (rewardBasedVideo().IsLoaded())
        return true;
    ReloadAds(std::move(action));
    return false;
}

void AdsManager::ReloadAds(Action action) {
    Reload(videoLoad, rewardBasedVideo().IsLoaded(), &AdsManager::RequestRewardBasedVideo, std::move(action));
}

// Doesn't check that a video is loaded; VideoAdsReady tells that. The action is stored and the old
// reward flag cleared before Show, so events raised by this showing are not lost or mixed with the
// previous one.
void AdsManager::ShowRewardVideoAds(Action action) {
    videoAdsFinishAction = std::move(action);
    showingAds = true;
    recieveReward = false;
    Log::Info("Adapter Name: {}", rewardBasedVideo().MediationAdapterClassName());
    rewardBasedVideo().Show();
    showAdTime = Static::CurrentTimeInMilisec();
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    Log::Info("RewardBasedVideoLoaded");
    videoLoad.Finished(true);
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
    videoLoad.Finished(false);
}

void AdsManager::HandleRewardBasedVideoStarted() {
    Log::Info("Ads Started");
}

void AdsManager::HandleRewardBasedVideoCompleted() {
    Log::Info("HandleRewardBasedVideoCompleted event received");
    // Completion and the reward event set the same flag, so either one is enough for CheckAds to
    // answer true.
    recieveReward = true;
}

void AdsManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    Log::Info("HandleRewardBasedVideoRewarded event received for {} {}", amount, type);
    recieveReward = true;
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
    if (SoundManager* sound = SoundManager::Instance())
        sound->MuteSound(false);
}

void AdsManager::HandleRewardBasedVideoClosed() {
    Log::Info("HandleRewardBasedVideoClosed event received");
    showingAds = false;
    StartRoutine(CheckAds());
    // The next video loads at once, whatever the pause.
    RequestRewardBasedVideo();
    if (SoundManager* sound = SoundManager::Instance())
        sound->MuteSound(true);
}

Routine AdsManager::CheckAds() {
    // The reward event may come after the closed event, so the decision waits. At the latest it
    // falls after about 1.9 s with the long budget (0.35 + 31 × 0.05) and 0.85 s with the short
    // one. This first wait counts towards the watch time measured next.
    co_await WaitForSecondsRealtime(kFirstCheckWait);
    // Single precision on purpose: 1.5 runs out at the 31st poll, 0.5 at the 10th.
    float budget = Static::CurrentTimeInMilisec() - showAdTime > kLongWatchMs ? kLongBudget : kShortBudget;
    for (;;) {
        co_await WaitForSecondsRealtime(kPollWait);
        // Tested before the budget shrinks, so a reward that arrives by the last poll still
        // counts.
        if (recieveReward) {
            Answer(videoAdsFinishAction, true);
            co_return;
        }
        budget -= kPollWait;
        if (budget <= 0) {
            Answer(videoAdsFinishAction, false);
            co_return;
        }
    }
}

void AdsManager::RequestInterstitialAds() {
    interstitialLoad.Requested();
    // Each request uses a new interstitial object, unlike the video, which stays the network's
    // own. The handlers are therefore attached again every time, before Load can raise an event.
    if (interstitial)
        interstitial->Destroy();
    interstitial = AdvertNetwork::Current().MakeInterstitial(SettingsStore::GetString(kInterstitialUnitKey));
    Ref<AdsManager> self(this);
    auto& events = interstitial->events;
    events.loaded = Handler(self, &AdsManager::HandleInterstitialLoaded);
    events.failedToLoad = Handler(self, &AdsManager::HandleInterstitialFailedToLoad);
    events.opening = Handler(self, &AdsManager::HandleInterstitialOpened);
    events.closed = Handler(self, &AdsManager::HandleInterstitialClosed);
    events.leftApplication = Handler(self, &AdsManager::HandleInterstitialLeftApplication);
    interstitial->Load();
}

bool AdsManager::InterstitialAdsReady(Action action) {
    if (interstitial && interstitial->IsLoaded())
        return true;
    ReloadInterstitialAds(std::move(action));
    return false;
}

void AdsManager::ReloadInterstitialAds(Action action) {
    Reload(interstitialLoad, interstitial && interstitial->IsLoaded(), &AdsManager::RequestInterstitialAds,
           std::move(action));
}

bool AdsManager::AdsShowable() {
    GameData* data = GameData::Instance();
    // A missing GameData or keeper counts as a player who never paid. For a paying player the
    // answer comes before InterstitialAdsReady, so this check starts no reload.
    if (data && data->dataKeeper && data->dataKeeper->GetTotalPayment() > 0)
        return false;
    // Asking has a side effect: when no interstitial is loaded, this may start a request. The
    // level countdown plays no part in the answer.
    return InterstitialAdsReady();
}

void AdsManager::ShowInterstitialAds(Action action) {
    // When nothing is loaded, the action is neither stored nor called, and the countdown keeps its
    // value.
    if (!interstitial || !interstitial->IsLoaded()) {
        Log::Info("Interstitial is not ready yet");
        return;
    }
    interstitialAdsFinishAction = std::move(action);
    interstitial->Show();
    currentShowInterstitialAdsCountDown = showInterstitialAdsRate;
}

void AdsManager::HandleInterstitialLoaded() {
    Log::Info("HandleInterstitialLoaded event received");
    interstitialLoad.Finished(true);
}

void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::Info("HandleInterstitialFailedToLoad event received with message: {}", message);
    interstitialLoad.Finished(false);
}

void AdsManager::HandleInterstitialOpened() {
    Log::Info("HandleInterstitialOpened event received");
    showingInterstitialAds = true;
}

void AdsManager::HandleInterstitialClosed() {
    Log::Info("HandleInterstitialClosed event received");
    RequestInterstitialAds();
    showingInterstitialAds = false;
    // The caller is answered after a short delay, and always with true, because an interstitial
    // has no reward to decide.
    if (interstitialAdsFinishAction)
        StartRoutine(InterstitialClosedCallBack(true));
}

void AdsManager::HandleInterstitialLeftApplication() {
    Log::Info("HandleInterstitialLeftApplication event received");
}

Routine AdsManager::InterstitialClosedCallBack(bool b) {
    co_await WaitForSeconds(kInterstitialCallbackDelay);
    Answer(interstitialAdsFinishAction, b);
}
