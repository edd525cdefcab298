#pragma once

#include <string_view>

// The installed-app check of the cross-promotion. The platform is not asked: every promoted app counts
// as not installed.
class PackageUtils {
public:
    static bool CheckInstalled(std::string_view /*package*/) { return false; }
};
