#pragma once

#include <memory>
#include <string>

namespace engine {

// The phone's local-notification service. The desktop has the stand-in DesktopLocalNotifications.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void Initialize() = 0;
    virtual bool IsPermitted() const = 0;
    // Shows a notification with the title and message after `delaySeconds`.
    virtual void Register(double delaySeconds, const std::string& message, const std::string& title) = 0;
    virtual void OpenAppSettings() = 0;
    virtual void CancelAll() = 0;

    static LocalNotifications& Current();
    static void Install(std::unique_ptr<LocalNotifications> service);
    static void Restore();
};

} // namespace engine
