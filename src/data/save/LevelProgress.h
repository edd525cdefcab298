/*
 * Holds the counters kept for one level, all starting at 0, so a key missing from a stored entry
 * reads as 0.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

// The record of one campaign level.
struct LevelProgress {
    int level = 0;
    int totalPlayedTimes = 0;
    int winTimes = 0;
    int star = 0;
    int oneStarCount = 0;
    int twoStarCount = 0;
    int threeStarCount = 0;
    int totalRevive = 0;

    bool operator==(const LevelProgress&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LevelProgress& record);
void from_json(const nlohmann::ordered_json& json, LevelProgress& record);
