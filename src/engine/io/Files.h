#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every save in the game goes through WriteFileAtomic: the bytes go to a temporary file beside the
// target (named for this process, so two programs never share one), are flushed to disk, and then
// replace the target with one rename, whose folder is flushed too, so that neither a crash nor a
// power cut leaves a cut file. Missing parent folders are created. A file that could not be read in
// this run (see ReadFileAtMost) is never replaced: the player's data in it would be lost unseen.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Several files of one folder that must change together, as the documents of one save do: each
// goes to its temporary file (named for this process), all are flushed, then a small commit record
// naming them is put in place, and only then are they renamed over their targets; the record goes
// once every rename is on disk. A kill or power cut before the record leaves the old set, after it
// the next start (FinishInterruptedWrites) completes the new one. Only one folder flush follows the
// temporaries and one the renames, not one per file. A write that fails changes no file; a file
// that could not be read in this run is left out (and named in *error) while the others are
// written. False with the reasons in *error when not every file was written.
struct FileToWrite {
    std::string name; // inside the folder
    std::string_view bytes;
};
bool WriteFilesTogether(const std::filesystem::path& folder, const std::vector<FileToWrite>& files,
                        std::string* error = nullptr);

// The name of the commit record that WriteFilesTogether puts in a folder while a set is renamed.
inline constexpr const char* kCommitRecordName = "commit";

// At start, before the folder's files are read: renames the rest of a set whose commit record is
// there, and removes the temporary files ("NAME.tmp.PID") that a killed write left behind.
void FinishInterruptedWrites(const std::filesystem::path& folder);

// A new empty folder in the system's temporary folder, named prefix + a unique suffix. Throws
// std::runtime_error when none can be made.
std::filesystem::path MakeTemporaryFolder(std::string_view prefix);

// The whole file, or nothing when it cannot be read (or is not a regular file).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// The player's files (settings, save documents, the user-data map, the shop stock) are read with a
// size cap far above any real save, so a huge file in their place costs no memory.
inline constexpr size_t kMaxPlayerFileBytes = size_t{4} << 20;

// What reading a file gave.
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

// Reads a file of at most maxBytes. Only a regular file is read: a pipe, a device or a socket in
// its place is Unreadable at once, so that none can block the game or feed it without end.
FileContents ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// ReadRegularFile for the player's files. An unreadable file is remembered, and WriteFileAtomic refuses to
// replace it for the rest of the run (until a later read succeeds).
FileContents ReadFileAtMost(const std::filesystem::path& path, size_t maxBytes);

// How many set-aside copies of a damaged file are kept: "NAME.damaged" is the newest, then
// "NAME.damaged.1" and so on; beyond that the oldest is dropped.
inline constexpr int kDamagedCopies = 5;

// Moves a damaged file of the player's out of the way of the next save, keeping the copies set aside
// before. False with the reason in *error when it cannot be moved.
bool SetDamagedFileAside(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace engine
