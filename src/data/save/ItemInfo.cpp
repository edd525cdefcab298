#include "data/save/ItemInfo.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const ItemInfo& record) {
    json = SaveJson::Json::object();
    json["itemName"] = record.itemName;
    json["quantity"] = record.quantity;
}

void from_json(const SaveJson::Json& json, ItemInfo& record) {
    SaveJson::RequireObject(json, "ItemInfo");
    SaveJson::Read(json, "itemName", record.itemName);
    // Spending may take a quantity below 0, and the game saves it so: such a document is its own.
    SaveJson::Read(json, "quantity", record.quantity);
}
