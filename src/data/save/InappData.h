#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// What the player bought of one product, summed over purchases; expireTime 0 means no period and
// -1 a period that never ends.
struct InappData {
    std::string productId;
    float productValue = 0;
    float productCost = 0;
    int purchaseTimes = 0;
    int expireTime = 0;

    bool operator==(const InappData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const InappData& record);
void from_json(const nlohmann::ordered_json& json, InappData& record);
