/*
 * Saves and loads the ship list as one array, whose order is kept both ways.
 */
#include "data/save/PlayerShip.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const PlayerShip& record) {
    json = SaveJson::Json::object();
    json["ships"] = record.ships;
}

void from_json(const SaveJson::Json& json, PlayerShip& record) {
    SaveJson::RequireObject(json, "PlayerShip");
    SaveJson::Read(json, "ships", record.ships);
}
