#pragma once

#include <cstdint>
#include <string>

// Moves the device's leaderboard entry to a social-network id.
struct TransferIdLeaderboardRequest {
    int32_t type = 6;
    std::string oldId;
    std::string newId;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("oldId", oldId);
        v("newId", newId);
    }
};
