#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <string>

// The analytics service's hooks. No data leaves the device: the hooks that would feed a service accept
// their arguments and do nothing with them. Its first copy lives on across scene changes; later copies
// remove themselves.
class AnalyticsManager : public engine::Component {
public:
    static constexpr const char* kFirstOpenKey = "firstopentime";
    static constexpr size_t kRecentEventsKept = 10;

    static AnalyticsManager* Instance() { return instance.get(); }

    // Local seconds since 1970 of the first start of the game (kept as text: the store's numbers are 32-bit).
    static inline int64_t firstOpenTime = 0;
    // Reads the first-start time, stamping now on the very first start.
    static void LoadFirstOpenTime();

    void Awake() override;

    // Event names, newest first; nothing produces them yet.
    static inline std::deque<std::string> recentEvents;
    static void AddLastEvent(const std::string& eventName);
    // "null" past the end of the list.
    static std::string GetRecentEventName(size_t index);

    static void LogEvent(const std::string& /*eventName*/) {}
    static void SessionStart() {}
    static void SessionEnd(const nlohmann::ordered_json& /*data*/) {}
    static void LevelStart(int /*level*/) {}
    void OnApplicationQuit() override {}

private:
    static inline engine::Ref<AnalyticsManager> instance;
};
