#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

// The flat key-value map of user data kept beside the save documents as "ud.txt": the first-start
// marker, mirrors of the wallet, ships and level results, the older pilot skills and the analytics
// summary of the last run. Keys keep the order in which they were first set.
class UserDataMap {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kFileName = "ud.txt";
    static constexpr const char* kFirstTimeInitKey = "isfirsttimeinit";

    UserDataMap();
    ~UserDataMap();
    UserDataMap(UserDataMap&&) noexcept;
    UserDataMap& operator=(UserDataMap&&) noexcept;

    // Reads "ud.txt" from the folder. A missing, empty or damaged file gives a new empty map, and
    // "isfirsttimeinit" is set to 1 for such a fresh map, else 0. A damaged file (not a framed text, too
    // large, or a text that is not a JSON object, plain or scrambled) is first kept aside as
    // "ud.txt.damaged" so that the next save does not destroy it. A file that cannot be read at all
    // gives an empty map that is no first start, and is not written over in this run.
    void Load(const std::string& folder);
    // Writes the map plain, framed, atomically. False with the reason in *error on failure.
    bool Save(const std::string& folder, std::string* error = nullptr) const;
    // Empties the map and writes "ud.txt" holding the empty text.
    bool Clear(const std::string& folder, std::string* error = nullptr);

    // Sets key, keeping its place when it exists.
    void AddValue(std::string_view key, Json value);
    // A key that is missing or holds null, false or the empty text reads as the default; otherwise the
    // value is read as the wanted kind (a text that does not read as a number, or a number no int
    // holds, gives the default).
    int GetNodeIntValue(std::string_view key, int defaultValue) const;
    float GetNodeFloatValue(std::string_view key, float defaultValue) const;
    std::string GetNodeStringValue(std::string_view key, std::string_view defaultValue) const;
    bool GetNodeBoolValue(std::string_view key, bool defaultValue) const;
    // The node under key; a null node for a missing key.
    const Json& GetNode(std::string_view key) const;
    // Whether the key exists, whatever its value.
    bool NodeHasKey(std::string_view key) const;

    // The map's text as written to the file: one compact JSON object.
    std::string Text() const;
    const Json& Root() const { return *root_; }

    // A key template with every occurrence of marker replaced ("ship_@?@_level" -> "ship_VALIANT_level").
    static std::string FillTemplate(std::string_view keyTemplate, std::string_view marker,
                                    std::string_view value);

private:
    // The value under key that counts as present, or nullptr.
    const Json* Present(std::string_view key) const;

    // Held apart so that the many units that read the registry need not compile the JSON library.
    std::unique_ptr<Json> root_;
};
