/*
 * Finds the player's country and serves flag sprites and country names by code. LoadData fills the
 * cache and then starts a routine that asks a lookup address for the country, stores the answer in
 * the settings and matches it against the cache. The cache must be filled first, because that
 * match is what sets isReady and ends the routine.
 */
#include "online/FlagManager.h"

#include "core/TSingleton.h"
#include "online/Flags.h"
#include "online/GameServerConfig.h"
#include "online/NetworkJson.h"

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

using namespace engine;

FlagManager* FlagManager::Instance() {
    return TSingleton<FlagManager>::Instance();
}

// Runs once: started blocks a second routine while the first is still waiting, before isReady is
// set. A given address wins over the configured one, and with neither url keeps the value it had.
void FlagManager::LoadData(const std::string& newUrl) {
    if (isReady || started)
        return;
    started = true;
    if (!newUrl.empty())
        url = newUrl;
    else if (auto configured = GameServerConfig::CountryLookupUrl())
        url = *configured;
    LoadResourceData();
    StartRoutine(GetCountryCode());
}

void FlagManager::LoadResourceData() {
    cachedData.clear();
    // The sprite list sits on a component, so the template is instantiated just long enough to
    // copy it.
    if (const Template* source = Templates::Load(kFlagsTemplate)) {
        GameObject* made = Instantiate(*source, static_cast<Transform*>(nullptr));
        if (auto* flags = made->GetComponent<Flags>())
            sprites = flags->sprites;
        DestroyImmediate(made);
    }
    std::vector<CodeInfo> rows;
    // Exceptions are off, so malformed text gives a value that is not an array and ends in the
    // error log with an empty cache.
    nlohmann::json table =
        nlohmann::json::parse(Resources::LoadText(kTableAsset).value_or(""), nullptr, false);
    if (table.is_array()) {
        for (const auto& row : table)
            if (row.is_object() && row.value("code", nlohmann::json()).is_string())
                rows.push_back({row.value("name", ""), row.value("code", "")});
    } else {
        Log::Error("Content fault in {}: not an array of {{\"name\", \"code\"}} rows", kTableAsset);
    }
    for (const std::string& sprite : sprites) {
        auto row =
            std::find_if(rows.begin(), rows.end(), [&](const CodeInfo& r) { return r.code == sprite; });
        // Only a code found in both the sprite list and the table gets an entry.
        if (row != rows.end())
            cachedData[row->code] = DataFlag{row->code, row->name, sprite};
    }
}

Routine FlagManager::GetCountryCode() {
    // The routine keeps its state in members: nothing local lives across a wait.
    while (true) {
        // The lookup is made only while no code is stored. Without a network or an allowed address
        // the pass goes straight to the match and then waits.
        if (GetSaveCountryCode().empty() && IsNetworkAvailable() && GameServerConfig::IsAllowedAddress(url)) {
            SendLookup();
            co_await WaitUntil([this] { return lookupReply.has_value(); });
            SaveCountryCode(CountryOf(*lookupReply));
        }
        if (MatchStoredCode())
            co_return;
        co_await WaitForSeconds(kRetrySeconds);
    }
}

void FlagManager::SendLookup() {
    // Cleared before sending, or the routine's wait would end at once on the reply of an earlier
    // try.
    lookupReply.reset();
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kLookupTimeoutSeconds;
    request.maxBytes = kLookupMaxBytes;
    // The reply can arrive after this object is gone, so the callbacks hold a Ref and test it
    // first.
    Ref<FlagManager> self(this);
    Http::Send(
        std::move(request),
        [self](const HttpResponse& reply) {
            if (self)
                self->lookupReply = reply;
        },
        [self] { return static_cast<bool>(self); });
}

std::string FlagManager::CountryOf(const HttpResponse& reply) {
    // A reply that is not JSON, or names no country, leaves the country unknown for good.
    std::optional<nlohmann::json> info = NetworkJson::ParseObject(reply.body);
    std::string country;
    if (reply.Succeeded() && info)
        if (auto it = info->find("country"); it != info->end() && it->is_string())
            country = it->get<std::string>();
    // Cached codes are matched exactly, and the flag names are lower case: "VN" becomes "vn". The
    // unsigned char keeps tolower defined for bytes above 127.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return country.empty() ? "unknown" : country;
}

bool FlagManager::MatchStoredCode() {
    auto found = cachedData.find(GetSaveCountryCode());
    if (found == cachedData.end())
        return false;
    myInfo = found->second;
    isReady = true;
    return true;
}

std::string FlagManager::GetCountryFlag(const std::string& countryCode) const {
    auto found = cachedData.find(countryCode);
    return found == cachedData.end() ? std::string() : found->second.flag;
}

std::string FlagManager::GetCountryNane(const std::string& countryCode) const {
    auto found = cachedData.find(countryCode);
    return found == cachedData.end() ? std::string("unknown") : found->second.countryName;
}

std::string FlagManager::GetSaveCountryCode() {
    return SettingsStore::GetString("countryCode");
}

void FlagManager::SaveCountryCode(const std::string& countryCode) {
    SettingsStore::SetString("countryCode", countryCode);
}

bool FlagManager::IsNetworkAvailable() {
    return Http::IsNetworkReachable();
}
