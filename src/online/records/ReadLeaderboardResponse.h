#pragma once

#include "online/records/UserProfile.h"

#include "engine/formats/MsgPackRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A top list or friends' profiles, in the server's order, with the asker's place as text.
struct ReadLeaderboardResponse {
    int32_t status = -1; // a reply without a status is a failure, never a success
    std::optional<std::vector<UserProfile>> records;
    std::optional<std::string> rank;

    // The server answers no list with more profiles than this.
    static constexpr uint32_t kMaxRecords = 100;

    // Keeps the first profiles up to the number asked for.
    void KeepAtMost(size_t asked) {
        if (records && records->size() > asked)
            records->resize(asked);
    }

    template <typename V> void Members(V& v) {
        v("status", status);
        v("records", records, engine::MsgPackRecord::Most{kMaxRecords});
        v("rank", rank);
    }
};
