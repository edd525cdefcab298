#pragma once

namespace QOVPlugins {

// When a cache falls due for reloading: its last due time is kept in the settings store (local seconds
// since 1970 as text; a missing time counts as the earliest). Asking records the time now when it is due.
class ReloadDue {
public:
    static bool IsNeedReload(const char* key, int reloadDurationInHours);
};

} // namespace QOVPlugins
