#include "data/save/ShipInfo.h"

void to_json(SaveJson::Json& json, const ShipInfo& record) {
    json = SaveJson::Json::object();
    json["shipId"] = record.shipId;
    json["shipName"] = record.shipName;
    json["power"] = record.power;
    json["evolve"] = record.evolve;
    json["level"] = record.level;
}

void from_json(const SaveJson::Json& json, ShipInfo& record) {
    SaveJson::RequireObject(json, "ShipInfo");
    SaveJson::Read(json, "shipId", record.shipId);
    SaveJson::Read(json, "shipName", record.shipName);
    SaveJson::Read(json, "power", record.power);
    SaveJson::Read(json, "evolve", record.evolve);
    SaveJson::Read(json, "level", record.level);
}
