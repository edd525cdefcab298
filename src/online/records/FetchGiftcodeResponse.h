#pragma once

#include "online/records/Giftcode.h"

#include "engine/formats/MsgPackRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

// A page of gift codes.
struct FetchGiftcodeResponse {
    int32_t status = -1; // a reply without a status is a failure, never a success
    std::optional<std::vector<Giftcode>> records;

    // The server answers no page with more codes than this.
    static constexpr uint32_t kMaxRecords = 100;

    template <typename V> void Members(V& v) {
        v("status", status);
        v("records", records, engine::MsgPackRecord::Most{kMaxRecords});
    }
};
