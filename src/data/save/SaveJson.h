#pragma once

#include "engine/formats/ParseJson.h"
#include "engine/formats/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

    // Read for a number that indexes a table or counts something held: outside low..high the
    // document is damaged, rather than the game failing later where the number is used.
    template <typename T> static void ReadWithin(const Json& json, const char* key, T& field, T low, T high) {
        Read(json, key, field);
        RequireWithin(field, key, low, high);
    }
    template <typename T> static void RequireWithin(T value, const char* key, T low, T high) {
        if (value < low || value > high)
            throw std::runtime_error(std::string(key) + ": " + std::to_string(static_cast<long long>(value)) +
                                     " is outside " + std::to_string(static_cast<long long>(low)) + " to " +
                                     std::to_string(static_cast<long long>(high)));
    }

private:
    template <typename T> struct IsVector : std::false_type {};
    template <typename T> struct IsVector<std::vector<T>> : std::true_type {};

    // A stored number that T holds as it is: get_to would wrap a larger whole number silently.
    template <typename T> static bool FitsWholeNumber(const Json& value) {
        using Limits = std::numeric_limits<T>;
        if (value.is_number_float())
            return engine::FitsInteger<T>(value.get<double>());
        if (value.is_number_unsigned())
            return value.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
        if (value.is_number_integer())
            return std::cmp_greater_equal(value.get<int64_t>(), Limits::min()) &&
                   std::cmp_less_equal(value.get<int64_t>(), Limits::max());
        return true;
    }

    // Whole numbers, enumerations and lists of them; the records inside lists check their own fields.
    template <typename T> static void RequireInRange(const Json& value, const char* key) {
        if constexpr (std::is_enum_v<T>) {
            RequireInRange<std::underlying_type_t<T>>(value, key);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (!FitsWholeNumber<T>(value))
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
