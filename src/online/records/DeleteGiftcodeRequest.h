#pragma once

#include <cstdint>
#include <string>

// An admin request that deletes a gift code.
struct DeleteGiftcodeRequest {
    int32_t type = 9;
    std::string code;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("code", code);
    }
};
