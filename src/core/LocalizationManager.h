#pragma once

#include "core/LocalizationItem.h"
#include "core/LocalizationKey.h"
#include "core/LocalizationSingleton.h"

#include "engine/io/StringHash.h"

#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Localization {

// A notification without arguments that any number of listeners follow; a listener leaves with the
// token it was given.
class OnLanguageChangeDelegate {
public:
    int Add(std::function<void()> listener);
    void Remove(int token);
    bool HasSubscribers() const { return !listeners_.empty(); }
    // Calls the listeners as they stood when the call began.
    void Invoke() const;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextToken_ = 1;
};

// The texts of the chosen language, looked up by key. The table is "Data/Localization/" + the
// language's name; on the first start the language comes from the device.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    // How the rows of the loaded table answer a lookup.
    // Searched by a view of the key: a lookup copies no key.
    using TextMap = std::unordered_map<std::string, std::string, engine::StringHash, std::equal_to<>>;
    using ItemMap = std::unordered_map<std::string, LocalizationItem, engine::StringHash, std::equal_to<>>;

    void Awake() override;
    void Start() override;

    // The key's text with every backslash-n turned into a line break; empty when the table lacks it.
    std::string GetLocalizedValue(std::string_view key) const;
    // The same into a buffer the caller keeps, so that a text shown again and again allocates nothing.
    void GetLocalizedValue(std::string_view key, std::string& text) const;
    std::string GetLocalizedValue(LocalizationKey key) const { return GetLocalizedValue(KeyName(key)); }
    // The text used as a format, with `a` in place of {0} and `b` in place of {1}.
    template <typename A, typename B>
    std::string GetLocalizedValue(std::string_view key, const A& a, const B& b) const {
        return Format(GetLocalizedValue(key), {ArgumentText(a), ArgumentText(b)});
    }
    template <typename A, typename B>
    std::string GetLocalizedValue(LocalizationKey key, const A& a, const B& b) const {
        return GetLocalizedValue(KeyName(key), a, b);
    }
    bool LocalizedTextHasKey(std::string_view key) const;
    // The whole row of a key (for its style), or null.
    const LocalizationItem* FindItem(std::string_view key) const;

    bool GetIsReady() const { return isReady; }
    const TextMap& LocalizedText() const { return localizedText; }
    const ItemMap& LocalizedItem() const { return localizedItem; }

    // "Language" from the settings store; -1 while no language has been chosen.
    static int GetLanguage();
    static void SetLanguage(int index);
    void ChangeLaguage(int lang);
    void ReloadLanguageData();

    // Replaces the tables with those of the named language. An empty name logs an error and leaves
    // the tables empty; a language without a table falls back to English, so that no screen goes
    // blank. A table that is not valid is a content error.
    void LoadLocalizedText(std::string_view name);

    // Puts the arguments in place of {0}, {1}, ... Whatever is not a placeholder of a given argument
    // (a stray brace, {2} with two arguments, {x}) stays as written; {{ and }} give one brace.
    static std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);
    // The same with values of any kind, each written as ArgumentText writes it. Every screen fills a
    // language table's pattern this way, so that a translation with a broken placeholder still reads.
    template <typename... Args> static std::string Format(std::string_view pattern, const Args&... args) {
        return Format(pattern, {std::string_view(ArgumentText(args))...});
    }
    template <typename T> static std::string ArgumentText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else
            return fmt::format("{}", value);
    }

    OnLanguageChangeDelegate OnLanguageSettingChangeEvent;

private:
    // The stored language's table name; the device decides when no language is stored yet.
    static std::string LoadLanguageSetting();
    static void CheckDeviceSetting();

    TextMap localizedText;
    ItemMap localizedItem;
    bool isReady = false;
};

} // namespace Localization
