#pragma once

#include "engine/loop/Routine.h"

#include <functional>

namespace engine {
class Component;
}

// The result screens' way to the advert service. An advert that never answers must not hold the
// player: both waits give up after a time-out in real seconds (the game's time may stand still).
class AdvertGate {
public:
    static constexpr float kAnswerTimeOut = 10;

    static bool VideoReady();
    static bool InterstitialShowable();
    // Counts one finished level toward the next interstitial.
    static void EndLevel();
    // Shows a rewarded video; `done` receives whether the reward was earned, false after the time-out.
    static engine::Routine WatchVideo(std::function<void(bool)> done);
    // Shows the interstitial; `then` runs when it closes, or after the time-out.
    static engine::Routine InterstitialThen(std::function<void()> then);
    // A result popup's exit, run once: `done` is set before anything is shown, so a second press while
    // the interstitial plays or the scene fades changes nothing; without a showable interstitial, or
    // after a rewarded video in that popup, the exit runs at once.
    static void LeaveOnce(engine::Component& owner, bool& done, bool watchedVideo,
                          std::function<void()> exit);
};
