#pragma once

#include "engine/formats/ParseJson.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace QOVPlugins {

// The plug-in's JSON mapper of whole records by field name: a missing key keeps the field's default, a
// key of the wrong kind or a text that is no JSON object throws.
class ZelJsonUtil {
public:
    template <typename T> static T JsonToObject(std::string_view json) {
        nlohmann::json parsed = engine::ParseJson<nlohmann::json>(json);
        if (!parsed.is_object())
            throw std::runtime_error("the document is not a JSON object");
        return parsed.get<T>();
    }
    template <typename T> static std::string ObjectToJson(const T& object) {
        return nlohmann::json(object).dump();
    }
    // The text asset of that name mapped, or nothing when it is missing or does not map.
    template <typename T> static std::optional<T> ReadJsonFromResources(std::string_view name) {
        std::optional<std::string> text = engine::Resources::LoadText(name);
        if (!text)
            return std::nullopt;
        try {
            return JsonToObject<T>(*text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // The field visitors of the records' mappings.
    struct Reader {
        const nlohmann::json& j;
        template <typename F> void operator()(const char* key, F& field) const {
            if (auto it = j.find(key); it != j.end() && !it->is_null())
                it->get_to(field);
        }
        template <typename F> void operator()(const char* key, std::optional<F>& field) const {
            if (auto it = j.find(key); it != j.end() && !it->is_null())
                field = it->template get<F>();
        }
    };
    struct Writer {
        nlohmann::json& j;
        template <typename F> void operator()(const char* key, const F& field) const { j[key] = field; }
        template <typename F> void operator()(const char* key, const std::optional<F>& field) const {
            j[key] = field ? nlohmann::json(*field) : nlohmann::json();
        }
    };
};

} // namespace QOVPlugins
