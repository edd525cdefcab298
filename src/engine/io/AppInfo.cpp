#include "engine/io/AppInfo.h"

namespace engine {

const std::string& AppInfo::Version() {
    static const std::string version = "1.0.0";
    return version;
}

} // namespace engine
