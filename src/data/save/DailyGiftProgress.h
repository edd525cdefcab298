#pragma once

#include <nlohmann/json_fwd.hpp>

// The daily-gift calendar: the index of the next gift day.
struct DailyGiftProgress {
    int curDay = 0;
    int receiveGiftTime = 0;

    bool operator==(const DailyGiftProgress&) const = default;
};

void to_json(nlohmann::ordered_json& json, const DailyGiftProgress& record);
void from_json(const nlohmann::ordered_json& json, DailyGiftProgress& record);
