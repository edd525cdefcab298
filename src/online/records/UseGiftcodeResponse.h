#pragma once

#include "online/records/Giftcode.h"

#include <cstdint>
#include <optional>

// The reply to a gift-code check or confirmation, with the code's record.
struct UseGiftcodeResponse {
    int32_t status = -1; // a reply without a status is a failure, never a success
    std::optional<Giftcode> data;

    template <typename V> void Members(V& v) {
        v("status", status);
        v("data", data);
    }
};
