/*
 * Pairs request number 4 with an optional profile, under the keys type and data.
 */
#pragma once

#include "online/records/UserProfile.h"

#include <cstdint>
#include <optional>

// Sends the player's own profile.
struct PushLeaderboardRequest {
    int32_t type = 4;
    std::optional<UserProfile> data;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("data", data);
    }
};
