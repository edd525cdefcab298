#pragma once

// The advert service. Stub: the two states the game data reads; filled in by the online services.
class AdsManager {
public:
    static inline bool ShowingAds = false;
    static inline bool VideoAdsReady = false;
};
