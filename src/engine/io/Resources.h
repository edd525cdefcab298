#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Read-only game assets. Paths are given without extension, as the game names them:
// "Data/levels" reads assets/Data/levels.txt; "Data/DifficultScaling" reads
// assets/Data/DifficultScaling.json.
class Resources {
public:
    // The assets folder: $STARLANE_ASSETS, else "assets" next to the program, else the source tree's.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // A missing assets folder is one content error naming it, rather than one for its first file.
    static void RequireRoot();

    // Size caps of the assets: JSON documents (settings of the engine and the game) and the
    // content tables (.txt, .bytes). A larger file is a ContentError.
    static constexpr size_t kMaxContentDocumentBytes = size_t{4} << 20;
    static constexpr size_t kMaxContentTableBytes = size_t{16} << 20;

    // A text asset (.txt, then .json, then .bytes), or nothing when none exists. An asset that is
    // there but is not a regular file, cannot be read or is larger than its cap is a ContentError.
    static std::optional<std::string> LoadText(std::string_view path);
    // A JSON data asset (.json, then .txt); nothing when missing. A parse error (nesting deeper than
    // kMaxJsonDepth among them) names the file and is raised as ContentError, since assets ship with
    // the game.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // LoadJson for an asset the game cannot do without: a missing file is a ContentError naming it.
    static nlohmann::json RequireJson(std::string_view path);
    // Where an asset of that name lives, whether or not it exists (the .txt form).
    static std::filesystem::path PathOf(std::string_view path, std::string_view extension = ".txt");

private:
    static std::optional<std::string> ReadAsset(std::string_view path, std::string_view extension);
};

} // namespace engine
