#pragma once

#include <string>

namespace engine {

// Facts about the application itself.
class AppInfo {
public:
    // The version shown to players ("1.0.0").
    static const std::string& Version();
    // The application's own identifier in the app stores ("com.starlane.game").
    static const std::string& BundleIdentifier();
};

} // namespace engine
