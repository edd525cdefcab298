#include "engine/services/LocalNotifications.h"

#include "engine/services/DesktopLocalNotifications.h"

namespace engine {

namespace {
std::unique_ptr<LocalNotifications>& InstalledLocalNotifications() {
    static std::unique_ptr<LocalNotifications> service = std::make_unique<DesktopLocalNotifications>();
    return service;
}
} // namespace

LocalNotifications& LocalNotifications::Current() {
    return *InstalledLocalNotifications();
}

void LocalNotifications::Install(std::unique_ptr<LocalNotifications> service) {
    // The old service is destroyed by this assignment, so fetch Current() again afterwards instead
    // of keeping its reference.
    InstalledLocalNotifications() =
        service ? std::move(service) : std::make_unique<DesktopLocalNotifications>();
}

void LocalNotifications::Restore() {
    Install(nullptr);
}

} // namespace engine
