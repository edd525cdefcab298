/*
 * Builds the store address from the setting and the app's bundle identifier, and opens it in the
 * browser.
 */
#include "online/platform/StorePage.h"

#include "engine/io/AppInfo.h"
#include "engine/io/Browser.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/Http.h"

std::optional<std::string> StorePage::Address() {
    std::string store = engine::SettingsStore::GetString(kStoreKey);
    // Tested first because back() below needs a string that is not empty.
    if (store.empty())
        return std::nullopt;
    if (!engine::Http::IsAllowedAddress(store)) {
        engine::Log::Warning("The app store address is refused: it must be https");
        return std::nullopt;
    }
    // The setting may end with a slash or not; the joined address gets one either way.
    if (store.back() != '/')
        store += '/';
    return store + kDetailsPath + engine::AppInfo::BundleIdentifier();
}

bool StorePage::Open() {
    std::optional<std::string> address = Address();
    return address && engine::Browser::OpenURL(*address);
}
