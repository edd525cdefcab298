/*
 * Holds two payment totals and two lists of purchase records; the totals are stored fields, and
 * nothing here derives them from the lists.
 */
#pragma once

#include "data/save/DailyGiftPack.h"
#include "data/save/InappData.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

// Save document "03": the game's record of purchases.
struct PlayerInapp {
    float totalPayment = 0;
    float totalValues = 0;
    std::vector<InappData> inappDatas;
    std::vector<DailyGiftPack> dailyGiftPacks;

    bool operator==(const PlayerInapp&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PlayerInapp& record);
void from_json(const nlohmann::ordered_json& json, PlayerInapp& record);
