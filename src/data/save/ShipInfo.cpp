#include "data/save/ShipInfo.h"

#include "data/save/SaveJson.h"

#include <limits>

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
    SaveJson::ReadWithin(json, "shipId", record.shipId, 0, kShipNameCount - 1);
    SaveJson::Read(json, "shipName", record.shipName);
    SaveJson::RequireWithin(static_cast<int>(record.shipName), "shipName", 0, kShipNameCount - 1);
    SaveJson::Read(json, "power", record.power);
    SaveJson::ReadWithin(json, "evolve", record.evolve, 0, Static::maxEvolve);
    // A record read without "level" keeps the constructed 0, as documents of old builds did. The highest
    // level is the upgrade table's, which the keeper checks.
    SaveJson::ReadWithin(json, "level", record.level, 0, std::numeric_limits<int>::max());
}
