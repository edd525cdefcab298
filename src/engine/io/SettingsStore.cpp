/*
 * Keeps the settings as one JSON object in memory, loaded from the file by whichever call comes
 * first. Reads look up a key and fall back to the caller's default when it is absent or holds
 * another type. Changes touch memory alone and raise the dirty flag; the file is written when Save
 * is called, which lowers the flag on success.
 */
#include "engine/io/SettingsStore.h"

#include "engine/formats/ParseJson.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
struct Store {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    bool dirty = false;
    std::string lastError; // of the last failed save, reported once until a save works again
};

// The file's values; a damaged file (too large, not a JSON object) is set aside and gives the defaults.
nlohmann::json ReadValues() {
    auto path = SettingsStore::FilePath();
    FinishInterruptedWrites(path.parent_path());
    FileContents file = ReadFileAtMost(path, kMaxPlayerFileBytes);
    // Kept for the too-large case, which has no branch of its own and falls through to the warning
    // with the reader's error.
    std::string damage = file.error;
    if (file.state == FileContents::State::Missing)
        return nlohmann::json::object();
    if (file.state == FileContents::State::Unreadable) {
        Log::Error("{}; starting from defaults, and the file is left as it is", file.error);
        return nlohmann::json::object();
    }
    if (file.state == FileContents::State::Read) {
        try {
            auto parsed = ParseJson<nlohmann::json>(file.bytes);
            if (parsed.is_object())
                return parsed;
            damage = "not a JSON object";
        } catch (const nlohmann::json::exception& e) {
            damage = e.what();
        }
    }
    Log::Warning("settings file {} is damaged ({}); it is kept as {}.damaged and defaults replace it",
                 path.string(), damage, path.filename().string());
    std::string error;
    if (!SetDamagedFileAside(path, &error))
        Log::Error("{}", error);
    return nlohmann::json::object();
}

Store& TheStore() {
    static Store store;
    if (!store.loaded) {
        // Set before reading, so that a log sink that asks for a setting during ReadValues gets
        // the values in memory instead of starting a second read.
        store.loaded = true;
        store.dirty = false;
        store.lastError.clear();
        store.values = ReadValues();
    }
    return store;
}

// The pointer leads into the store itself, so it must be used before the key is deleted or the
// values are replaced.
const nlohmann::json* Find(std::string_view key) {
    auto& values = TheStore().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

void Put(std::string_view key, nlohmann::json value) {
    auto& store = TheStore();
    store.values[std::string(key)] = std::move(value);
    store.dirty = true;
}
} // namespace

std::filesystem::path SettingsStore::FilePath() {
    return Device::PersistentDataPath() / "settings.json";
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    auto* v = Find(key);
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    auto* v = Find(key);
    // SetFloat(1) is dumped as 1.0 and reads back as a float, while a bare 1 in the file counts as
    // an integer and gives the default.
    return v && v->is_number_float() ? v->get<float>() : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Put(key, static_cast<double>(value));
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}
bool SettingsStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

size_t SettingsStore::KeyCount() {
    return TheStore().values.size();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto& store = TheStore();
    // Deleting an absent key leaves the flag alone, so it causes no write.
    if (store.values.erase(std::string(key)) > 0)
        store.dirty = true;
}

void SettingsStore::DeleteAll() {
    auto& store = TheStore();
    store.values = nlohmann::json::object();
    store.dirty = true;
}

bool SettingsStore::Save() {
    auto& store = TheStore();
    std::string error;
    if (!WriteFileAtomic(FilePath(), store.values.dump() + "\n", &error)) {
        // The frame loop retries every second; the same cause is worth one line.
        if (error != store.lastError)
            Log::Error("settings not saved: {}", error);
        // The dirty flag stays up after a failure, which is what makes the frame loop try again.
        store.lastError = error;
        return false;
    }
    store.dirty = false;
    store.lastError.clear();
    return true;
}

bool SettingsStore::IsDirty() {
    return TheStore().dirty;
}

void SettingsStore::Reload() {
    // The call after this one does the reading, since TheStore loads whenever the flag is down;
    // changes not yet saved are lost.
    TheStore().loaded = false;
    TheStore();
}

} // namespace engine
