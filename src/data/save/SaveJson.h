#pragma once

#include "engine/formats/ParseJson.h"
#include "engine/formats/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The JSON mapping of the save records: keys are the field names, written in field order, and a key that
// a stored document lacks leaves the field at the value the record was constructed with. A present null
// does the same for plain fields; only the fields that can be absent (std::optional) read null as absent.
// A value of the wrong kind throws, and the caller replaces the whole document; so does a number that
// a whole-number field cannot hold.
class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    // A stored document's JSON, with the nesting limit every reader of a file keeps.
    static Json Parse(std::string_view text) { return engine::ParseJson<Json>(text); }

    static void RequireObject(const Json& json, const char* record) {
        if (!json.is_object())
            throw std::runtime_error(std::string(record) + " is not a JSON object");
    }

    template <typename T> static void Read(const Json& json, const char* key, T& field) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null())
            return;
        RequireInRange<T>(*it, key);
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
        RequireInRange<T>(*it, key);
        field = it->template get<T>();
    }

private:
    template <typename T> struct IsVector : std::false_type {};
    template <typename T> struct IsVector<std::vector<T>> : std::true_type {};

    // Whole numbers, enumerations and lists of them; the records inside lists check their own fields.
    template <typename T> static void RequireInRange(const Json& value, const char* key) {
        if constexpr (std::is_enum_v<T>) {
            RequireInRange<std::underlying_type_t<T>>(value, key);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (value.is_number_float() && !engine::FitsInteger<T>(value.get<double>()))
                throw std::runtime_error(std::string(key) + ": " + value.dump() + " is out of range");
        } else if constexpr (IsVector<T>::value) {
            if (value.is_array())
                for (const Json& element : value)
                    RequireInRange<typename T::value_type>(element, key);
        }
    }

public:
    template <typename T> static Json Write(const std::optional<T>& field) {
        return field ? Json(*field) : Json(nullptr);
    }
};
