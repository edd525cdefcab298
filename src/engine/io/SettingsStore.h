#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value settings store: ints, floats and strings under string keys, kept in one JSON file
// ("settings.json" in the persistent data folder), written atomically. Values live in memory; the file
// is written by Save(), and the frame loop saves pending changes at most once a second and on
// pause and quit. A damaged file (not a JSON object, nested too deep, too large) is set aside as
// "settings.json.damaged" and the defaults replace it; a file that cannot be read is left as it is, and
// this run does not write over it.
class SettingsStore {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // How many keys the store holds.
    static size_t KeyCount();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static bool Save();
    static bool IsDirty();
    // Forgets what is in memory and reads the file of the current data folder again.
    static void Reload();
    static std::filesystem::path FilePath();
};

} // namespace engine
