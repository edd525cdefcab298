/*
 * Looks up a boss's row and blends its stat numbers by difficulty. A null row or an empty result
 * tells BossScaling::Apply to leave the field alone and to collect the name for ReportMissing.
 */
#include "bosses/framework/BossScaling.h"

#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/DifficultScaling.h"

#include "engine/io/Log.h"

#include <nlohmann/json.hpp>

const ContentNode* BossScalingReader::FindRow(std::string_view bossName) {
    GameData* data = GameData::Instance();
    if (!data)
        return nullptr;
    for (const auto& entry : *data->bossScalings)
        if (ContentJson::Text(entry, "boss_name") == bossName)
            return &entry;
    return nullptr;
}

std::optional<float> BossScalingReader::Blend(const ContentNode& row, std::string_view stem, float difficulty,
                                              const DifficultScaling& scaling) {
    const auto& low = ContentJson::Get(row, std::string(stem) + "_min");
    const auto& high = ContentJson::Get(row, std::string(stem) + "_max");
    if (!low.is_number() || !high.is_number())
        return std::nullopt;
    // With a boss range of 1 to 5 and numbers 10 and 30, difficulty 3 gives 20 and difficulty 6
    // gives 35.
    return Static::DifficultStatCalculate(difficulty, scaling.minBossDifficult, scaling.maxBossDifficult,
                                          ContentJson::AsFloat(low), ContentJson::AsFloat(high));
}

void BossScalingReader::ReportMissing(std::string_view bossName, const std::vector<std::string>& missing) {
    std::string keys;
    // Joins the names with commas, as in "hp, speed".
    for (const std::string& key : missing)
        keys += (keys.empty() ? "" : ", ") + key;
    engine::Log::Error("Data/bossscaling.txt: row \"{}\": {} missing; the template's values stay", bossName,
                       keys);
}
