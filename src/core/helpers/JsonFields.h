#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

// Typed reads of a JSON object's fields with a default for a missing or unfit one. Static answers these under
// its own name.
struct JsonFields {
    // JSON getters: the child under key read as the asked type when the node has that key, else the
    // default (also for a number that no int holds).
    static bool NodeHasKey(const nlohmann::json& node, std::string_view key);
    static std::string GetNodeStringValue(const nlohmann::json& node, std::string_view key,
                                          std::string_view defaultValue);
    static int GetNodeIntValue(const nlohmann::json& node, std::string_view key, int defaultValue);
    static float GetNodeFloatValue(const nlohmann::json& node, std::string_view key, float defaultValue);
    static bool GetNodeBoolValue(const nlohmann::json& node, std::string_view key, bool defaultValue);
};
