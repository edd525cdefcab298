#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every save in the game goes through WriteFileAtomic: the bytes go to a temporary file beside the
// target (named for this process, so two programs never share one), are flushed to disk, and then
// replace the target with one rename, whose folder is flushed too, so that neither a crash nor a
// power cut leaves a cut file. Missing parent folders are created. A file that could not be read in
// this run (see ReadFileAtMost) is never replaced: the player's data in it would be lost unseen.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// A new empty folder in the system's temporary folder, named prefix + a unique suffix. Throws
// std::runtime_error when none can be made.
std::filesystem::path MakeTemporaryFolder(std::string_view prefix);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// The player's files (settings, save documents, the user-data map, the shop stock) are read with a
// size cap far above any real save, so a huge file in their place costs no memory.
inline constexpr size_t kMaxPlayerFileBytes = size_t{4} << 20;

// What reading a file of the player's gave.
struct FileContents {
    enum class State {
        Missing,    // no such file
        Read,       // bytes holds the file
        TooLarge,   // larger than the cap: damaged
        Unreadable, // there but not readable (permissions, an I/O error); left alone for this run
    };
    State state = State::Missing;
    std::string bytes;
    std::string error; // why the file was not read
};

// Reads a file of at most maxBytes. An unreadable file is remembered, and WriteFileAtomic refuses to
// replace it for the rest of the run (until a later read succeeds).
FileContents ReadFileAtMost(const std::filesystem::path& path, size_t maxBytes);

// How many set-aside copies of a damaged file are kept: "NAME.damaged" is the newest, then
// "NAME.damaged.1" and so on; beyond that the oldest is dropped.
inline constexpr int kDamagedCopies = 5;

// Moves a damaged file of the player's out of the way of the next save, keeping the copies set aside
// before. False with the reason in *error when it cannot be moved.
bool SetDamagedFileAside(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace engine
