#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

// The endless mode's daily rewards. The array is absent until the first read of the day makes it;
// entry i is i + 1 once reward i was taken that day.
struct EndlessRewardTracking {
    std::optional<std::vector<int>> rewards;
    int receivedRewardTime = 0;

    bool operator==(const EndlessRewardTracking&) const = default;
};

void to_json(nlohmann::ordered_json& json, const EndlessRewardTracking& record);
void from_json(const nlohmann::ordered_json& json, EndlessRewardTracking& record);
