#include "engine/io/Resources.h"

#include "engine/formats/ParseJson.h"
#include "engine/io/ContentError.h"
#include "engine/io/Files.h"

#include <cstdlib>
#include <unistd.h>

namespace engine {

namespace {
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

std::filesystem::path FindRoot() {
    if (const char* env = std::getenv("STARLANE_ASSETS"); env && *env)
        return env;
    auto beside = ExecutableFolder() / "assets";
    if (std::filesystem::is_directory(beside))
        return beside;
    return STARLANE_SOURCE_ASSETS;
}

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = FindRoot();
    return root;
}
} // namespace

const std::filesystem::path& Resources::Root() {
    return RootStorage();
}
void Resources::SetRoot(std::filesystem::path root) {
    RootStorage() = std::move(root);
}

void Resources::RequireRoot() {
    if (!std::filesystem::is_directory(Root()))
        throw ContentError(Root().string() + ": the assets folder is missing");
}

std::filesystem::path Resources::PathOf(std::string_view path, std::string_view extension) {
    return Root() / (std::string(path) + std::string(extension));
}

namespace {
// The largest asset of each kind, far above the shipped ones (the level table, the largest, is
// under 200 KB), so that a file swapped for something huge is refused before it is read.
size_t SizeCapOf(std::string_view extension) {
    return extension == ".json" ? Resources::kMaxContentDocumentBytes : Resources::kMaxContentTableBytes;
}
} // namespace

// The asset's bytes; nothing when there is no such file. A file in its place that cannot be read,
// or is too large, or is not a regular file (a pipe would hang the start) is a content error.
std::optional<std::string> Resources::ReadAsset(std::string_view path, std::string_view extension) {
    FileContents file = ReadRegularFile(PathOf(path, extension), SizeCapOf(extension));
    switch (file.state) {
    case FileContents::State::Missing:
        return std::nullopt;
    case FileContents::State::Read:
        return std::move(file.bytes);
    case FileContents::State::TooLarge:
    case FileContents::State::Unreadable:
        break;
    }
    throw ContentError(file.error);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    for (const char* ext : {".txt", ".json", ".bytes"})
        if (auto text = ReadAsset(path, ext))
            return text;
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    for (const char* ext : {".json", ".txt"}) {
        auto file = PathOf(path, ext);
        auto text = ReadAsset(path, ext);
        if (!text)
            continue;
        try {
            return ParseJson<nlohmann::json>(*text, /*uniqueKeys=*/true);
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(file.string() + ": " + e.what());
        }
    }
    return std::nullopt;
}

nlohmann::json Resources::RequireJson(std::string_view path) {
    if (auto json = LoadJson(path))
        return std::move(*json);
    throw ContentError(PathOf(path, ".json").string() + ": file missing");
}

} // namespace engine
