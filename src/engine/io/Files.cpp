#include "engine/io/Files.h"

#include "engine/formats/Md5.h"
#include "engine/formats/ParseNumber.h"
#include "engine/io/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {
bool Fail(std::string* error, const std::string& what, const std::string& why) {
    if (error)
        *error = what + ": " + why;
    return false;
}

bool Fail(std::string* error, const std::string& what) {
    return Fail(error, what, std::strerror(errno));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The files that were there but could not be read in this run, by their normal path.
std::set<std::string>& HeldFiles() {
    static std::set<std::string> held;
    return held;
}

std::string NormalPath(const std::filesystem::path& path) {
    std::error_code ec;
    auto normal = std::filesystem::weakly_canonical(path, ec);
    return ec ? path.lexically_normal().string() : normal.string();
}

// A rename is only durable once the folder that holds the name is flushed as well. Some file
// systems cannot flush a folder (EINVAL); there the rename is as durable as it gets.
bool SyncFolder(const std::filesystem::path& file, std::string* error) {
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot flush the folder " + folder.string());
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced || Fail(error, "cannot flush the folder " + folder.string());
}

// errno for a pipe, a device or a socket in a file's place: none of them is read, since a pipe
// blocks and a device may never end.
constexpr int kNotRegularFile = EINVAL;

std::string ReasonOf(int why) {
    if (why == kNotRegularFile)
        return "not a regular file";
    if (why == ELOOP)
        return "a link, which is not followed";
    return std::strerror(why);
}

// Reads what is left of fd into bytes, stopping as soon as it holds more than maxBytes (then empty).
FileContents::State ReadAtMost(int fd, size_t maxBytes, std::string& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return FileContents::State::Unreadable;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
        return FileContents::State::Unreadable;
    }
    if (info.st_size > 0 && static_cast<uint64_t>(info.st_size) > maxBytes)
        return FileContents::State::TooLarge;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes.clear();
            return FileContents::State::Unreadable;
        }
        if (n == 0)
            return FileContents::State::Read;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            bytes.clear();
            return FileContents::State::TooLarge;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

FileContents ReadWithFlags(const std::filesystem::path& path, size_t maxBytes, int flags) {
    FileContents result;
    // Non-blocking, so that a pipe put in the file's place cannot hang the game at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return result;
    result.state = fd < 0 ? FileContents::State::Unreadable : ReadAtMost(fd, maxBytes, result.bytes);
    int savedErrno = errno;
    if (fd >= 0)
        ::close(fd);
    if (result.state == FileContents::State::Unreadable)
        result.error = "cannot read " + path.string() + ": " + ReasonOf(savedErrno);
    if (result.state == FileContents::State::TooLarge)
        result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
}

// A file of the player's own folders: a link in its place is not followed.
FileContents ReadOwnFile(const std::filesystem::path& path, size_t maxBytes) {
    return ReadWithFlags(path, maxBytes, O_NOFOLLOW);
}

// Process ids stay below this (the kernel's largest pid_max), so a token above it names no process.
constexpr long kPidLimit = long{1} << 22;
constexpr int kTokenAttempts = 8;

long TokenOf(int attempt) {
    return static_cast<long>(::getpid()) + attempt * kPidLimit;
}

std::string Temporary(const std::filesystem::path& target, long token) {
    return target.string() + ".tmp." + std::to_string(token);
}

// Where a set puts a file while its temporary takes the name.
std::string MovedAside(const std::filesystem::path& target, long token) {
    return target.string() + ".old." + std::to_string(token);
}

// What is at a name, links not followed.
enum class Entry { None, RegularFile, Other };
Entry EntryAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? Entry::None : Entry::Other;
    return S_ISREG(info.st_mode) ? Entry::RegularFile : Entry::Other;
}

// Creates the file, which must not exist yet (a link in its place counts as existing), writes bytes
// and flushes them; errno tells why when false, EEXIST when the name is taken.
bool WriteNewFile(const std::string& file, std::string_view bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(file.c_str());
        errno = savedErrno;
    }
    return written;
}

bool IsHeld(const std::filesystem::path& path) {
    return HeldFiles().contains(NormalPath(path));
}

// Folders whose commit record was removed without a folder flush since. Until that flush, a power cut
// could bring the record back, naming temporary files that the next set is about to reuse.
std::set<std::string>& UnflushedRecordRemovals() {
    static std::set<std::string> folders;
    return folders;
}

void RemoveCommitRecord(const std::filesystem::path& folder) {
    if (::unlink((folder / kCommitRecordName).c_str()) == 0)
        UnflushedRecordRemovals().insert(folder.string());
}

// One file of a set as its record names it; the size and digest are missing in a record of the
// earlier form, which named the files only.
struct SetFile {
    std::string name;
    std::optional<uint64_t> size;
    std::string digest;
};
struct FileSet {
    long token = 0;
    std::vector<SetFile> files;
};

// The commit record: the token of the temporaries on the first line, then one line per file: its
// name, size and MD5 digest.
std::string CommitRecord(long token, const std::vector<FileToWrite>& files) {
    std::string record = std::to_string(token) + "\n";
    for (const FileToWrite& file : files)
        record +=
            file.name + " " + std::to_string(file.bytes.size()) + " " + Md5::HexDigest(file.bytes) + "\n";
    return record;
}

// A name a set may hold: a plain file of the folder itself, which fits on a record's line.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/ \n\0", 4)) == std::string_view::npos;
}

std::optional<SetFile> ReadSetLine(std::string_view line) {
    SetFile file;
    size_t space = line.find(' ');
    file.name = std::string(line.substr(0, space));
    if (!IsPlainName(file.name))
        return std::nullopt;
    if (space == std::string_view::npos)
        return file;
    std::string_view rest = line.substr(space + 1);
    size_t second = rest.find(' ');
    file.size = ParseNumber<uint64_t>(rest.substr(0, second));
    if (!file.size || second == std::string_view::npos)
        return std::nullopt;
    file.digest = std::string(rest.substr(second + 1));
    if (file.digest.size() != 32 || file.digest.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return file;
}

// The token and files of a record; nothing when it is not one.
std::optional<FileSet> ReadCommitRecord(std::string_view record) {
    size_t end = record.find('\n');
    std::optional<long> token = ParseNumber<long>(record.substr(0, end));
    if (!token || *token < 0 || end == std::string_view::npos || record.back() != '\n')
        return std::nullopt;
    FileSet set{*token, {}};
    std::set<std::string> names;
    for (size_t start = end + 1; start < record.size(); start = end + 1) {
        end = record.find('\n', start);
        std::optional<SetFile> file = ReadSetLine(record.substr(start, end - start));
        if (!file || !names.insert(file->name).second)
            return std::nullopt;
        set.files.push_back(std::move(*file));
    }
    return set;
}

// "NAME.tmp.DIGITS" or "NAME.old.DIGITS": what a write that never finished leaves.
bool IsLeftover(const std::string& name) {
    for (const char* mark : {".tmp.", ".old."}) {
        size_t at = name.rfind(mark);
        if (at != std::string::npos && at > 0 && ParseNumber<long>(std::string_view(name).substr(at + 5)))
            return true;
    }
    return false;
}

std::string DamagedCopy(const std::filesystem::path& path, int index) {
    std::string name = path.string() + ".damaged";
    return index == 0 ? name : name + "." + std::to_string(index);
}

// Writes the temporaries of a set under one token; the names they or their moved-aside files would
// take must be free. errno is EEXIST when some name was taken, and none of the set is left then.
bool WriteTemporaries(const std::filesystem::path& folder, const std::vector<FileToWrite>& files,
                      long token) {
    std::vector<std::string> written;
    for (const FileToWrite& file : files) {
        std::filesystem::path target = folder / file.name;
        std::string temp = Temporary(target, token);
        bool free = EntryAt(MovedAside(target, token)) == Entry::None;
        if (!free)
            errno = EEXIST;
        if (!free || !WriteNewFile(temp, file.bytes)) {
            int savedErrno = errno;
            for (const std::string& made : written)
                ::unlink(made.c_str());
            errno = savedErrno;
            return false;
        }
        written.push_back(temp);
    }
    return true;
}

// Renames each temporary of the set over its file, the file first moved aside. A temporary that is
// gone was renamed already. False with the reason in failure at the first rename that fails; created
// gets the files that had nothing to move aside.
bool MoveSetIntoPlace(const std::filesystem::path& folder, const FileSet& set, std::string& failure,
                      std::vector<std::filesystem::path>* created = nullptr) {
    for (const SetFile& file : set.files) {
        std::filesystem::path target = folder / file.name;
        std::string temp = Temporary(target, set.token);
        if (EntryAt(temp) == Entry::None)
            continue;
        bool existed = EntryAt(target) != Entry::None;
        if ((existed && ::rename(target.c_str(), MovedAside(target, set.token).c_str()) != 0) ||
            ::rename(temp.c_str(), target.c_str()) != 0) {
            failure = "cannot replace " + target.string() + ": " + std::strerror(errno);
            return false;
        }
        if (!existed && created)
            created->push_back(target);
    }
    return true;
}

// Puts back every file the set moved aside: over its replacement when the temporary was renamed
// already, or into the empty name when the failure came between the two renames. isWhole, when
// given, must accept a moved-aside file (found at start, it may not be the game's). False when one
// could not be put back.
bool PutBackMovedAside(const std::filesystem::path& folder, const FileSet& set,
                       const WholeFileCheck& isWhole) {
    bool all = true;
    for (const SetFile& file : set.files) {
        std::filesystem::path target = folder / file.name;
        std::string aside = MovedAside(target, set.token);
        if (EntryAt(aside) != Entry::RegularFile)
            continue;
        if (EntryAt(Temporary(target, set.token)) != Entry::None && EntryAt(target) != Entry::None)
            continue;
        if (isWhole) {
            FileContents old = ReadOwnFile(aside, kMaxPlayerFileBytes);
            if (old.state != FileContents::State::Read || !isWhole(file.name, old.bytes))
                continue;
        }
        all = ::rename(aside.c_str(), target.c_str()) == 0 && all;
    }
    return all;
}

void RemoveSetFiles(const std::filesystem::path& folder, const FileSet& set) {
    for (const SetFile& file : set.files) {
        ::unlink(Temporary(folder / file.name, set.token).c_str());
        ::unlink(MovedAside(folder / file.name, set.token).c_str());
    }
}

bool MatchesRecord(const SetFile& file, const FileContents& contents) {
    return contents.state == FileContents::State::Read && contents.bytes.size() == *file.size &&
           Md5::HexDigest(contents.bytes) == file.digest;
}

// Why the set that a record names may not be finished; empty when it may. Each temporary still there
// must be a whole file; where it is gone, its rename was done, and the file must be the one recorded.
std::string ProblemOfSet(const std::filesystem::path& folder, const FileSet& set,
                         const WholeFileCheck& isWhole) {
    for (const SetFile& file : set.files) {
        std::filesystem::path target = folder / file.name;
        std::string temp = Temporary(target, set.token);
        if (EntryAt(temp) == Entry::None) {
            if (file.size && !MatchesRecord(file, ReadOwnFile(target, kMaxPlayerFileBytes)))
                return temp + " is missing and " + target.string() + " is not the file recorded";
            continue;
        }
        FileContents contents = ReadOwnFile(temp, kMaxPlayerFileBytes);
        if (contents.state != FileContents::State::Read)
            return contents.error.empty() ? temp + " cannot be read" : contents.error;
        if (file.size && !MatchesRecord(file, contents))
            return temp + " is not the file recorded (size or digest)";
        if (!file.size && !isWhole)
            return "the record names no size or digest to check " + temp + " against";
        if (isWhole && !isWhole(file.name, contents.bytes))
            return temp + " is not a whole file of its kind";
    }
    return {};
}

// The set that the folder's commit record names; nothing when there is no record. A record that is
// not one is logged and set aside.
std::optional<FileSet> TakeCommitRecord(const std::filesystem::path& folder) {
    std::filesystem::path record = folder / kCommitRecordName;
    if (EntryAt(record.string()) == Entry::None)
        return std::nullopt;
    FileContents contents = ReadOwnFile(record, kMaxCommitRecordBytes);
    std::optional<FileSet> set;
    if (contents.state == FileContents::State::Read)
        set = ReadCommitRecord(contents.bytes);
    if (!set) {
        std::string why =
            contents.state == FileContents::State::Read ? "not a commit record" : contents.error;
        Log::Error("{}: {}; the set it would name is dropped, and it is kept as {}.damaged", record.string(),
                   why, kCommitRecordName);
        std::string error;
        if (!SetDamagedFileAside(record, &error))
            Log::Error("{}", error);
    }
    return set;
}
} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (IsHeld(path))
        return Fail(error, "not replacing " + path.string(),
                    "it could not be read in this run, so it is left as it was");
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return Fail(error, "cannot create the folder " + path.parent_path().string(), ec.message());
    }
    std::string temp;
    for (int attempt = 0;; ++attempt) {
        temp = Temporary(path, TokenOf(attempt));
        if (WriteNewFile(temp, bytes))
            break;
        if (errno != EEXIST || attempt + 1 == kTokenAttempts)
            return Fail(error, "cannot write " + temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int savedErrno = errno;
        ::unlink(temp.c_str());
        errno = savedErrno;
        return Fail(error, "cannot replace " + path.string());
    }
    return SyncFolder(path, error);
}

bool WriteFilesTogether(const std::filesystem::path& folder, const std::vector<FileToWrite>& files,
                        std::string* error) {
    if (files.empty())
        return true;
    for (const FileToWrite& file : files) {
        if (!IsPlainName(file.name))
            return Fail(error, "cannot write " + (folder / file.name).string(), "not a plain file name");
        // Written without it, the set would hold documents of this run beside one of an earlier run.
        if (IsHeld(folder / file.name))
            return Fail(error, "not replacing " + (folder / file.name).string(),
                        "it could not be read in this run, so no file of the set is written");
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Fail(error, "cannot create the folder " + folder.string(), ec.message());
    if (UnflushedRecordRemovals().erase(folder.string()) && !SyncFolder(folder / kCommitRecordName, error))
        return false;
    FileSet set;
    for (const FileToWrite& file : files)
        set.files.push_back({file.name, file.bytes.size(), {}});
    for (int attempt = 0;; ++attempt) {
        set.token = TokenOf(attempt);
        if (WriteTemporaries(folder, files, set.token))
            break;
        if (errno != EEXIST || attempt + 1 == kTokenAttempts)
            return Fail(error, "cannot write the temporary files in " + folder.string(),
                        std::string(std::strerror(errno)) + ", so no file of the set was replaced");
    }
    std::filesystem::path record = folder / kCommitRecordName;
    if (!WriteFileAtomic(record, CommitRecord(set.token, files), error)) {
        RemoveSetFiles(folder, set);
        return false;
    }
    std::string failure;
    std::vector<std::filesystem::path> created;
    bool moved = MoveSetIntoPlace(folder, set, failure, &created);
    if (!moved) {
        if (!PutBackMovedAside(folder, set, {})) {
            // The record stays: the next start finishes the set or puts the files back.
            if (error)
                *error = failure + ", and not every file could be put back: the next start completes the set";
            return false;
        }
        for (const std::filesystem::path& made : created)
            ::unlink(made.c_str());
        failure += ", so every file of the set was put back as it was";
    }
    std::string flushError;
    if (!SyncFolder(record, &flushError) && moved) {
        moved = false;
        failure = flushError;
    }
    RemoveSetFiles(folder, set);
    RemoveCommitRecord(folder);
    if (!moved && error)
        *error = failure;
    return moved;
}

void FinishInterruptedWrites(const std::filesystem::path& folder, const WholeFileCheck& isWhole) {
    if (std::optional<FileSet> set = TakeCommitRecord(folder)) {
        std::string problem = ProblemOfSet(folder, *set, isWhole);
        int pending = 0;
        for (const SetFile& file : set->files)
            pending += EntryAt(Temporary(folder / file.name, set->token)) != Entry::None;
        if (problem.empty() && MoveSetIntoPlace(folder, *set, problem)) {
            if (pending > 0)
                Log::Info("{}: finished an interrupted save of {} files", folder.string(), pending);
        } else {
            PutBackMovedAside(folder, *set, isWhole);
            Log::Error("{}: an interrupted save is dropped ({}); the files are kept as they were",
                       folder.string(), problem);
        }
        SyncFolder(folder / kCommitRecordName, nullptr);
        RemoveSetFiles(folder, *set);
        RemoveCommitRecord(folder);
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        std::filesystem::file_type type = entry.symlink_status(ec).type();
        if (IsLeftover(name) &&
            (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink))
            ::unlink(entry.path().c_str());
    }
}

std::filesystem::path MakeTemporaryFolder(std::string_view prefix, const std::filesystem::path& parent) {
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder: " + std::string(std::strerror(errno)));
    return pattern;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    FileContents file = ReadRegularFile(path, std::numeric_limits<size_t>::max());
    if (file.state != FileContents::State::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

FileContents ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    return ReadWithFlags(path, maxBytes, 0);
}

FileContents ReadFileAtMost(const std::filesystem::path& path, size_t maxBytes) {
    FileContents result = ReadOwnFile(path, maxBytes);
    if (result.state == FileContents::State::Unreadable)
        HeldFiles().insert(NormalPath(path));
    else
        HeldFiles().erase(NormalPath(path));
    return result;
}

bool SetDamagedFileAside(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::remove(DamagedCopy(path, kDamagedCopies - 1), ec);
    for (int i = kDamagedCopies - 2; i >= 0; --i) {
        if (std::filesystem::symlink_status(DamagedCopy(path, i), ec).type() ==
            std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(DamagedCopy(path, i), DamagedCopy(path, i + 1), ec);
        if (ec)
            return Fail(error, "cannot keep " + DamagedCopy(path, i), ec.message());
    }
    std::filesystem::rename(path, DamagedCopy(path, 0), ec);
    if (ec)
        return Fail(error, "cannot keep " + path.string() + " aside", ec.message());
    return true;
}

} // namespace engine
