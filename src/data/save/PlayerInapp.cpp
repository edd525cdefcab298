/*
 * Saves and loads the purchase totals together with the per-product and gift pack lists.
 */
#include "data/save/PlayerInapp.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const PlayerInapp& record) {
    json = SaveJson::Json::object();
    json["totalPayment"] = record.totalPayment;
    json["totalValues"] = record.totalValues;
    json["inappDatas"] = record.inappDatas;
    json["dailyGiftPacks"] = record.dailyGiftPacks;
}

void from_json(const SaveJson::Json& json, PlayerInapp& record) {
    SaveJson::RequireObject(json, "PlayerInapp");
    SaveJson::Read(json, "totalPayment", record.totalPayment);
    SaveJson::Read(json, "totalValues", record.totalValues);
    // Each element is read by InappData's from_json, so one malformed entry throws and fails the
    // whole PlayerInapp read.
    SaveJson::Read(json, "inappDatas", record.inappDatas);
    SaveJson::Read(json, "dailyGiftPacks", record.dailyGiftPacks);
}
