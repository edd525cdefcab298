#pragma once

#include "online/records/Giftcode.h"

#include <cstdint>
#include <optional>

// An admin request that stores a new gift code.
struct SaveGiftcodeRequest {
    int32_t type = 7;
    std::optional<Giftcode> data;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("data", data);
    }
};
