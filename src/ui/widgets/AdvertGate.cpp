/*
 * Asks the advert service for an advert, holds a routine until it answers or the time runs out,
 * then hands control back to the caller. The advert's callback and the waiting routine share one
 * answer object: the callback fills it, the wait polls it. Without the service the answer is
 * filled in at once, so callers continue down the same path.
 */
#include "ui/widgets/AdvertGate.h"

#include "online/platform/AdsManager.h"

#include "engine/loop/Time.h"
#include "engine/object/Component.h"

#include <memory>
#include <optional>

using namespace engine;

namespace {
// Empty until the advert reports. It is shared because a late callback may still write here after
// the routine has given up and ended.
struct Answer {
    std::optional<bool> value;
};

// Answered, or the time-out has passed in real time.
std::function<bool()> AnsweredOrTimedOut(std::shared_ptr<Answer> answer) {
    double until = Time::realtimeAsDouble() + AdvertGate::kAnswerTimeOut;
    // Tests that an answer exists, not what it says: a false ends the wait too.
    return [answer = std::move(answer), until] { return answer->value || Time::realtimeAsDouble() >= until; };
}
} // namespace

bool AdvertGate::VideoReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->VideoAdsReady();
}

bool AdvertGate::InterstitialShowable() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->AdsShowable();
}

void AdvertGate::EndLevel() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->EndLevel();
}

Routine AdvertGate::WatchVideo(std::function<void(bool)> done) {
    auto answer = std::make_shared<Answer>();
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewardVideoAds([answer](bool earned) { answer->value = earned; });
    else
        answer->value = false;
    co_await WaitUntil(AnsweredOrTimedOut(answer));
    if (done)
        done(answer->value.value_or(false));
}

// The answer's value is never read: `then` runs whatever the advert reported.
Routine AdvertGate::InterstitialThen(std::function<void()> then) {
    auto answer = std::make_shared<Answer>();
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitialAds([answer](bool closed) { answer->value = closed; });
    else
        answer->value = false;
    co_await WaitUntil(AnsweredOrTimedOut(answer));
    if (then)
        then();
}

void AdvertGate::LeaveOnce(Component& owner, bool& done, bool watchedVideo, std::function<void()> exit) {
    if (done)
        return;
    done = true;
    if (InterstitialShowable() && !watchedVideo)
        owner.StartRoutine(InterstitialThen(std::move(exit)));
    else if (exit)
        exit();
}
