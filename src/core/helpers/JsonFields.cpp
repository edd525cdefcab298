/*
 * Reads loosely typed JSON fields, converting whatever value is present to the type asked for.
 * Each getter looks the key up through one helper and falls back to the caller's default when it
 * finds nothing. A value that is present but cannot be converted mostly gives 0, false or ""
 * rather than the default.
 */
#include "core/helpers/JsonFields.h"

#include "engine/formats/ParseJson.h"
#include "engine/formats/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Returns a pointer into node, not a copy, so it holds only while node lives unchanged. An array,
// a scalar or null has no fields and gives nullptr, which spares the getters a type check. A key
// whose value is null still counts as found.
const nlohmann::json* Child(const nlohmann::json& node, std::string_view key) {
    if (!node.is_object())
        return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

} // namespace

bool JsonFields::NodeHasKey(const nlohmann::json& node, std::string_view key) {
    return Child(node, key) != nullptr;
}

std::string JsonFields::GetNodeStringValue(const nlohmann::json& node, std::string_view key,
                                           std::string_view defaultValue) {
    const nlohmann::json* child = Child(node, key);
    if (!child)
        return std::string(defaultValue);
    if (child->is_string())
        return child->get<std::string>();
    if (child->is_null())
        return "";
    // Numbers, booleans, arrays and objects come back as their JSON text: 12 gives "12", true
    // gives "true".
    return child->dump();
}

int JsonFields::GetNodeIntValue(const nlohmann::json& node, std::string_view key, int defaultValue) {
    const nlohmann::json* child = Child(node, key);
    if (!child)
        return defaultValue;
    // Tested before the cast below, because converting a double outside int's range is undefined
    // behaviour. Fractions that fit are cut towards zero: 3.7 gives 3.
    if (child->is_number_float() && !engine::FitsInteger<int>(child->get<double>()))
        return defaultValue;
    if (child->is_number())
        return static_cast<int>(child->get<double>());
    if (child->is_boolean())
        return child->get<bool>() ? 1 : 0;
    if (child->is_string()) {
        try {
            // stoi reads the leading number and ignores the rest, so "12abc" gives 12. It throws
            // for text without a number or beyond int's range, and that ends as 0, not
            // defaultValue.
            return std::stoi(child->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

float JsonFields::GetNodeFloatValue(const nlohmann::json& node, std::string_view key, float defaultValue) {
    const nlohmann::json* child = Child(node, key);
    if (!child)
        return defaultValue;
    if (child->is_number())
        return child->get<float>();
    if (child->is_boolean())
        return child->get<bool>() ? 1.0f : 0.0f;
    if (child->is_string()) {
        try {
            return std::stof(child->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

bool JsonFields::GetNodeBoolValue(const nlohmann::json& node, std::string_view key, bool defaultValue) {
    const nlohmann::json* child = Child(node, key);
    if (!child)
        return defaultValue;
    if (child->is_boolean())
        return child->get<bool>();
    if (child->is_number())
        return child->get<double>() != 0;
    // Only "true" in any letter case and "1" count as true. The string "2" is therefore false,
    // although the number 2 is true.
    if (child->is_string()) {
        std::string s = child->get<std::string>();
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s == "true" || s == "1";
    }
    return false;
}
