/*
 * Converts one device's id history to JSON text and back. FromJson keeps whatever it read before
 * the first missing piece, so an entry can hold a device id with two empty lists.
 */
#include "online/cloudsave/SyncedFBID.h"

#include "online/server/NetworkJson.h"

#include <algorithm>

std::string SyncedFBID::ToJson() const {
    nlohmann::ordered_json node;
    node["deviceID"] = deviceID;
    node["syncedFBIDs"] = syncedFBIDs;
    node["syncedFBIDTimes"] = syncedFBIDTimes;
    return node.dump();
}

SyncedFBID SyncedFBID::FromJson(const std::string& text) {
    SyncedFBID entry;
    std::optional<nlohmann::json> parsed = NetworkJson::ParseObject(text);
    if (!parsed)
        return entry;
    const nlohmann::json& node = *parsed;
    if (auto id = node.find("deviceID"); id != node.end() && id->is_string())
        entry.deviceID = id->get<std::string>();
    auto ids = node.find("syncedFBIDs");
    auto times = node.find("syncedFBIDTimes");
    if (ids == node.end() || times == node.end() || !ids->is_array() || !times->is_array())
        return entry;
    // With three ids and two times, n is 2 and the third id is dropped.
    size_t n = std::min(ids->size(), times->size());
    for (size_t i = 0; i < n; ++i) {
        const auto& id = (*ids)[i];
        const auto& time = (*times)[i];
        // One bad value drops the whole pair, which keeps each id at the same index as its time.
        if (!id.is_string() || !time.is_number_integer())
            continue;
        entry.syncedFBIDs.push_back(id.get<std::string>());
        entry.syncedFBIDTimes.push_back(time.get<int>());
    }
    return entry;
}
