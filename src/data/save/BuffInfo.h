#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// One timed buff of the player, by its item name ("GOLD_BOOST"); times in local seconds.
struct BuffInfo {
    std::string buffName;
    int expireTime = 0;
    int startTime = 0;
    int totalBuffTime = 0;

    bool operator==(const BuffInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const BuffInfo& record);
void from_json(const nlohmann::ordered_json& json, BuffInfo& record);
