#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// How often one quest of one quest mode was finished.
struct QuestCount {
    std::string questMode;
    std::string quest;
    int count = 0;

    bool operator==(const QuestCount&) const = default;
};

void to_json(nlohmann::ordered_json& json, const QuestCount& record);
void from_json(const nlohmann::ordered_json& json, QuestCount& record);
