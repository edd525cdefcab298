/*
 * Returns fixed strings kept in function-local statics, so the references stay valid until the
 * program ends.
 */
#include "engine/io/AppInfo.h"

namespace engine {

const std::string& AppInfo::Version() {
    static const std::string version = "1.0.0";
    return version;
}

const std::string& AppInfo::BundleIdentifier() {
    static const std::string identifier = "com.starlane.game";
    return identifier;
}

} // namespace engine
