#include "engine/services/AppPlatform.h"

#include "engine/services/DesktopAppPlatform.h"

namespace engine {

namespace {
std::unique_ptr<AppPlatform>& InstalledAppPlatform() {
    static std::unique_ptr<AppPlatform> platform = std::make_unique<DesktopAppPlatform>();
    return platform;
}
} // namespace

AppPlatform& AppPlatform::Current() {
    return *InstalledAppPlatform();
}

void AppPlatform::Install(std::unique_ptr<AppPlatform> platform) {
    // Replacing the pointer destroys the old platform; do not keep a reference from Current()
    // across this call.
    InstalledAppPlatform() = platform ? std::move(platform) : std::make_unique<DesktopAppPlatform>();
}

void AppPlatform::Restore() {
    Install(nullptr);
}

std::string AppPlatform::ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    // Takes UnavailableOther and any value outside the enum.
    default:
        return "UnavailableOther";
    }
}

} // namespace engine
