#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Asks for the profiles of the player's social-network friends.
struct ReadLeaderboardFriendRequest {
    int32_t type = 12;
    std::string id;
    std::optional<std::vector<std::string>> fId;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("id", id);
        v("fId", fId);
    }
};
