#pragma once

#include "data/save/BoosterData.h"
#include "data/save/BuffInfo.h"
#include "data/save/ItemInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

// Save document "00": the wallet and the inventory. Defaults are the construction values,
// which a stored document that lacks a key keeps; a new save's values are set by DataKeeper::NewPlayerData.
struct PlayerData {
    int gold = 500;
    int crystal = 10;
    int totalStar = 0;
    bool firstReviveFree = false;
    BoosterData booster;
    int numberFreeRevive = 0;
    int numberFreeSupplyBox = 0;
    std::vector<BuffInfo> buffInfos;
    std::vector<ItemInfo> itemInfos;

    bool operator==(const PlayerData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PlayerData& record);
void from_json(const nlohmann::ordered_json& json, PlayerData& record);
