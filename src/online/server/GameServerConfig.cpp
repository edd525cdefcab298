#include "online/server/GameServerConfig.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"

#include <algorithm>
#include <cctype>

using engine::SettingsStore;

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The host of "scheme://[user@]host[:port][/...]", brackets of an IPv6 literal removed.
std::string HostOf(std::string_view rest) {
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Lower(rest.substr(1, close - 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "::1")
        return true;
    // 127.a.b.c with four decimal parts.
    if (host.rfind("127.", 0) != 0)
        return false;
    int parts = 2, digits = 0;
    for (char c : host.substr(4)) {
        if (c == '.') {
            if (digits == 0)
                return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 3) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4 && digits > 0;
}
} // namespace

bool GameServerConfig::IsAllowedAddress(std::string_view url) {
    std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0)
        return !HostOf(std::string_view(lower).substr(8)).empty();
    if (lower.rfind("http://", 0) == 0)
        return IsLoopback(HostOf(std::string_view(lower).substr(7)));
    return false;
}

std::optional<std::string> GameServerConfig::Checked(const char* key, std::string_view fallback,
                                                     std::string_view path) {
    std::string base = SettingsStore::GetString(key, fallback);
    if (!IsAllowedAddress(base)) {
        engine::Log::Warning("Address of {} refused (https only, or http on loopback): {}", key, base);
        return std::nullopt;
    }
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
    if (SettingsStore::GetString(kCountryLookupKey, kDefaultCountryLookup).empty())
        return std::nullopt;
    return Checked(kCountryLookupKey, kDefaultCountryLookup, "");
}

std::string GameServerConfig::AvatarUrl(std::string_view socialId) {
    return SettingsStore::GetString(kGraphKey, kDefaultGraph) + std::string(socialId) + "/picture?type=large";
}

int GameServerConfig::GiftCountCap() {
    return std::max(1, SettingsStore::GetInt(kGiftCountCapKey, kDefaultGiftCountCap));
}
