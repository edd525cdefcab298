#pragma once

#include "engine/services/AppPlatform.h"

namespace engine {

// The desktop has no app platform: the dependency check answers unavailable, and the API level is the
// setting "platform_api_level" (0 unless set).
class DesktopAppPlatform : public AppPlatform {
public:
    static constexpr const char* kApiLevelKey = "platform_api_level";

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    int ApiLevel() const override;
};

} // namespace engine
