#pragma once

#include "engine/services/LocalNotifications.h"

namespace engine {

// The desktop has no notification centre: the service initialises, is never permitted, logs what it is
// asked to schedule and delivers nothing.
class DesktopLocalNotifications : public LocalNotifications {
public:
    void Initialize() override;
    bool IsPermitted() const override { return false; }
    void Register(double delaySeconds, const std::string& message, const std::string& title) override;
    void OpenAppSettings() override;
    void CancelAll() override;
};

} // namespace engine
