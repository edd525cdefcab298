#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

// The JSON mapping of the save records: keys are the field names, written in field order, and a key that
// a stored document lacks leaves the field at the value the record was constructed with. A present null
// does the same for plain fields; only the fields that can be absent (std::optional) read null as absent.
// A value of the wrong kind throws, and the caller replaces the whole document.
class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    static void RequireObject(const Json& json, const char* record) {
        if (!json.is_object())
            throw std::runtime_error(std::string(record) + " is not a JSON object");
    }

    template <typename T> static void Read(const Json& json, const char* key, T& field) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null())
            return;
        it->get_to(field);
    }

    template <typename T> static void Read(const Json& json, const char* key, std::optional<T>& field) {
        auto it = json.find(key);
        if (it == json.end())
            return;
        if (it->is_null()) {
            field.reset();
            return;
        }
        field = it->template get<T>();
    }

    template <typename T> static Json Write(const std::optional<T>& field) {
        return field ? Json(*field) : Json(nullptr);
    }
};
