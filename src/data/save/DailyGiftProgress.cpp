/*
 * Writes and reads the gift calendar's day index and time, starting from an emptied object so
 * nothing already in the target JSON remains.
 */
#include "data/save/DailyGiftProgress.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const DailyGiftProgress& record) {
    json = SaveJson::Json::object();
    json["curDay"] = record.curDay;
    json["receiveGiftTime"] = record.receiveGiftTime;
}

void from_json(const SaveJson::Json& json, DailyGiftProgress& record) {
    SaveJson::RequireObject(json, "DailyGiftProgress");
    SaveJson::Read(json, "curDay", record.curDay);
    SaveJson::Read(json, "receiveGiftTime", record.receiveGiftTime);
}
