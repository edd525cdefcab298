/*
 * Turns a buff record into a JSON object and back. The JSON type is ordered, so keys keep the
 * order in which to_json adds them, and both functions must spell them alike.
 */
#include "data/save/BuffInfo.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const BuffInfo& record) {
    json = SaveJson::Json::object();
    json["buffName"] = record.buffName;
    json["expireTime"] = record.expireTime;
    json["startTime"] = record.startTime;
    json["totalBuffTime"] = record.totalBuffTime;
}

void from_json(const SaveJson::Json& json, BuffInfo& record) {
    SaveJson::RequireObject(json, "BuffInfo");
    SaveJson::Read(json, "buffName", record.buffName);
    SaveJson::Read(json, "expireTime", record.expireTime);
    SaveJson::Read(json, "startTime", record.startTime);
    SaveJson::Read(json, "totalBuffTime", record.totalBuffTime);
}
