#pragma once

#include "data/config/InventDailyGift.h"

#include <vector>

// The daily-gift calendar.
class DailyGiftConfig {
public:
    DailyGiftConfig() = default;
    explicit DailyGiftConfig(InventDailyGift asset) : _inventGift(std::move(asset)) {}

    InventDailyGift _inventGift;

    const std::vector<DailyGiftCFG>& GetListDailyGift() const { return _inventGift.listDailyGiftCfg; }
    // Day counted from 0; null past the calendar's end.
    const DailyGiftCFG* GetGiftConfig(int day) const;
};
