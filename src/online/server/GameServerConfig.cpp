/*
 * Turns settings into addresses and a limit. The two endpoints and the country lookup share
 * Checked, which tests the base address before it joins the path. Settings are read again on each
 * call, so nothing is cached here.
 */
#include "online/server/GameServerConfig.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/Http.h"

#include <algorithm>

using engine::SettingsStore;

std::optional<std::string> GameServerConfig::Checked(const char* key, std::string_view fallback,
                                                     std::string_view path) {
    std::string base = SettingsStore::GetString(key, fallback);
    if (!engine::Http::IsAllowedAddress(base)) {
        engine::Log::Warning("Address of {} refused (https only, or http on loopback): {}", key, base);
        return std::nullopt;
    }
    // Drops all trailing slashes, as the path brings its own: a base ending in 8080// joins as
    // 8080/api2/jux/pack.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(path);
}

std::optional<std::string> GameServerConfig::ServerEndpoint() {
    return Checked(kServerKey, kDefaultServer, kPath);
}

std::optional<std::string> GameServerConfig::FallbackEndpoint() {
    return Checked(kFallbackKey, kDefaultFallback, kPath);
}

std::optional<std::string> GameServerConfig::CountryLookupUrl() {
    // Empty is the off state, so it leaves before Checked and its refusal warning.
    if (SettingsStore::GetString(kCountryLookupKey, kDefaultCountryLookup).empty())
        return std::nullopt;
    return Checked(kCountryLookupKey, kDefaultCountryLookup, "");
}

std::string GameServerConfig::AvatarUrl(std::string_view socialId) {
    return SettingsStore::GetString(kGraphKey, kDefaultGraph) + std::string(socialId) + "/picture?type=large";
}

int GameServerConfig::GiftCountCap() {
    // A setting of 0 or -5 gives 1.
    return std::max(1, SettingsStore::GetInt(kGiftCountCapKey, kDefaultGiftCountCap));
}
