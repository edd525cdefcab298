#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The phone's app-platform SDK: the check-and-fix of its own dependencies, and the facts of the operating
// system it runs on. The desktop has the stand-in DesktopAppPlatform.
class AppPlatform {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

    virtual ~AppPlatform() = default;
    // Answers later, on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    // The operating system's API level; 0 where there is none.
    virtual int ApiLevel() const = 0;

    static AppPlatform& Current();
    static void Install(std::unique_ptr<AppPlatform> platform);
    static void Restore();
    static std::string ToString(DependencyStatus status);
};

} // namespace engine
