#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the online services reach out to, and the limits they keep. Every address is a setting (the
// defaults are the local game server on loopback, so a fresh build talks to `starlane-server`), and
// every address must be https, or http on the loopback interface (engine::Http::IsAllowedAddress):
// anything else is refused with a log line, and the feature behind it stays off.
class GameServerConfig {
public:
    static constexpr const char* kServerKey = "game_server_url";
    static constexpr const char* kFallbackKey = "game_server_fallback_url";
    static constexpr const char* kCountryLookupKey = "country_lookup_url";
    static constexpr const char* kGraphKey = "social_graph_url";
    static constexpr const char* kGiftCountCapKey = "giftcode_max_count";
    static constexpr std::string_view kDefaultServer = "http://127.0.0.1:8080";
    static constexpr std::string_view kDefaultFallback = "http://127.0.0.1:8081";
    // No third-party service is asked until one is set.
    static constexpr std::string_view kDefaultCountryLookup = "";
    static constexpr std::string_view kDefaultGraph = "https://graph.facebook.com/";
    static constexpr int kDefaultGiftCountCap = 1000000;
    static constexpr std::string_view kPath = "/api2/jux/pack";

    // The endpoint of the game server and of the fallback one; none when the setting is refused.
    static std::optional<std::string> ServerEndpoint();
    static std::optional<std::string> FallbackEndpoint();
    // None while the setting is empty (the lookup is off) or refused.
    static std::optional<std::string> CountryLookupUrl();
    // The social network's profile-picture address of an id: the graph service, the id, then
    // "/picture?type=large".
    static std::string AvatarUrl(std::string_view socialId);
    // The largest count of one item that a gift code may grant.
    static int GiftCountCap();

private:
    static std::optional<std::string> Checked(const char* key, std::string_view fallback,
                                              std::string_view path);
};
