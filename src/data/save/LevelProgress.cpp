/*
 * Stores one level's counters as a flat JSON object and reads them back; the level list in
 * PlayerProgress runs these functions once per entry.
 */
#include "data/save/LevelProgress.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const LevelProgress& record) {
    json = SaveJson::Json::object();
    json["level"] = record.level;
    json["totalPlayedTimes"] = record.totalPlayedTimes;
    json["winTimes"] = record.winTimes;
    json["star"] = record.star;
    json["oneStarCount"] = record.oneStarCount;
    json["twoStarCount"] = record.twoStarCount;
    json["threeStarCount"] = record.threeStarCount;
    json["totalRevive"] = record.totalRevive;
}

void from_json(const SaveJson::Json& json, LevelProgress& record) {
    // Also rejects a null entry in the level list: Read skips null for a field, but a list element
    // reaches this check directly.
    SaveJson::RequireObject(json, "LevelProgress");
    // A whole number too large for int, such as 3000000000, throws here instead of wrapping.
    SaveJson::Read(json, "level", record.level);
    SaveJson::Read(json, "totalPlayedTimes", record.totalPlayedTimes);
    SaveJson::Read(json, "winTimes", record.winTimes);
    SaveJson::Read(json, "star", record.star);
    SaveJson::Read(json, "oneStarCount", record.oneStarCount);
    SaveJson::Read(json, "twoStarCount", record.twoStarCount);
    SaveJson::Read(json, "threeStarCount", record.threeStarCount);
    SaveJson::Read(json, "totalRevive", record.totalRevive);
}
