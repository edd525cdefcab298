#pragma once

#include <cstdint>

// The reply to a profile push.
struct PushLeaderboardResponse {
    int32_t status = -1; // a reply without a status is a failure, never a success

    template <typename V> void Members(V& v) { v("status", status); }
};
