#pragma once

#include <functional>

// The advert service. Stub until the online services fill it in: the two states the game reads, and a
// rewarded video that, when one is ready, counts as watched at once.
class AdsManager {
public:
    static inline bool ShowingAds = false;
    static inline bool VideoAdsReady = false;

    // Calls action(true) when a video is ready, else action(false).
    static void ShowRewardVideoAds(const std::function<void(bool)>& action) {
        if (action)
            action(VideoAdsReady);
    }
};
