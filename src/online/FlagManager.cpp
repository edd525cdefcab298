#include "online/FlagManager.h"

#include "core/TSingleton.h"
#include "online/Flags.h"
#include "online/GameServerConfig.h"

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
    if (const Template* source = Templates::Load(kFlagsTemplate)) {
        GameObject* made = Instantiate(*source, static_cast<Transform*>(nullptr));
        if (auto* flags = made->GetComponent<Flags>())
            sprites = flags->sprites;
        DestroyImmediate(made);
    }
    std::vector<CodeInfo> rows;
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
        if (row != rows.end())
            cachedData[row->code] = DataFlag{row->code, row->name, sprite};
    }
}

Routine FlagManager::GetCountryCode() {
    while (true) {
        std::string code = GetSaveCountryCode();
        if (code.empty() && IsNetworkAvailable() && !url.empty() && GameServerConfig::IsAllowedAddress(url)) {
            auto reply = std::make_shared<std::optional<HttpResponse>>();
            HttpRequest request;
            request.url = url;
            request.timeoutSeconds = kLookupTimeoutSeconds;
            request.maxBytes = kLookupMaxBytes;
            Ref<FlagManager> self(this);
            Http::Send(
                std::move(request), [reply](const HttpResponse& r) { *reply = r; },
                [self] { return static_cast<bool>(self); });
            co_await WaitUntil([reply] { return reply->has_value(); });
            // A reply that is not JSON, or names no country, leaves the country unknown for good.
            nlohmann::json info = nlohmann::json::parse((*reply)->body, nullptr, false);
            std::string country;
            if ((*reply)->Succeeded() && info.is_object() &&
                info.value("country", nlohmann::json()).is_string())
                country = info["country"].get<std::string>();
            std::transform(country.begin(), country.end(), country.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            code = country.empty() ? "unknown" : country;
            SaveCountryCode(code);
        }
        if (auto found = cachedData.find(code); found != cachedData.end()) {
            myInfo = found->second;
            isReady = true;
            co_return;
        }
        co_await WaitForSeconds(kRetrySeconds);
    }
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
