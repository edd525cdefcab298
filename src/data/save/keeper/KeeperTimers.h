#pragma once

#include "data/save/keeper/SaveRecords.h"

#include <string>
#include <vector>

// The daily gift calendar, the advert and notice timers, and the supply shop's refresh time.
class KeeperTimers {
public:
    explicit KeeperTimers(SaveRecords& records);

    // Daily gift.
    void SaveCountReceiveDailiGift();
    int GetCurDayDailyGift();

    // Advert and notice timers.
    void SetTimeWatchAdsQuest();
    int TimesSinceLastWatchAdsQuest();
    void SetTimeWatchAdsGacha();
    int TimesSinceLastWatchAdsGacha();
    void SetViewedNotiAdsSupplyBox();
    void SetNotViewedNotiAdsSupplyBox();
    bool IsViewedNotiAdsSupplyBox();

    // Supply-shop timer.
    void CreateNewSupplyShopTime();
    bool IsRefreshSupplyShop();
    int GetTimeRemainSupplyShopReset();

private:
    SaveRecords& records_;
};
