#pragma once

#include <array>
#include <string_view>

// Keys that code asks for by member rather than by text; a member's name is its key in the tables.
enum class LocalizationKey : int {
    txt_congrat_awesome = 0,
    txt_congrat_excellent = 1,
    txt_congrat_exceptional = 2,
    txt_congrat_outstanding = 3,
    txt_congrat_good = 4,
    txt_congrat_nice = 5,
    txt_congrat_cool = 6,
    lbl_pause_current_level_wave = 7,
    lbl_pause_current_wave = 8,
    lbl_on = 9,
    lbl_off = 10,
    txt_current_level = 11,
    txt_currentwave = 12,
    txt_shield = 13,
    txt_magnet = 14,
    txt_missile = 15,
    txt_overload = 16,
    item_gunupgrade = 17,
    item_magnet = 18,
    item_missile = 19,
    item_overload = 20,
    item_shield = 21,
    lb_btn_gold_ads_double = 22,
    lb_btn_gold_ads_bonus = 23,
    btn_yes = 24,
    btn_no = 25,
    lb_inform = 26,
    lb_restore_asking = 27,
    lb_lockfbsync = 28,
    lb_lockdevicesync = 29,
    btn_ok = 30,
    btn_cancel = 31,
    txt_hoarder_die = 32,
    txt_hoarder_retreated = 33,
};

// Indexed by the member's number, which runs without gaps.
inline constexpr std::array<std::string_view, 34> kLocalizationKeyNames = {
    "txt_congrat_awesome",
    "txt_congrat_excellent",
    "txt_congrat_exceptional",
    "txt_congrat_outstanding",
    "txt_congrat_good",
    "txt_congrat_nice",
    "txt_congrat_cool",
    "lbl_pause_current_level_wave",
    "lbl_pause_current_wave",
    "lbl_on",
    "lbl_off",
    "txt_current_level",
    "txt_currentwave",
    "txt_shield",
    "txt_magnet",
    "txt_missile",
    "txt_overload",
    "item_gunupgrade",
    "item_magnet",
    "item_missile",
    "item_overload",
    "item_shield",
    "lb_btn_gold_ads_double",
    "lb_btn_gold_ads_bonus",
    "btn_yes",
    "btn_no",
    "lb_inform",
    "lb_restore_asking",
    "lb_lockfbsync",
    "lb_lockdevicesync",
    "btn_ok",
    "btn_cancel",
    "txt_hoarder_die",
    "txt_hoarder_retreated",
};

// The key text of a member; the empty text for a number outside the enumeration.
inline std::string_view KeyName(LocalizationKey key) {
    auto index = static_cast<size_t>(key);
    return index < kLocalizationKeyNames.size() ? kLocalizationKeyNames[index] : std::string_view{};
}
