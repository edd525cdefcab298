/*
 * Writes a progression name with its state and reads both back; an entry stored without a state
 * keeps the constructed 0.
 */
#include "data/save/ProgressionCount.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const ProgressionCount& record) {
    json = SaveJson::Json::object();
    json["progressionName"] = record.progressionName;
    json["state"] = record.state;
}

void from_json(const SaveJson::Json& json, ProgressionCount& record) {
    SaveJson::RequireObject(json, "ProgressionCount");
    SaveJson::Read(json, "progressionName", record.progressionName);
    SaveJson::Read(json, "state", record.state);
}
