#pragma once

#include "engine/formats/MsgPackRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Asks for the profiles of the player's social-network friends.
struct ReadLeaderboardFriendRequest {
    int32_t type = 12;
    std::string id;
    std::optional<std::vector<std::string>> fId;

    // As many ids as the game server reads elements in one body.
    static constexpr uint32_t kMaxFriends = 8192;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("id", id);
        v("fId", fId, engine::MsgPackRecord::Most{kMaxFriends});
    }
};
