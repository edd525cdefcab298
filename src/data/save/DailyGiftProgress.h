#pragma once

#include "data/save/SaveJson.h"

// The daily-gift calendar: the index of the next gift day.
struct DailyGiftProgress {
    int curDay = 0;
    int receiveGiftTime = 0;

    bool operator==(const DailyGiftProgress&) const = default;
};

void to_json(SaveJson::Json& json, const DailyGiftProgress& record);
void from_json(const SaveJson::Json& json, DailyGiftProgress& record);
