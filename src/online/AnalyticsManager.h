#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

// The analytics service. Stub: what the play state reads and calls at the start of a run; filled in by
// the online services.
class AnalyticsManager {
public:
    // Local seconds since 1970 of the first start of the game.
    static inline int64_t firstOpenTime = 0;
    static void SessionEnd(const nlohmann::ordered_json& /*summary*/) {}
    static void SessionStart() {}
    static void LevelStart(int /*level*/) {}
};
