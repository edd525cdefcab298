/*
 * Turns one product's purchase totals into a JSON object and back; a key missing from the object
 * leaves the record's own value in place.
 */
#include "data/save/InappData.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const InappData& record) {
    json = SaveJson::Json::object();
    json["productId"] = record.productId;
    json["productValue"] = record.productValue;
    json["productCost"] = record.productCost;
    json["purchaseTimes"] = record.purchaseTimes;
    json["expireTime"] = record.expireTime;
}

void from_json(const SaveJson::Json& json, InappData& record) {
    SaveJson::RequireObject(json, "InappData");
    SaveJson::Read(json, "productId", record.productId);
    SaveJson::Read(json, "productValue", record.productValue);
    SaveJson::Read(json, "productCost", record.productCost);
    SaveJson::Read(json, "purchaseTimes", record.purchaseTimes);
    // Read without a lower bound because -1 is a meaningful value here; ReadWithin starting at 0
    // would reject it.
    SaveJson::Read(json, "expireTime", record.expireTime);
}
