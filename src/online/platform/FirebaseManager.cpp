/*
 * Starts the platform's dependency check; the callback captures nothing, so it does not need this
 * component to exist when the answer comes.
 */
#include "online/platform/FirebaseManager.h"

#include "engine/io/Log.h"
#include "engine/services/AppPlatform.h"

using engine::AppPlatform;

void FirebaseManager::Start() {
    AppPlatform::Current().CheckAndFixDependencies([](AppPlatform::DependencyStatus status) {
        if (status != AppPlatform::DependencyStatus::Available)
            engine::Log::Error("Could not resolve all app platform dependencies: {}",
                               AppPlatform::ToString(status));
    });
}
