#pragma once

#include "data/save/keeper/SaveRecords.h"

#include <string>
#include <vector>

// The purchase records of document "03": what each product was bought for and until when it lasts,
// and the daily crystals of the gift packs.
class KeeperPurchases {
public:
    explicit KeeperPurchases(SaveRecords& records);

    // Purchase records.
    InappData* GetInappData(const std::string& productId);
    bool IsProductPurchased(const std::string& productId);
    void Purchase(const std::string& productId, float value, float price, float expireDays);
    float GetTotalPayment();
    float GetTotalValue();
    float GetProductPayment(const std::string& productId);
    float GetProductValues(const std::string& productId);
    int GetProductPurchaseTimes(const std::string& productId);
    bool CheckExpiredPack(const std::string& productId);
    void PurchaseDailyGiftPack(const std::string& productId, int rewardDays);
    void RecieveDailyCrystal(const std::string& productId, int daysRecieved);
    int GetDaysForDailyCrystalPack(const std::string& productId);

private:
    SaveRecords& records_;
};
