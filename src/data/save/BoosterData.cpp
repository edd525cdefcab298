/*
 * Stores the three booster counts as a JSON object and reads them back under the same keys.
 */
#include "data/save/BoosterData.h"

#include "data/save/SaveJson.h"

#include <limits>

void to_json(SaveJson::Json& json, const BoosterData& record) {
    json = SaveJson::Json::object();
    json["shieldBoosterCount"] = record.shieldBoosterCount;
    json["overloadBoosterCount"] = record.overloadBoosterCount;
    json["gunBoosterCount"] = record.gunBoosterCount;
}

void from_json(const SaveJson::Json& json, BoosterData& record) {
    SaveJson::RequireObject(json, "BoosterData");
    // The bounds given for each count are 0 and the largest int, so a count such as -1 lies
    // outside them.
    constexpr int kMost = std::numeric_limits<int>::max();
    SaveJson::ReadWithin(json, "shieldBoosterCount", record.shieldBoosterCount, 0, kMost);
    SaveJson::ReadWithin(json, "overloadBoosterCount", record.overloadBoosterCount, 0, kMost);
    SaveJson::ReadWithin(json, "gunBoosterCount", record.gunBoosterCount, 0, kMost);
}
