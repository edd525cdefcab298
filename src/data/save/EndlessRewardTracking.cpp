/*
 * Maps the endless reward record to and from JSON, keeping an absent reward list apart from an
 * empty one.
 */
#include "data/save/EndlessRewardTracking.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const EndlessRewardTracking& record) {
    json = SaveJson::Json::object();
    // An absent list is written as null, which Read turns back into absent.
    json["rewards"] = SaveJson::Write(record.rewards);
    json["receivedRewardTime"] = record.receivedRewardTime;
}

void from_json(const SaveJson::Json& json, EndlessRewardTracking& record) {
    SaveJson::RequireObject(json, "EndlessRewardTracking");
    SaveJson::Read(json, "rewards", record.rewards);
    SaveJson::Read(json, "receivedRewardTime", record.receivedRewardTime);
}
