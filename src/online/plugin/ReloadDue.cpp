/*
 * Compares a stored time with the current one and records the new time in the same call.
 */
#include "online/plugin/ReloadDue.h"

#include "core/Static.h"

#include "engine/formats/ParseNumber.h"
#include "engine/io/SettingsStore.h"

#include <cstdint>
#include <limits>
#include <string>

namespace QOVPlugins {

bool ReloadDue::IsNeedReload(const char* key, int reloadDurationInHours) {
    int64_t now = Static::CurrentTimeInSecond();
    std::optional<int64_t> last = engine::ParseNumber<int64_t>(engine::SettingsStore::GetString(key));
    // The comparison is strict: with 2 hours and a stored 1000, 8200 is not due but 8201 is.
    // Widening first keeps the product from overflowing int.
    bool due = !last || now > *last + static_cast<int64_t>(reloadDurationInHours) * 3600;
    if (due)
        engine::SettingsStore::SetString(key, std::to_string(now));
    return due;
}

} // namespace QOVPlugins
