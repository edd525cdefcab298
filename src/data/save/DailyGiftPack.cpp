/*
 * Writes a bought daily pack to JSON and reads it back field by field.
 */
#include "data/save/DailyGiftPack.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const DailyGiftPack& record) {
    json = SaveJson::Json::object();
    json["productId"] = record.productId;
    json["remainDays"] = record.remainDays;
    // The key is spelled this way in from_json too; changing one side alone would lose the stored
    // time.
    json["recieveCrystalTime"] = record.recieveCrystalTime;
}

void from_json(const SaveJson::Json& json, DailyGiftPack& record) {
    SaveJson::RequireObject(json, "DailyGiftPack");
    SaveJson::Read(json, "productId", record.productId);
    SaveJson::Read(json, "remainDays", record.remainDays);
    SaveJson::Read(json, "recieveCrystalTime", record.recieveCrystalTime);
}
