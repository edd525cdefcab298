#pragma once

#include <cstdint>
#include <string>

// Asks for a top list: the global one for country "", else that country's.
struct ReadLeaderboardRequest {
    int32_t type = 5;
    std::string id;
    int32_t size = 0;
    std::string country;

    template <typename V> void Members(V& v) {
        v("type", type);
        v("id", id);
        v("size", size);
        v("country", country);
    }
};
