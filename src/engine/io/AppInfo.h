#pragma once

#include <string>

namespace engine {

// Facts about the application itself.
class AppInfo {
public:
    // The version shown to players ("1.0.0").
    static const std::string& Version();
};

} // namespace engine
