/*
 * Finds a day's gift by position; the pointer lasts while the list is unchanged.
 */
#include "data/config/DailyGiftConfig.h"

const DailyGiftCFG* DailyGiftConfig::GetGiftConfig(int day) const {
    const auto& list = _inventGift.listDailyGiftCfg;
    if (day < 0 || day >= static_cast<int>(list.size()))
        return nullptr;
    return &list[day];
}
