/*
 * Keeps the time of the first start in the settings store and a short list of recent event names
 * in memory; Awake loads the time only in the copy that claims the instance.
 */
#include "online/analytics/AnalyticsManager.h"

#include "core/PersistentInstance.h"
#include "core/Static.h"

#include "engine/formats/ParseNumber.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"

using namespace engine;

void AnalyticsManager::Awake() {
    if (!ClaimPersistentInstance(instance, this))
        return;
    LoadFirstOpenTime();
}

void AnalyticsManager::LoadFirstOpenTime() {
    std::string stored = SettingsStore::GetString(kFirstOpenKey);
    int64_t value = 0;
    auto parsed = ParseNumber<int64_t>(stored);
    if (parsed)
        value = *parsed;
    // Text that does not parse also leaves 0, so it is stamped afresh. Once a valid time is
    // stored, later starts read it back unchanged.
    if (value == 0) {
        value = Static::CurrentTimeInSecond();
        SettingsStore::SetString(kFirstOpenKey, std::to_string(value));
    }
    firstOpenTime = value;
}

void AnalyticsManager::AddLastEvent(const std::string& eventName) {
    recentEvents.push_front(eventName);
    if (recentEvents.size() > kRecentEventsKept)
        recentEvents.pop_back();
}

std::string AnalyticsManager::GetRecentEventName(size_t index) {
    return index < recentEvents.size() ? recentEvents[index] : "null";
}
