#pragma once

#include "online/records/UserProfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A top list or friends' profiles, in the server's order, with the asker's place as text.
struct ReadLeaderboardResponse {
    int32_t status = -1; // a reply without a status is a failure, never a success
    std::optional<std::vector<UserProfile>> records;
    std::optional<std::string> rank;

    template <typename V> void Members(V& v) {
        v("status", status);
        v("records", records);
        v("rank", rank);
    }
};
