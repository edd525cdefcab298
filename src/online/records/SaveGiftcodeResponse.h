#pragma once

#include <cstdint>

// The reply to a stored gift code.
struct SaveGiftcodeResponse {
    int32_t status = -1; // a reply without a status is a failure, never a success

    template <typename V> void Members(V& v) { v("status", status); }
};
