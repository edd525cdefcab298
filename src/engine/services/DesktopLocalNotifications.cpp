/*
 * Writes a log line in place of each notification action and keeps no state.
 */
#include "engine/services/DesktopLocalNotifications.h"

#include "engine/io/Log.h"

namespace engine {

void DesktopLocalNotifications::Initialize() {
    Log::Info("Notifications: the desktop build shows none");
}

void DesktopLocalNotifications::Register(double delaySeconds, const std::string& message,
                                         const std::string& title) {
    // The log puts the title first, though the message comes first in the parameters.
    Log::Info("Notifications: not shown on the desktop: \"{}\" ({}) in {} s", title, message, delaySeconds);
}

void DesktopLocalNotifications::OpenAppSettings() {
    Log::Info("Notifications: the desktop build has no settings page to open");
}

// Register stores nothing, so nothing is left to cancel.
void DesktopLocalNotifications::CancelAll() {}

} // namespace engine
