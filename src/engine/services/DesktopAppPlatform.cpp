/*
 * Answers the dependency check through the ServiceEvents queue, never inside the call, and reads
 * the API level afresh from the settings each time.
 */
#include "engine/services/DesktopAppPlatform.h"

#include "engine/io/SettingsStore.h"
#include "engine/services/ServiceEvents.h"

namespace engine {

void DesktopAppPlatform::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    ServiceEvents::Post([answer = std::move(answer)] {
        if (answer)
            answer(DependencyStatus::UnavailableOther);
    });
}

int DesktopAppPlatform::ApiLevel() const {
    return SettingsStore::GetInt(kApiLevelKey, 0);
}

} // namespace engine
