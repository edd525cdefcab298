/*
 * Keeps one row per product with its purchase count, sums and expiry, plus a separate row per
 * daily gift pack. The expiry has three forms: negative never expires, 0 grants no time, and a
 * positive value is the moment it ends. Daily crystals need both rows, so Purchase and
 * PurchaseDailyGiftPack must both have run for a product. To claim, read
 * GetDaysForDailyCrystalPack first and then pass the days to RecieveDailyCrystal, which restarts
 * the count.
 */
#include "data/save/keeper/KeeperPurchases.h"

#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

KeeperPurchases::KeeperPurchases(SaveRecords& records) : records_(records) {}

// Null for a product never bought. The pointer leads into the stored list, so don't hold it across
// a Purchase, which may append a row.
InappData* KeeperPurchases::GetInappData(const std::string& productId) {
    return FindRow(records_.PI().inappDatas,
                   [&](const InappData& row) { return row.productId == productId; });
}

bool KeeperPurchases::IsProductPurchased(const std::string& productId) {
    return GetInappData(productId) != nullptr;
}

void KeeperPurchases::Purchase(const std::string& productId, float value, float price, float expireDays) {
    InappData* row = GetInappData(productId);
    if (!row) {
        // A new row starts from zeros, so the additions below serve first and repeated purchases
        // alike.
        records_.PI().inappDatas.push_back(InappData{productId, 0, 0, 0, 0});
        row = &records_.PI().inappDatas.back();
    }
    row->purchaseTimes = engine::Mathf::SaturatingAdd(row->purchaseTimes, 1);
    row->productValue += value;
    row->productCost += price;
    if (expireDays < 0) {
        row->expireTime = -1;
    } else if (expireDays == 0) {
        row->expireTime = 0;
    } else {
        // The seconds must fit an int, which allows about 24855 days.
        int seconds = static_cast<int>(expireDays * 24 * 60 * 60);
        int now = Now();
        // Time still left is kept: with now at 1000000 and an expiry of 1086400, one more day
        // gives 1172800. An expiry already past counts from now instead.
        row->expireTime =
            engine::Mathf::SaturatingAdd(row->expireTime < now ? now : row->expireTime, seconds);
    }
    records_.PI().totalPayment += price;
    records_.PI().totalValues += value;
}

float KeeperPurchases::GetTotalPayment() {
    return records_.PI().totalPayment;
}
float KeeperPurchases::GetTotalValue() {
    return records_.PI().totalValues;
}

float KeeperPurchases::GetProductPayment(const std::string& productId) {
    InappData* row = GetInappData(productId);
    return row ? row->productCost : 0;
}

float KeeperPurchases::GetProductValues(const std::string& productId) {
    InappData* row = GetInappData(productId);
    return row ? row->productValue : 0;
}

int KeeperPurchases::GetProductPurchaseTimes(const std::string& productId) {
    InappData* row = GetInappData(productId);
    return row ? row->purchaseTimes : 0;
}

bool KeeperPurchases::CheckExpiredPack(const std::string& productId) {
    InappData* row = GetInappData(productId);
    // A product without a row counts as expired.
    if (!row)
        return true;
    if (row->expireTime < 0)
        return false;
    return SecondsUntil(row->expireTime) <= 0;
}

void KeeperPurchases::PurchaseDailyGiftPack(const std::string& productId, int rewardDays) {
    auto& packs = records_.PI().dailyGiftPacks;
    DailyGiftPack* pack = FindRow(packs, [&](const DailyGiftPack& p) { return p.productId == productId; });
    if (!pack) {
        packs.push_back(DailyGiftPack{productId, 0, 0});
        pack = &packs.back();
    }
    // Replaces the remaining days rather than adding to them.
    pack->remainDays = rewardDays;
    pack->recieveCrystalTime = TodayMidnight();
}

void KeeperPurchases::RecieveDailyCrystal(const std::string& productId, int daysRecieved) {
    DailyGiftPack* pack = FindRow(records_.PI().dailyGiftPacks,
                                  [&](const DailyGiftPack& p) { return p.productId == productId; });
    if (!pack)
        return;
    // Stamped with midnight, not the current time, so the next day counts from midnight whatever
    // the hour of the claim.
    pack->recieveCrystalTime = TodayMidnight();
    if (pack->remainDays > 0)
        pack->remainDays = std::max(pack->remainDays - daysRecieved, 0);
}

int KeeperPurchases::GetDaysForDailyCrystalPack(const std::string& productId) {
    InappData* product = GetInappData(productId);
    DailyGiftPack* pack = FindRow(records_.PI().dailyGiftPacks,
                                  [&](const DailyGiftPack& p) { return p.productId == productId; });
    if (!product || !pack)
        return 0;
    // A stamp in the future, after the clock was set back, gives 0 rather than negative days.
    int days = ToInt(std::max<int64_t>(SecondsSince(pack->recieveCrystalTime) / kDay, 0));
    // A product that never expires is not limited by remainDays.
    if (product->expireTime < 0)
        return days;
    if (product->expireTime == 0 || pack->remainDays <= 0)
        return 0;
    // Missed days add up, but not beyond what is left: 4 days since the stamp with 3 remaining
    // give 3.
    return std::min(days, pack->remainDays);
}
