#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

// Save document "05": the five pilot trainings (entry i is 1 once rank i + 1 is learned) and the
// training cards. The arrays are absent until a new save makes them.
struct PilotTraining {
    static constexpr int kRanks = 3;

    std::optional<std::vector<int>> gunUpgrade;
    std::optional<std::vector<int>> overload;
    std::optional<std::vector<int>> shield;
    std::optional<std::vector<int>> missile;
    std::optional<std::vector<int>> wealth;
    int trainingCard = 0;

    bool operator==(const PilotTraining&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PilotTraining& record);
void from_json(const nlohmann::ordered_json& json, PilotTraining& record);
