/*
 * Declares the pack timers, offer flags, revive counter and subscription stamps as thin access to
 * one shared save record. Several methods both read and write, depending on their argument.
 */
#pragma once

#include "data/save/keeper/SaveRecords.h"

#include <string>
#include <vector>

// The timed offers: when each pack was first shown and whether it may be shown, the revive offer, and
// the subscription's bonus days.
class KeeperOffers {
public:
    explicit KeeperOffers(SaveRecords& records);

    // Offer timers and flags.
    void CreateStarterPackTime(int time);
    void CreateSurvivalKitPackTime();
    void CreateEnhancementPackTime();
    void CreateBravePackTime();
    void CreateEvolveRareShipPackTime();
    void CreateEvolveEpicShipPackTime();
    // True starts the timer if it has none; false just reads.
    int GetStarterPackTime(bool createStartTime);
    int GetSurvivalKitPackTime(bool createStartTime);
    int GetEnhancementPackTime(bool createStartTime);
    int GetBravePackTime(bool createStartTime);
    int GetEvolveRareShipPackTime(bool createStartTime);
    int GetEvolveEpicShipPackTime(bool createStartTime);
    // Pass -1 to read the flag, another value to store it.
    int CheckCanOfferStarterPack(int value);
    int CheckCanOfferBravePack(int value);
    int CheckCanOfferSurvivalKit(int value);
    int CheckCanOfferEnhancement(int value);
    int CheckCanOfferEvolveRare(int value);
    int CheckCanOfferEvolveEpic(int value);
    // Pass 1000 to read the id, another value to store it.
    int GetSetShipIdCurrentEvolveRarePack(int value);
    int GetSetShipIdCurrentEvolveEpicPack(int value);
    void CreateTimeOffersRevive();
    int GetTimeOffersRevive();
    void CountRevivePerHour();
    int GetSumRevivePerHour();

    // Subscription days.
    void CreateSubscriptionPackPurchaseTime();
    bool IsActiveSubscription();
    // Read this before the next method, which uses up the counted days.
    int NumberDayBonusSubscriptionPack();
    void SetDayBonusSubscriptionPackWhenReceved();
    std::string GetTimeBonusSubscriptionRemain();
    void CountPurchasedIAP();
    int GetSumPurchasedIAP();

private:
    // Both helpers take the record's field by reference and write through it.
    static int GetPackTime(int& stored, bool createStartTime);
    static int CheckCanOffer(int& stored, int value);

    // Not owned: the records must outlive this object.
    SaveRecords& records_;
};
