#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// One device's social-network ids in the backup, with the last time each was used. Stored as the JSON
// object {"deviceID", "syncedFBIDs", "syncedFBIDTimes"}, members in that order.
struct SyncedFBID {
    std::string deviceID;
    std::vector<std::string> syncedFBIDs;
    std::vector<int> syncedFBIDTimes;

    std::string ToJson() const;
    // Lenient: a text that is not such an object gives an empty entry, and the two lists are cut to
    // the shorter one so that they stay index by index.
    static SyncedFBID FromJson(const std::string& text);
};
