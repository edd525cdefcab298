#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every save in the game goes through WriteFileAtomic: the bytes go to a temporary file beside the
// target, are flushed to disk, and then replace the target with one rename, so a crash leaves either
// the old file or the new one, never a cut one. Missing parent folders are created.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// A new empty folder in the system's temporary folder, named prefix + a unique suffix. Throws
// std::runtime_error when none can be made.
std::filesystem::path MakeTemporaryFolder(std::string_view prefix);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

} // namespace engine
