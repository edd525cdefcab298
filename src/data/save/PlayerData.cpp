/*
 * Converts the wallet and inventory record to JSON and back. Plain numbers and the flag are
 * handled here, while the booster and the two lists go through the mappings of their own types.
 */
#include "data/save/PlayerData.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const PlayerData& record) {
    json = SaveJson::Json::object();
    json["gold"] = record.gold;
    json["crystal"] = record.crystal;
    json["totalStar"] = record.totalStar;
    json["firstReviveFree"] = record.firstReviveFree;
    json["booster"] = record.booster;
    json["numberFreeRevive"] = record.numberFreeRevive;
    json["numberFreeSupplyBox"] = record.numberFreeSupplyBox;
    json["buffInfos"] = record.buffInfos;
    json["itemInfos"] = record.itemInfos;
}

void from_json(const SaveJson::Json& json, PlayerData& record) {
    SaveJson::RequireObject(json, "PlayerData");
    // Without a "gold" key, or with null, a fresh record keeps 500; a stored 0 is read as 0.
    SaveJson::Read(json, "gold", record.gold);
    SaveJson::Read(json, "crystal", record.crystal);
    SaveJson::Read(json, "totalStar", record.totalStar);
    // Needs a JSON true or false: a stored 1 throws.
    SaveJson::Read(json, "firstReviveFree", record.firstReviveFree);
    SaveJson::Read(json, "booster", record.booster);
    SaveJson::Read(json, "numberFreeRevive", record.numberFreeRevive);
    SaveJson::Read(json, "numberFreeSupplyBox", record.numberFreeSupplyBox);
    SaveJson::Read(json, "buffInfos", record.buffInfos);
    SaveJson::Read(json, "itemInfos", record.itemInfos);
}
