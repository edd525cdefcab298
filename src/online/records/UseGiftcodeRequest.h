#pragma once

#include <cstdint>
#include <string>

// Confirms that a redeemed gift code was granted.
struct UseGiftcodeRequest {
    int32_t type = 10;
    std::string code;
    std::string id;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("code", code);
        v("id", id);
    }
};
