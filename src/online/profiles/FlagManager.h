#pragma once

#include "online/profiles/CodeInfo.h"
#include "online/profiles/DataFlag.h"

#include "engine/loop/Routine.h"
#include "engine/net/Http.h"
#include "engine/object/Component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The player's country, found once by an IP-to-country lookup and then kept in the setting
// "countryCode", and the flag table by which every profile's flag is drawn. Persistent, made on
// first use.
class FlagManager : public engine::Component {
public:
    static constexpr const char* kSingletonName = "FlagManager";
    static constexpr const char* kFlagsTemplate = "flags";
    static constexpr const char* kTableAsset = "Data/dataFlag";
    static constexpr float kRetrySeconds = 5;
    static constexpr int kLookupTimeoutSeconds = 10;
    static constexpr size_t kLookupMaxBytes = 64 * 1024;

    static FlagManager* Instance();

    // Once per process: the flag table, then the lookup. A non-empty url replaces the setting's address.
    void LoadData(const std::string& url);
    bool GetIsReady() const { return isReady; }
    std::string GetMyContryCode() const { return myInfo.countryCode; }
    std::string GetMyContryName() const { return myInfo.countryName; }
    std::string GetMyContryFlag() const { return myInfo.flag; }
    // "" (no sprite) for a code the table lacks.
    std::string GetCountryFlag(const std::string& countryCode) const;
    std::string GetCountryNane(const std::string& countryCode) const;
    static std::string GetSaveCountryCode();
    static void SaveCountryCode(const std::string& countryCode);
    static bool IsNetworkAvailable();

    std::vector<std::string> sprites;
    std::string url;
    std::map<std::string, DataFlag> cachedData;
    DataFlag myInfo{"unknown", "unknown", ""};
    bool isReady = false;

private:
    void LoadResourceData();
    engine::Routine GetCountryCode();
    void SendLookup();
    static std::string CountryOf(const engine::HttpResponse& reply);
    bool MatchStoredCode();
    std::optional<engine::HttpResponse> lookupReply;
    bool started = false;
};
