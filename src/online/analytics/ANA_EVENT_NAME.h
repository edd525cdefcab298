/*
 * Numbers the analytics events from 0 to 43 and declares the lookup of their texts. The values
 * double as indices into the table behind ToString, so both lists have to keep the same order.
 */
#pragma once

#include <string_view>

// The analytics event names.
enum class ANA_EVENT_NAME {
    // A new event goes last, as 44, with its name added to the table; one inserted earlier would
    // shift the texts after it.
    splash = 0,
    start_session = 1,
    end_session = 2,
    tutorial_start = 3,
    tutorial_step = 4,
    tutorial_complete = 5,
    level_start = 6,
    level_end = 7,
    upgrade_enter = 8,
    view_ship = 9,
    view_index = 10,
    upgrade_ship = 11,
    test_ship = 12,
    unlock_ship = 13,
    evolve_ship = 14,
    pilot_train_enter = 15,
    pilot_train_upgrade = 16,
    pilot_train_unlock = 17,
    pilot_train_exit = 18,
    upgrade_exit = 19,
    map_enter = 20,
    map_exit = 21,
    shop_enter = 22,
    custom_in_app_purchase = 23,
    custom_in_app_select = 24,
    app_remove = 25,
    shop_exit = 26,
    home_enter = 27,
    home_exit = 28,
    endless_enter = 29,
    endless_play = 30,
    endless_end = 31,
    gold_earned = 32,
    gold_spent = 33,
    gem_earned = 34,
    gem_spent = 35,
    quest_enter = 36,
    quest_claimed = 37,
    quest_exit = 38,
    gacha_enter = 39,
    gacha_exit = 40,
    setting_exit = 41,
    profile_exit = 42,
    daily_gift_exit = 43
};

// The member's own name, as the analytics write it.
std::string_view ToString(ANA_EVENT_NAME value);
