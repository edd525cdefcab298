/*
 * Turns an analytics event into its text by looking its number up in a fixed table.
 */
#include "online/analytics/ANA_EVENT_NAME.h"

#include <array>

namespace {
// The position in the table is the enum value: gold_earned is 32, so its name is the thirty-third
// entry.
constexpr std::array<std::string_view, 44> kEventNames = {
    "splash",
    "start_session",
    "end_session",
    "tutorial_start",
    "tutorial_step",
    "tutorial_complete",
    "level_start",
    "level_end",
    "upgrade_enter",
    "view_ship",
    "view_index",
    "upgrade_ship",
    "test_ship",
    "unlock_ship",
    "evolve_ship",
    "pilot_train_enter",
    "pilot_train_upgrade",
    "pilot_train_unlock",
    "pilot_train_exit",
    "upgrade_exit",
    "map_enter",
    "map_exit",
    "shop_enter",
    "custom_in_app_purchase",
    "custom_in_app_select",
    "app_remove",
    "shop_exit",
    "home_enter",
    "home_exit",
    "endless_enter",
    "endless_play",
    "endless_end",
    "gold_earned",
    "gold_spent",
    "gem_earned",
    "gem_spent",
    "quest_enter",
    "quest_claimed",
    "quest_exit",
    "gacha_enter",
    "gacha_exit",
    "setting_exit",
    "profile_exit",
    "daily_gift_exit",
};
} // namespace

std::string_view ToString(ANA_EVENT_NAME value) {
    // A negative value wraps to a huge index in this cast, so the single upper bound below catches
    // both ends: -1 and 44 both give "unknown".
    auto index = static_cast<size_t>(value);
    return index < kEventNames.size() ? kEventNames[index] : std::string_view("unknown");
}
