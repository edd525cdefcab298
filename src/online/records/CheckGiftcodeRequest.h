#pragma once

#include <cstdint>
#include <string>

// Asks whether a typed gift code may be redeemed by this player.
struct CheckGiftcodeRequest {
    int32_t type = 14;
    std::string code;
    std::string id;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("code", code);
        v("id", id);
    }
};
