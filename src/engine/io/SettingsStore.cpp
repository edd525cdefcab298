#include "engine/io/SettingsStore.h"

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
};

Store& TheStore() {
    static Store store;
    if (!store.loaded) {
        store.loaded = true;
        store.dirty = false;
        store.values = nlohmann::json::object();
        if (auto text = ReadFile(SettingsStore::FilePath())) {
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object())
                store.values = std::move(parsed);
            else
                Log::Warning("settings file {} is damaged; starting from defaults",
                             SettingsStore::FilePath().string());
        }
    }
    return store;
}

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

void SettingsStore::DeleteKey(std::string_view key) {
    auto& store = TheStore();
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
        Log::Error("settings not saved: {}", error);
        return false;
    }
    store.dirty = false;
    return true;
}

bool SettingsStore::IsDirty() {
    return TheStore().dirty;
}

void SettingsStore::Reload() {
    TheStore().loaded = false;
    TheStore();
}

} // namespace engine
