#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// A bought pack of daily crystals: days still to collect and the local midnight of the last collection.
struct DailyGiftPack {
    std::string productId;
    int remainDays = 0;
    int recieveCrystalTime = 0;

    bool operator==(const DailyGiftPack&) const = default;
};

void to_json(nlohmann::ordered_json& json, const DailyGiftPack& record);
void from_json(const nlohmann::ordered_json& json, DailyGiftPack& record);
