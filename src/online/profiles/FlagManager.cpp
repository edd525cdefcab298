/*
 * Builds a table of countries that have both a flag sprite and a name, then finds the player's own
 * country in it. LoadData starts everything: it fills the table first, then runs a routine that
 * looks the country up online if no code is stored. The lookup reply passes through lookupReply to
 * the routine, which saves the code in the settings and matches it against the table. Only a match
 * fills myInfo and sets isReady.
 */
#include "online/profiles/FlagManager.h"

#include "core/TSingleton.h"
#include "online/profiles/Flags.h"
#include "online/server/GameServerConfig.h"
#include "online/server/NetworkJson.h"

#include "engine/io/ContentError.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

using namespace engine;

namespace {
// The shipped table of country names: a missing file only means no flags, but a row of the wrong
// form is a content error naming the row and its key.
std::vector<CodeInfo> ReadFlagTable() {
    std::vector<CodeInfo> rows;
    std::optional<nlohmann::json> table = Resources::LoadJson(FlagManager::kTableAsset);
    if (!table) {
        Log::Error("Content fault in {}: file missing", FlagManager::kTableAsset);
        return rows;
    }
    std::string file = Resources::PathOf(FlagManager::kTableAsset, ".json").string();
    if (!table->is_array())
        throw ContentError(file + ": not an array of {\"name\", \"code\"} rows");
    for (size_t i = 0; i < table->size(); ++i) {
        const nlohmann::json& row = (*table)[i];
        // Reads one required text of this row. The error gives the row's index counted from zero,
        // so the third row is reported as row 2.
        auto text = [&](const char* key) {
            auto it = row.is_object() ? row.find(key) : row.end();
            if (!row.is_object() || it == row.end() || !it->is_string())
                throw ContentError(fmt::format("{}: row {}: \"{}\" is not a text", file, i, key));
            return it->get<std::string>();
        };
        rows.push_back({text("name"), text("code")});
    }
    return rows;
}

} // namespace

FlagManager* FlagManager::Instance() {
    return TSingleton<FlagManager>::Instance();
}

void FlagManager::LoadData(const std::string& newUrl) {
    if (isReady || started)
        return;
    // Set before any work, so a second call cannot start a second routine while the first is still
    // looking.
    started = true;
    // A given address wins over the configured one; with neither, url keeps the value it had.
    if (!newUrl.empty())
        url = newUrl;
    else if (auto configured = GameServerConfig::CountryLookupUrl())
        url = *configured;
    // The table must be filled before the routine starts, because MatchStoredCode searches it.
    LoadResourceData();
    StartRoutine(GetCountryCode());
}

void FlagManager::LoadResourceData() {
    cachedData.clear();
    if (const Template* source = Templates::Load(kFlagsTemplate)) {
        // The sprite names live on a component, so the template is instantiated without a parent
        // just to read them. They are copied out before the object is destroyed.
        GameObject* made = Instantiate(*source, static_cast<Transform*>(nullptr));
        if (auto* flags = made->GetComponent<Flags>())
            sprites = flags->sprites;
        DestroyImmediate(made);
    }
    std::vector<CodeInfo> rows = ReadFlagTable();
    // The sprites drive the join: a sprite without a row and a row without a sprite are both left
    // out. If two rows share a code, the first one gives the name.
    for (const std::string& sprite : sprites) {
        auto row =
            std::find_if(rows.begin(), rows.end(), [&](const CodeInfo& r) { return r.code == sprite; });
        if (row != rows.end())
            cachedData[row->code] = DataFlag{row->code, row->name, sprite};
    }
}

Routine FlagManager::GetCountryCode() {
    // The routine keeps its state in members: nothing local lives across a wait.
    while (true) {
        // A stored code skips the lookup, so the address is asked only while the setting is empty,
        // the network is reachable and the address is allowed.
        if (GetSaveCountryCode().empty() && IsNetworkAvailable() && engine::Http::IsAllowedAddress(url)) {
            SendLookup();
            co_await WaitUntil([this] { return lookupReply.has_value(); });
            SaveCountryCode(CountryOf(*lookupReply));
        }
        // Runs on every pass, with or without a lookup, so a code stored by an earlier session
        // makes the flag ready on the first pass even when offline.
        if (MatchStoredCode())
            co_return;
        co_await WaitForSeconds(kRetrySeconds);
    }
}

void FlagManager::SendLookup() {
    // Cleared before sending, because the routine waits for this member to hold a value and an old
    // reply would end the wait at once.
    lookupReply.reset();
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kLookupTimeoutSeconds;
    request.maxBytes = kLookupMaxBytes;
    request.maxRedirects = Http::kMaxRedirects;
    // The callbacks hold a reference they can test instead of a bare this, as the reply may arrive
    // after the component is destroyed.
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
    // Table keys are lower case, so a reply of "FR" becomes "fr". The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return country.empty() ? "unknown" : country;
}

bool FlagManager::MatchStoredCode() {
    // An empty or unlisted code finds no entry and leaves myInfo and isReady untouched.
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
