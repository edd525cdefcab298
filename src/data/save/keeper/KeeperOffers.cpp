/*
 * Keeps the offer and subscription state of the tracking record that records_.TD() returns; the
 * class has no copy of its own, so each setter is visible at once to the next getter. The pack
 * timers and the offer flags funnel through two shared helpers, GetPackTime and CheckCanOffer,
 * which read a field and may first write it. The subscription is a start and an end stamp: buying
 * sets both, and claiming bonus days moves the start towards the end. Callers must therefore read
 * NumberDayBonusSubscriptionPack before they call SetDayBonusSubscriptionPackWhenReceved.
 */
#include "data/save/keeper/KeeperOffers.h"

#include "core/Static.h"
#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

using namespace keeper;

namespace {
// In seconds: 30 days of 86400. The 30 returned by NumberDayBonusSubscriptionPack is the same
// length in days, so the two must change together.
constexpr int kSubscriptionPeriod = 2592000;
} // namespace

KeeperOffers::KeeperOffers(SaveRecords& records) : records_(records) {}

// ---- Offer timers and flags ----

int KeeperOffers::GetPackTime(int& stored, bool createStartTime) {
    // A stamp of 0 or less counts as not started. A running timer is never restarted here: stored
    // 0 becomes Now() on the first call with the flag set, and later calls return that same stamp.
    if (createStartTime && stored <= 0)
        stored = Now();
    return stored;
}

int KeeperOffers::CheckCanOffer(int& stored, int value) {
    // -1 means "just read". Any other value, 0 included, is stored first and then returned, so -1
    // itself can't be stored through this path.
    if (value != -1)
        stored = value;
    return stored;
}

// Unlike the other packs' Create methods, the stamp comes from the caller. A time of 0 or less
// leaves the timer unstarted in the eyes of GetPackTime.
void KeeperOffers::CreateStarterPackTime(int time) {
    records_.TD().StarterPackCreateTime = time;
}
// Overwrites a running timer, as do the Create methods below; the matching getter with its flag
// set starts the timer only when it has none.
void KeeperOffers::CreateSurvivalKitPackTime() {
    records_.TD().SurvivalKitPackCreateTime = Now();
}
void KeeperOffers::CreateEnhancementPackTime() {
    records_.TD().EnhancementPackCreateTime = Now();
}
void KeeperOffers::CreateBravePackTime() {
    records_.TD().BravePackCreateTime = Now();
}
void KeeperOffers::CreateEvolveRareShipPackTime() {
    records_.TD().EvolveRareShipPackCreateTime = Now();
}
void KeeperOffers::CreateEvolveEpicShipPackTime() {
    records_.TD().EvolveEpicShipPackCreateTime = Now();
}
// With create false this is a plain read and may return 0 or less for a pack whose timer has not
// started; the getters below work the same way.
int KeeperOffers::GetStarterPackTime(bool create) {
    return GetPackTime(records_.TD().StarterPackCreateTime, create);
}
int KeeperOffers::GetSurvivalKitPackTime(bool create) {
    return GetPackTime(records_.TD().SurvivalKitPackCreateTime, create);
}
int KeeperOffers::GetEnhancementPackTime(bool create) {
    return GetPackTime(records_.TD().EnhancementPackCreateTime, create);
}
int KeeperOffers::GetBravePackTime(bool create) {
    return GetPackTime(records_.TD().BravePackCreateTime, create);
}
int KeeperOffers::GetEvolveRareShipPackTime(bool create) {
    return GetPackTime(records_.TD().EvolveRareShipPackCreateTime, create);
}
int KeeperOffers::GetEvolveEpicShipPackTime(bool create) {
    return GetPackTime(records_.TD().EvolveEpicShipPackCreateTime, create);
}
int KeeperOffers::CheckCanOfferStarterPack(int value) {
    return CheckCanOffer(records_.TD().CanOfferStarterPack, value);
}
int KeeperOffers::CheckCanOfferBravePack(int value) {
    return CheckCanOffer(records_.TD().CanOfferBravePack, value);
}
int KeeperOffers::CheckCanOfferSurvivalKit(int value) {
    return CheckCanOffer(records_.TD().CanOfferSurvivalKit, value);
}
int KeeperOffers::CheckCanOfferEnhancement(int value) {
    return CheckCanOffer(records_.TD().CanOfferEnhancement, value);
}
int KeeperOffers::CheckCanOfferEvolveRare(int value) {
    return CheckCanOffer(records_.TD().CanOfferEvolveRare, value);
}
int KeeperOffers::CheckCanOfferEvolveEpic(int value) {
    return CheckCanOffer(records_.TD().CanOfferEvolveEpic, value);
}

int KeeperOffers::GetSetShipIdCurrentEvolveRarePack(int value) {
    // Here 1000 is the "just read" value, not -1 as in CheckCanOffer, so passing -1 or 0
    // overwrites the ship id.
    if (value != 1000)
        records_.TD().shipIdCurrentEvolveRarePack = value;
    return records_.TD().shipIdCurrentEvolveRarePack;
}

int KeeperOffers::GetSetShipIdCurrentEvolveEpicPack(int value) {
    if (value != 1000)
        records_.TD().shipIdCurrentEvolveEpicPack = value;
    return records_.TD().shipIdCurrentEvolveEpicPack;
}

// Stamp and counter are reset together because the count belongs to the period that starts at this
// stamp. No method of this class ends the period by itself: the caller compares
// GetTimeOffersRevive with the clock and calls this again.
void KeeperOffers::CreateTimeOffersRevive() {
    records_.TD().offersReviveCreateTime = Now();
    records_.TD().sumRevivePerHour = 0;
}
int KeeperOffers::GetTimeOffersRevive() {
    return records_.TD().offersReviveCreateTime;
}
void KeeperOffers::CountRevivePerHour() {
    records_.TD().sumRevivePerHour = engine::Mathf::SaturatingAdd(records_.TD().sumRevivePerHour, 1);
}
int KeeperOffers::GetSumRevivePerHour() {
    return records_.TD().sumRevivePerHour;
}

// ---- Subscription days ----

void KeeperOffers::CreateSubscriptionPackPurchaseTime() {
    int now = Now();
    records_.TD().subscriptionStartTime = now;
    // The end is counted from now, not from an earlier end, so buying again restarts the period
    // instead of extending it.
    records_.TD().subscriptionEndTime = engine::Mathf::SaturatingAdd(now, kSubscriptionPeriod);
}

bool KeeperOffers::IsActiveSubscription() {
    return SecondsSince(records_.TD().subscriptionEndTime) > 0;
}

int KeeperOffers::NumberDayBonusSubscriptionPack() {
    const TrackingData& data = records_.TD();
    // Start at or past the end means nothing is left to claim. Claiming a full period leaves the
    // stamps in this state, and so do two equal stamps such as a pair of zeros.
    if (Moment(data.subscriptionStartTime) >= Moment(data.subscriptionEndTime))
        return 0;
    int64_t elapsed = SecondsSince(data.subscriptionStartTime);
    if (elapsed > kSubscriptionPeriod - 1)
        return 30;
    if (elapsed < kDay)
        return 0;
    // Whole days only: two and a half days since the start give 2.
    return static_cast<int>(elapsed / kDay);
}

void KeeperOffers::SetDayBonusSubscriptionPackWhenReceved() {
    TrackingData& data = records_.TD();
    if (Moment(data.subscriptionStartTime) >= Moment(data.subscriptionEndTime))
        return;
    // Moves the start forward by the whole days just claimed and keeps the rest. With two and a
    // half days elapsed it moves by 2 days, so the half day still counts towards the next one.
    // Setting it to now would lose that half.
    int64_t elapsed = SecondsSince(data.subscriptionStartTime);
    if (elapsed > kSubscriptionPeriod - 1)
        data.subscriptionStartTime = data.subscriptionEndTime;
    else if (elapsed > kDay - 1)
        data.subscriptionStartTime =
            Moment(data.subscriptionStartTime) + static_cast<int>(elapsed / kDay * kDay);
}

std::string KeeperOffers::GetTimeBonusSubscriptionRemain() {
    // Measured to the end stamp, which claiming bonus days does not touch.
    return Static::FormatTime(SecondsUntil(records_.TD().subscriptionEndTime));
}

void KeeperOffers::CountPurchasedIAP() {
    records_.TD().sumPurchasedIAP = engine::Mathf::SaturatingAdd(records_.TD().sumPurchasedIAP, 1);
}
int KeeperOffers::GetSumPurchasedIAP() {
    return records_.TD().sumPurchasedIAP;
}
