/*
 * Maps campaign and endless progress to JSON and back. The selected ship is the one field here
 * with bounds of its own; the other numbers take any value an int can hold.
 */
#include "data/save/PlayerProgress.h"

#include "data/save/SaveJson.h"
#include "data/types/ShipName.h"

void to_json(SaveJson::Json& json, const PlayerProgress& record) {
    json = SaveJson::Json::object();
    json["levelProgress"] = record.levelProgress;
    json["usedLootBoxIds"] = record.usedLootBoxIds;
    json["lastPlayedLevel"] = record.lastPlayedLevel;
    json["maxEndlessPassedWave"] = record.maxEndlessPassedWave;
    json["sessionCount"] = record.sessionCount;
    json["currentSelectedShipId"] = record.currentSelectedShipId;
    json["weeklyPassedEndlessWaves"] = record.weeklyPassedEndlessWaves;
}

void from_json(const SaveJson::Json& json, PlayerProgress& record) {
    SaveJson::RequireObject(json, "PlayerProgress");
    SaveJson::Read(json, "levelProgress", record.levelProgress);
    // The range check goes into the list, so a single id too large for int throws rather than
    // wrapping.
    SaveJson::Read(json, "usedLootBoxIds", record.usedLootBoxIds);
    SaveJson::Read(json, "lastPlayedLevel", record.lastPlayedLevel);
    SaveJson::Read(json, "maxEndlessPassedWave", record.maxEndlessPassedWave);
    SaveJson::Read(json, "sessionCount", record.sessionCount);
    // Ids start at 0, so the highest is one below the count. A missing key leaves the constructed
    // 0, which is then checked too.
    SaveJson::ReadWithin(json, "currentSelectedShipId", record.currentSelectedShipId, 0, kShipNameCount - 1);
    SaveJson::Read(json, "weeklyPassedEndlessWaves", record.weeklyPassedEndlessWaves);
}
