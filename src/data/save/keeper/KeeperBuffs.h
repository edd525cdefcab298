#pragma once

#include "data/save/keeper/SaveRecords.h"

#include <string>
#include <vector>

// The timed buffs of document "00", each running from its start to its expiry.
class KeeperBuffs {
public:
    explicit KeeperBuffs(SaveRecords& records);

    // Timed buffs, by item name; times in local seconds.
    BuffInfo* GetBuffInfo(const std::string& buffName);
    void AddBuffTime(const std::string& buffName, float hours);
    void ResetBuff(const std::string& buffName);
    int GetBuffRemainTime(const std::string& buffName);
    float GetBuffRemainHour(const std::string& buffName);
    float GetBuffRemainPercentage(const std::string& buffName);

private:
    // The buff's row, a new cleared one when the buff never ran.
    BuffInfo& BuffRow(const std::string& buffName);

    SaveRecords& records_;
};
