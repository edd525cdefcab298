#pragma once

#include <cstdint>

// An admin request for a page of the gift codes.
struct FetchGiftcodeRequest {
    int32_t type = 8;
    int32_t skip = 0;
    int32_t limit = 0;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("skip", skip);
        v("limit", limit);
    }
};
