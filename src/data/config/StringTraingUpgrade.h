#pragma once

#include <string_view>

// The rank labels of a pilot training, shown for 0 to 3 upgrades.
struct STRING_TRAING_UPGRADE {
    static constexpr std::string_view UNLOCK = "UnLock";
    static constexpr std::string_view UPGRADE_BRONZE = "Bronze";
    static constexpr std::string_view UPGRADE_SILVER = "Silver";
    static constexpr std::string_view UPGRADE_GOLD = "Gold";
};
