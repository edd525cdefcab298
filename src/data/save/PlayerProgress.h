#pragma once

#include "data/save/LevelProgress.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

// Save document "02": campaign and endless progress, the launch count and the ship choice.
struct PlayerProgress {
    std::vector<LevelProgress> levelProgress;
    std::vector<int> usedLootBoxIds;
    int lastPlayedLevel = 0;
    int maxEndlessPassedWave = 0;
    int sessionCount = 0;
    int currentSelectedShipId = 0;
    int weeklyPassedEndlessWaves = 0;

    bool operator==(const PlayerProgress&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PlayerProgress& record);
void from_json(const nlohmann::ordered_json& json, PlayerProgress& record);
