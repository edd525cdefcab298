#pragma once

#include <cstdint>
#include <string>

// An admin request that hides a cheater from the lists; its sender sets `type` (11).
struct BlockUser {
    int32_t type = 0;
    std::string userId;
    bool hack = false;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("userId", userId);
        v("hack", hack);
    }
};
