#pragma once

#include "data/content/BossScalingKeys.h"
#include "data/content/ContentJson.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DifficultScaling;

// One stat a behaviour scales: the stem of its two numbers and the field it sets, a real number, a
// whole one (which takes the blend truncated toward zero), or a real one reached through a function
// (an entry of an array).
template <class B> struct ScaledStat {
    const char* stem;
    float B::*real = nullptr;
    int B::*whole = nullptr;
    float& (*at)(B&) = nullptr;
};

// The lookup and blend every scaled boss and mini-boss shares.
class BossScalingReader {
public:
    // The first row of that name in the table, or null.
    static const ContentNode* FindRow(std::string_view bossName);
    // The row's two numbers of the stem blended linearly by the difficulty over the balance asset's
    // boss range, not clamped; none when a number is missing.
    static std::optional<float> Blend(const ContentNode& row, std::string_view stem, float difficulty,
                                      const DifficultScaling& scaling);
    // A row or number that is missing leaves the template's value: one error per fight says which.
    static void ReportMissing(std::string_view bossName, const std::vector<std::string>& missing);
};

// A behaviour's scaling row and stats. Defined once per behaviour at namespace scope: making it
// declares its stems to the load-time content check, so the check and the fight read one list.
template <class B> class BossScaling {
public:
    BossScaling(std::string bossName, std::vector<ScaledStat<B>> stats)
        : bossName_(std::move(bossName)), stats_(std::move(stats)) {
        BossScalingKeys keys{bossName_, {}};
        for (const ScaledStat<B>& stat : stats_)
            keys.stems.emplace_back(stat.stem);
        BossScalingKeys::Declare(std::move(keys));
    }

    const std::string& bossName() const { return bossName_; }

    void Apply(B& behaviour, const DifficultScaling& scaling, float difficulty) const {
        std::vector<std::string> missing;
        const ContentNode* row = BossScalingReader::FindRow(bossName_);
        if (!row)
            missing.emplace_back("boss_name");
        for (const ScaledStat<B>& stat : stats_) {
            if (!row)
                break;
            std::optional<float> value = BossScalingReader::Blend(*row, stat.stem, difficulty, scaling);
            if (!value)
                missing.emplace_back(stat.stem);
            else if (stat.whole)
                behaviour.*stat.whole = static_cast<int>(std::trunc(*value));
            else if (stat.real)
                behaviour.*stat.real = *value;
            else if (stat.at)
                stat.at(behaviour) = *value;
        }
        if (!missing.empty())
            BossScalingReader::ReportMissing(bossName_, missing);
    }

private:
    std::string bossName_;
    std::vector<ScaledStat<B>> stats_;
};
