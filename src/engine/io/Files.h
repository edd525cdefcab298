#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every save in the game goes through WriteFileAtomic: the bytes go to a new temporary file beside
// the target ("NAME.tmp.TOKEN", the token being this process's id, or a number no process has when
// that name is taken), are flushed to disk, and then replace the target with one rename, whose folder
// is flushed too, so that neither a crash nor a power cut leaves a cut file. A temporary is always a
// file of its own, never an existing name or a link, so a save writes nothing outside its folder.
// Missing parent folders are created. A file that could not be read in this run (see ReadFileAtMost)
// is never replaced: the player's data in it would be lost unseen.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Several files of one folder that must change together, as the documents of one save do: each
// goes to its temporary file, all are flushed, then a small commit record naming them (with the size
// and digest of each) is put in place, and only then is each file moved aside ("NAME.old.TOKEN") and
// its temporary renamed over it. Once every rename is on disk the old files and the record go. A kill
// or power cut before the record leaves the old set, after it the next start (FinishInterruptedWrites)
// completes the new one. A write or a rename that fails puts every file back as it was; a file that
// could not be read in this run keeps the whole set from being written. False with the reasons in
// *error when the set was not written.
struct FileToWrite {
    std::string name; // inside the folder
    std::string_view bytes;
};
bool WriteFilesTogether(const std::filesystem::path& folder, const std::vector<FileToWrite>& files,
                        std::string* error = nullptr);

// The name of the commit record that WriteFilesTogether puts in a folder while a set is renamed.
inline constexpr const char* kCommitRecordName = "commit";
// A record is a few lines; anything larger is not one.
inline constexpr size_t kMaxCommitRecordBytes = 4096;

// Whether bytes, found as the temporary of the file name, are a whole file of its kind.
using WholeFileCheck = std::function<bool(const std::string& name, std::string_view bytes)>;

// At start, before the folder's files are read: completes the set whose commit record is there when
// every temporary it names is whole (its size and digest as recorded, and accepted by isWhole), and
// otherwise drops it, putting back any file already moved aside. A record written before records held
// sizes and digests is finished only when isWhole accepts each temporary. A record that is not one (a
// folder, a pipe, a link, garbage) is set aside as a damaged file is. Then removes the temporary and
// moved-aside files ("NAME.tmp.TOKEN", "NAME.old.TOKEN") that a killed write left behind, links
// among them, without following any.
void FinishInterruptedWrites(const std::filesystem::path& folder, const WholeFileCheck& isWhole = {});

// A new empty folder in parent (the system's temporary folder unless given), named prefix + a unique
// suffix. Throws std::runtime_error when none can be made.
std::filesystem::path
MakeTemporaryFolder(std::string_view prefix,
                    const std::filesystem::path& parent = std::filesystem::temp_directory_path());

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

// ReadRegularFile for the player's files, which never follows a link: a link in a file's place is
// Unreadable, as a pipe is. An unreadable file is remembered, and WriteFileAtomic refuses to replace it
// for the rest of the run (until a later read succeeds).
FileContents ReadFileAtMost(const std::filesystem::path& path, size_t maxBytes);

// How many set-aside copies of a damaged file are kept: "NAME.damaged" is the newest, then
// "NAME.damaged.1" and so on; beyond that the oldest is dropped.
inline constexpr int kDamagedCopies = 5;

// Moves a damaged file of the player's out of the way of the next save, keeping the copies set aside
// before. False with the reason in *error when it cannot be moved.
bool SetDamagedFileAside(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace engine
