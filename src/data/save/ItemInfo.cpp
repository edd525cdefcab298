#include "data/save/ItemInfo.h"

#include <limits>

void to_json(SaveJson::Json& json, const ItemInfo& record) {
    json = SaveJson::Json::object();
    json["itemName"] = record.itemName;
    json["quantity"] = record.quantity;
}

void from_json(const SaveJson::Json& json, ItemInfo& record) {
    SaveJson::RequireObject(json, "ItemInfo");
    SaveJson::Read(json, "itemName", record.itemName);
    SaveJson::ReadWithin(json, "quantity", record.quantity, 0, std::numeric_limits<int>::max());
}
