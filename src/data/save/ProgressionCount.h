#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// A feature unlock already shown to the player (state 1).
struct ProgressionCount {
    std::string progressionName;
    int state = 0;

    bool operator==(const ProgressionCount&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ProgressionCount& record);
void from_json(const nlohmann::ordered_json& json, ProgressionCount& record);
