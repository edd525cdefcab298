#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Localization {

// The languages a player can choose. The number is what "Language" in the settings store holds, and
// the member's name is the name of the language's table under "Data/Localization/".
enum class LanguageSetting : int {
    English = 0,
    Vietnamese = 1,
    Russian = 2,
    Korean = 3,
    Japanese = 4,
    Spanish = 5,
    Portuguese = 6,
    Indonesian = 7,
    Chinese = 8,
    Italian = 9,
    German = 10,
    French = 11,
};

inline constexpr std::array<std::string_view, 12> kLanguageNames = {
    "English",    "Vietnamese", "Russian", "Korean",  "Japanese", "Spanish",
    "Portuguese", "Indonesian", "Chinese", "Italian", "German",   "French"};

// The member's name, or nothing for a number that names no language.
inline std::optional<std::string_view> LanguageName(int language) {
    if (language < 0 || language >= static_cast<int>(kLanguageNames.size()))
        return std::nullopt;
    return kLanguageNames[static_cast<size_t>(language)];
}

} // namespace Localization
