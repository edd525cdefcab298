#include "data/save/BoosterData.h"

void to_json(SaveJson::Json& json, const BoosterData& record) {
    json = SaveJson::Json::object();
    json["shieldBoosterCount"] = record.shieldBoosterCount;
    json["overloadBoosterCount"] = record.overloadBoosterCount;
    json["gunBoosterCount"] = record.gunBoosterCount;
}

void from_json(const SaveJson::Json& json, BoosterData& record) {
    SaveJson::RequireObject(json, "BoosterData");
    SaveJson::Read(json, "shieldBoosterCount", record.shieldBoosterCount);
    SaveJson::Read(json, "overloadBoosterCount", record.overloadBoosterCount);
    SaveJson::Read(json, "gunBoosterCount", record.gunBoosterCount);
}
