/*
 * Keeps one JSON object in memory and moves it to and from its file through SaveLoad. The number,
 * text and flag getters first go through Present, which decides whether a value counts at all, and
 * then convert by the stored JSON type. GetNode and NodeHasKey skip that filter and see the raw
 * entry. Changes reach the disk only when Save or Clear is called.
 */
#include "data/save/UserDataMap.h"

#include "core/Static.h"
#include "data/content/SaveLoad.h"

#include "engine/formats/ParseJson.h"
#include "engine/formats/ParseNumber.h"
#include "engine/io/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

UserDataMap::UserDataMap() : root_(std::make_unique<Json>(Json::object())) {}
// The destructor and moves are defined here because unique_ptr needs the complete JSON type to
// delete it. A moved-from map has no root object, so it may only be destroyed or assigned to.
UserDataMap::~UserDataMap() = default;
UserDataMap::UserDataMap(UserDataMap&&) noexcept = default;
UserDataMap& UserDataMap::operator=(UserDataMap&&) noexcept = default;

void UserDataMap::Load(const std::string& folder) {
    *root_ = Json::object();
    auto read = [this](const std::string& text) {
        // Parsed into a local first, so a text that fails to parse or is no object leaves the
        // empty map set above.
        Json parsed = engine::ParseJson<Json>(Static::Decrypt(text));
        if (!parsed.is_object())
            throw std::runtime_error("the user data is not a JSON object");
        *root_ = std::move(parsed);
    };
    SaveLoad::PlayerFile file = SaveLoad::LoadPlayerFile(folder, kFileName, read);
    // A map that is there but cannot be read is no first start: that would make the developer save
    // write over the player's documents.
    bool fresh = file == SaveLoad::PlayerFile::Fresh || file == SaveLoad::PlayerFile::SetAside;
    // Set after reading so that it overrides the stored marker: a file saved during the first run
    // holds 1, yet the next Load turns it to 0.
    AddValue(kFirstTimeInitKey, fresh ? 1 : 0);
}

std::string UserDataMap::Text() const {
    return root_->dump();
}

bool UserDataMap::Save(const std::string& folder, std::string* error) const {
    return SaveLoad::SaveText(folder, kFileName, Text(), error);
}

// The map is emptied even if the write fails. The first-start marker goes too and returns with the
// next Load.
bool UserDataMap::Clear(const std::string& folder, std::string* error) {
    *root_ = Json::object();
    return SaveLoad::SaveText(folder, kFileName, "", error);
}

void UserDataMap::AddValue(std::string_view key, Json value) {
    (*root_)[std::string(key)] = std::move(value);
}

const UserDataMap::Json* UserDataMap::Present(std::string_view key) const {
    auto it = root_->find(key);
    if (it == root_->end())
        return nullptr;
    const Json& value = *it;
    // Zero is not filtered out, so a stored 0 is returned as 0 and not replaced by the default.
    if (value.is_null() || (value.is_boolean() && !value.get<bool>()) ||
        (value.is_string() && value.get_ref<const std::string&>().empty()))
        return nullptr;
    return &value;
}

int UserDataMap::GetNodeIntValue(std::string_view key, int defaultValue) const {
    const Json* value = Present(key);
    if (!value)
        return defaultValue;
    // Checked before the conversion because casting a double outside int's range is undefined
    // behaviour.
    if (value->is_number_float() && !engine::FitsInteger<int>(value->get<double>()))
        return defaultValue;
    if (value->is_number())
        return value->get<int>();
    if (value->is_boolean())
        return 1;
    if (value->is_string())
        return engine::ParseNumber<int>(value->get_ref<const std::string&>()).value_or(defaultValue);
    return defaultValue;
}

float UserDataMap::GetNodeFloatValue(std::string_view key, float defaultValue) const {
    const Json* value = Present(key);
    if (!value)
        return defaultValue;
    if (value->is_number())
        return value->get<float>();
    if (value->is_boolean())
        return 1;
    if (value->is_string())
        return engine::ParseNumber<float>(value->get_ref<const std::string&>()).value_or(defaultValue);
    return defaultValue;
}

std::string UserDataMap::GetNodeStringValue(std::string_view key, std::string_view defaultValue) const {
    const Json* value = Present(key);
    if (!value)
        return std::string(defaultValue);
    if (value->is_string())
        return value->get<std::string>();
    // Other kinds come back as their JSON text: 12 gives "12" and true gives "true".
    return value->dump();
}

bool UserDataMap::GetNodeBoolValue(std::string_view key, bool defaultValue) const {
    const Json* value = Present(key);
    if (!value)
        return defaultValue;
    // Present has already turned a stored false into the default, so a boolean that gets here is
    // true.
    if (value->is_boolean())
        return true;
    if (value->is_number())
        return value->get<double>() != 0;
    // Only the exact text "false" reads as false; "0" reads as true.
    if (value->is_string())
        return value->get_ref<const std::string&>() != "false";
    return defaultValue;
}

const UserDataMap::Json& UserDataMap::GetNode(std::string_view key) const {
    // One shared null, so a missing key can still be answered by reference. A reference to a real
    // entry may dangle once AddValue inserts a new key, as ordered_json keeps its entries in a
    // vector.
    static const Json absent;
    auto it = root_->find(key);
    return it == root_->end() ? absent : *it;
}

bool UserDataMap::NodeHasKey(std::string_view key) const {
    return root_->contains(key);
}

std::string UserDataMap::FillTemplate(std::string_view keyTemplate, std::string_view marker,
                                      std::string_view value) {
    std::string key(keyTemplate);
    // An empty marker matches at every position, so the loop below would never end.
    if (marker.empty())
        return key;
    // The search resumes behind the inserted value, so a value that itself contains the marker is
    // not replaced again.
    for (size_t at = key.find(marker); at != std::string::npos; at = key.find(marker, at + value.size()))
        key.replace(at, marker.size(), value);
    return key;
}
