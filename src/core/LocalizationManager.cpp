/*
 * Loads one language table into memory and answers text lookups from it. Start, ChangeLaguage and
 * ReloadLanguageData share one path: LoadLanguageSetting settles which language applies, then
 * LoadLocalizedText refills both maps, tells the listeners and sets isReady. Lookups read only
 * those maps, so they find nothing until a load has succeeded. Format is independent of the tables
 * and fills numbered placeholders in any pattern.
 */
#include "core/LocalizationManager.h"

#include "core/LanguageSetting.h"

#include "engine/io/ContentError.h"
#include "engine/io/Device.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"

#include <algorithm>
#include <cctype>

namespace Localization {

namespace {

constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kTableFolder = "Data/Localization/";

// Row fields are text; a missing field reads as empty.
std::string Field(const nlohmann::json& row, const char* name, const std::string& table) {
    auto it = row.find(name);
    if (it == row.end() || it->is_null())
        return {};
    // An unquoted number, such as a FontSize of 24, is rejected here rather than converted.
    if (!it->is_string())
        throw engine::ContentError(fmt::format("{}: field \"{}\" of a row is not text", table, name));
    return it->get<std::string>();
}

} // namespace

int OnLanguageChangeDelegate::Add(std::function<void()> listener) {
    // Tokens are not reused after a removal, so removing an old one twice cannot hit another
    // listener.
    int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void OnLanguageChangeDelegate::Remove(int token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void OnLanguageChangeDelegate::Invoke() const {
    // Iterating over a copy lets a listener add or remove entries while it runs. One removed
    // during the round is still called in that round.
    auto snapshot = listeners_;
    for (const auto& [token, listener] : snapshot)
        listener();
}

void LocalizationManager::Awake() {
    Claim();
}

void LocalizationManager::Start() {
    gameObject()->setName("LocalizationManager");
    LoadLocalizedText(LoadLanguageSetting());
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    std::string text;
    GetLocalizedValue(key, text);
    return text;
}

// A missing key and an empty value both give empty text; LocalizedTextHasKey tells them apart. The
// key must not view into text, which is cleared before the lookup.
void LocalizationManager::GetLocalizedValue(std::string_view key, std::string& text) const {
    text.clear();
    auto it = localizedText.find(key);
    if (it == localizedText.end())
        return;
    const std::string& value = it->second;
    text.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The four characters A, backslash, n, B become three, with a line break in the middle. A
        // backslash before anything else, or at the end, is kept.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += value[i];
        }
    }
}

bool LocalizationManager::LocalizedTextHasKey(std::string_view key) const {
    return localizedText.contains(key);
}

// The pointer leads into localizedItem, which the next load replaces, so it must not be held
// across a language change.
const LocalizationItem* LocalizationManager::FindItem(std::string_view key) const {
    auto it = localizedItem.find(key);
    return it == localizedItem.end() ? nullptr : &it->second;
}

int LocalizationManager::GetLanguage() {
    // -1 means no language has been stored yet.
    return engine::SettingsStore::GetInt(kLanguageKey, -1);
}

void LocalizationManager::SetLanguage(int index) {
    engine::SettingsStore::SetInt(kLanguageKey, index);
}

void LocalizationManager::ChangeLaguage(int lang) {
    // Stored first, because LoadLanguageSetting reads the choice back from the store. Passing -1
    // therefore picks the device's language again.
    SetLanguage(lang);
    LoadLocalizedText(LoadLanguageSetting());
}

void LocalizationManager::ReloadLanguageData() {
    LoadLocalizedText(LoadLanguageSetting());
}

// Writes its pick to the store, so later changes of the device language have no effect.
void LocalizationManager::CheckDeviceSetting() {
    if (GetLanguage() != -1)
        return;
    const std::string device = engine::Device::SystemLanguage();
    // Device languages not tested below, such as German or French, start in English although a
    // player can choose them.
    LanguageSetting chosen = LanguageSetting::English;
    if (device == "Japanese")
        chosen = LanguageSetting::Japanese;
    else if (device == "Korean")
        chosen = LanguageSetting::Korean;
    else if (device == "Russian")
        chosen = LanguageSetting::Russian;
    else if (device == "Portuguese")
        chosen = LanguageSetting::Portuguese;
    else if (device == "Vietnamese")
        chosen = LanguageSetting::Vietnamese;
    else if (device == "Spanish")
        chosen = LanguageSetting::Spanish;
    SetLanguage(static_cast<int>(chosen));
}

std::string LocalizationManager::LoadLanguageSetting() {
    // Must run before GetLanguage; otherwise a first start would read -1 and fall back to English
    // whatever the device says.
    CheckDeviceSetting();
    // A stored number that names no language (a hand-edited store) reads as English.
    return std::string(LanguageName(GetLanguage()).value_or(kLanguageNames[0]));
}

void LocalizationManager::LoadLocalizedText(std::string_view name) {
    // The old texts go before the new table is read, so a load that throws leaves lookups empty or
    // partly filled.
    localizedText = {};
    localizedItem = {};
    if (name.empty()) {
        engine::Log::Error("Can not find file!{}",
                           (engine::Resources::Root() / "StreamingAssets" / ".json").string());
        isReady = true;
        return;
    }
    std::string table = std::string(kTableFolder) + std::string(name);
    std::optional<nlohmann::json> document = engine::Resources::LoadJson(table);
    // English itself is not retried, as that would read the same table again. The fallback also
    // changes table, so later errors name the one actually read.
    if (!document && name != kLanguageNames[0]) {
        engine::Log::Warning("No language table {}; showing English instead", table);
        table = std::string(kTableFolder) + std::string(kLanguageNames[0]);
        document = engine::Resources::LoadJson(table);
    }
    if (!document)
        throw engine::ContentError(fmt::format("{}: the language table is missing", table));
    // A document that is not an object yields end(), so it fails the same check as a missing
    // "items".
    const auto items = document->is_object() ? document->find("items") : document->end();
    if (items == document->end() || !items->is_array())
        throw engine::ContentError(fmt::format("{}: expected an object with an array \"items\"", table));

    for (const nlohmann::json& row : *items) {
        if (!row.is_object())
            throw engine::ContentError(fmt::format("{}: a row of \"items\" is not an object", table));
        LocalizationItem item{Field(row, "key", table),      Field(row, "value", table),
                              Field(row, "Font", table),     Field(row, "FontStyle", table),
                              Field(row, "FontSize", table), Field(row, "LineSpacing", table)};
        // The first row of a key wins; a repeat further down is ignored.
        if (localizedText.contains(item.key))
            continue;
        // Copied while item still owns its strings; the next line moves them away.
        localizedText.emplace(item.key, item.value);
        localizedItem.emplace(item.key, std::move(item));
    }
    // Listeners run once both maps are full, so they can fetch the new texts at once; isReady is
    // set after they return.
    if (OnLanguageSettingChangeEvent.HasSubscribers())
        OnLanguageSettingChangeEvent.Invoke();
    isReady = true;
}

std::string LocalizationManager::Format(std::string_view pattern,
                                        std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A doubled brace stands for one literal brace, so "{{0}}" gives "{0}" and is not filled
        // in.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t end = i + 1;
            while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])))
                ++end;
            // Allows one to three digits, since end - i also counts the opening brace; this keeps
            // stoul within range.
            if (end > i + 1 && end - i <= 4 && end < pattern.size() && pattern[end] == '}') {
                size_t index = std::stoul(std::string(pattern.substr(i + 1, end - i - 1)));
                // An index without an argument stays as written: "{2}" with two arguments remains
                // "{2}".
                if (index < arguments.size()) {
                    out += *(arguments.begin() + index);
                    // Lands on the closing brace, which the loop's increment then skips. Inserted
                    // text is not scanned again, so braces inside an argument survive.
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace Localization
