/*
 * Handles the daily gift's position and the stamps behind the advert and supply shop timers. Each
 * timer is a stored moment that a setter sets to now and a getter compares with the clock, so
 * nothing has to run in between.
 */
#include "data/save/keeper/KeeperTimers.h"

#include "core/Static.h"
#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

namespace {
// Four hours in seconds, used for the countdown alone. The refresh decision reads
// Static::resetSupplyShopTime, so changing one does not change the other.
constexpr int kSupplyShopPeriodShown = 14400;
constexpr int kGiftCalendarLastDay = 14;
} // namespace

KeeperTimers::KeeperTimers(SaveRecords& records) : records_(records) {}

// ---- Daily gift ----

void KeeperTimers::SaveCountReceiveDailiGift() {
    records_.TD().dailyGiftProgress.curDay =
        engine::Mathf::SaturatingAdd(records_.TD().dailyGiftProgress.curDay, 1);
}

int KeeperTimers::GetCurDayDailyGift() {
    int& day = records_.TD().dailyGiftProgress.curDay;
    // The wrap happens on reading and is written back: the days run from 0 to 14, and a step from
    // 14 stores 15, which the next read turns into 0.
    if (day > kGiftCalendarLastDay)
        day = 0;
    return day;
}

// ---- Advert and notice timers ----

void KeeperTimers::SetTimeWatchAdsQuest() {
    records_.TD().lastWatchAdsTime = Now();
}
int KeeperTimers::TimesSinceLastWatchAdsQuest() {
    return ToInt(SecondsSince(records_.TD().lastWatchAdsTime));
}
void KeeperTimers::SetTimeWatchAdsGacha() {
    records_.TD().lastWatchAdsTimeGacha = Now();
}
int KeeperTimers::TimesSinceLastWatchAdsGacha() {
    return ToInt(SecondsSince(records_.TD().lastWatchAdsTimeGacha));
}
void KeeperTimers::SetViewedNotiAdsSupplyBox() {
    records_.TD().isViewedNotiAdsSupplyBox = true;
}
void KeeperTimers::SetNotViewedNotiAdsSupplyBox() {
    records_.TD().isViewedNotiAdsSupplyBox = false;
}
bool KeeperTimers::IsViewedNotiAdsSupplyBox() {
    return records_.TD().isViewedNotiAdsSupplyBox;
}

// ---- Supply-shop timer ----

void KeeperTimers::CreateNewSupplyShopTime() {
    records_.TD().supplyShopCreateTime = Now();
}

bool KeeperTimers::IsRefreshSupplyShop() {
    int64_t since = SecondsSince(records_.TD().supplyShopCreateTime);
    // Negative when the clock was set back.
    return since < 0 || since > Static::resetSupplyShopTime;
}

// One hour after the stamp this gives 14400 - 3600 = 10800. It is not clamped, so it goes negative
// once the four hours have passed.
int KeeperTimers::GetTimeRemainSupplyShopReset() {
    return ToInt(kSupplyShopPeriodShown - SecondsSince(records_.TD().supplyShopCreateTime));
}
