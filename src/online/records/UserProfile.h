/*
 * Describes one player's record through a single list of keys in Members, which hands each field
 * to whichever visitor V is passed. The key strings are the names used in the exchange, so a field
 * may be renamed freely while its key must stay.
 */
#pragma once

#include "engine/formats/MsgPackRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A player's public record on the game server.
struct UserProfile {
    std::string id;
    std::string name;
    int32_t level = 0;
    int32_t stars = 0;
    int32_t endless = 0;
    std::string country;
    std::string avatar;
    // An absent list stays distinct from an empty one, so readers must test for a value before
    // they use any of the three.
    std::optional<std::vector<int32_t>> ships;
    std::optional<std::vector<int32_t>> list_ship_evolve;
    std::optional<std::vector<int32_t>> list_ship_level;
    int32_t lv_gun_upgrade = 0;
    int32_t lv_overload = 0;
    int32_t lv_shield = 0;
    int32_t lv_missile = 0;
    int32_t lv_wealth = 0;

    // The most entries of each ship list.
    static constexpr uint32_t kMaxShipList = 64;

    template <typename V> void Members(V& v) {
        v("id", id);
        v("name", name);
        v("level", level);
        v("stars", stars);
        v("endless", endless);
        v("country", country);
        v("avatar", avatar);
        v("ships", ships, engine::MsgPackRecord::Most{kMaxShipList});
        v("list_ship_evolve", list_ship_evolve, engine::MsgPackRecord::Most{kMaxShipList});
        v("list_ship_level", list_ship_level, engine::MsgPackRecord::Most{kMaxShipList});
        v("lv_gun_upgrade", lv_gun_upgrade);
        v("lv_overload", lv_overload);
        v("lv_shield", lv_shield);
        v("lv_missile", lv_missile);
        v("lv_wealth", lv_wealth);
    }
};
