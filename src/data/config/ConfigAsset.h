#pragma once

#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The configuration assets are JSON objects under "Data/Configs/" whose keys are the records' field
// names, in declaration order; enumerations are stored as their numbers and pictures as catalogue
// sprite names. A key an asset lacks keeps the value of a fresh record.
class ConfigAsset {
public:
    using Json = nlohmann::json;
    static constexpr std::string_view kFolder = "Data/Configs/";

    // The asset "Data/Configs/" + name; a content error naming the file when it is missing.
    static Json Load(std::string_view name);
    // The file name an error names for the asset.
    static std::string FileOf(std::string_view name);

    // The asset read into its record. A value of the wrong kind is a content error that names the
    // file and the key under which the reader found it.
    template <typename T> static T Read(const Json& json, std::string_view name) {
        try {
            return json.get<T>();
        } catch (const Json::exception& e) {
            throw engine::ContentError(Describe(json, Json(T{}), name, e.what()));
        }
    }

private:
    static std::string Describe(const Json& actual, const Json& model, std::string_view name,
                                std::string_view what);
};
