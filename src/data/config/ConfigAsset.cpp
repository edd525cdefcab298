#include "data/config/ConfigAsset.h"

#include "engine/io/Resources.h"

#include <fmt/format.h>

#include <optional>

namespace {

// Numbers of every form are one kind: an asset may write 3 where a field holds 3.0.
int JsonKindOf(const nlohmann::json& value) {
    if (value.is_number())
        return 0;
    return static_cast<int>(value.type()) + 1;
}

// The path of the first value whose kind differs from the fresh record's. A list of a fresh record is
// empty, so inside one the path stops at the list's key.
std::optional<std::string> Mismatch(const nlohmann::json& actual, const nlohmann::json& model,
                                    const std::string& path) {
    if (model.is_null())
        return std::nullopt;
    if (JsonKindOf(actual) != JsonKindOf(model))
        return path;
    if (model.is_object()) {
        for (const auto& [key, value] : model.items()) {
            auto it = actual.find(key);
            if (it == actual.end())
                continue;
            if (auto found = Mismatch(*it, value, path.empty() ? key : path + "." + key))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::string ConfigAsset::FileOf(std::string_view name) {
    return engine::Resources::PathOf(std::string(kFolder) + std::string(name), ".json").string();
}

ConfigAsset::Json ConfigAsset::Load(std::string_view name) {
    Json asset = engine::Resources::RequireJson(std::string(kFolder) + std::string(name));
    if (!asset.is_object())
        throw engine::ContentError(fmt::format("{}: the asset is not a JSON object", FileOf(name)));
    return asset;
}

std::string ConfigAsset::Describe(const Json& actual, const Json& model, std::string_view name,
                                  std::string_view what) {
    auto path = Mismatch(actual, model, "");
    return fmt::format("{}: {}{}", FileOf(name), path ? *path + ": " : "", what);
}
