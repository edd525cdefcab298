#include "engine/io/Files.h"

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
    return why == kNotRegularFile ? "not a regular file" : std::strerror(why);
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

std::string TemporaryName(const std::string& name, long pid) {
    return name + ".tmp." + std::to_string(pid);
}

// Creates or truncates the file, writes bytes and flushes them; errno tells why when false.
bool WriteAndFlush(const std::string& file, std::string_view bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    std::error_code ec;
    if (std::filesystem::remove(folder / kCommitRecordName, ec))
        UnflushedRecordRemovals().insert(folder.string());
}

// The commit record: the writer's process id on the first line, then one target name per line.
std::string CommitRecord(const std::vector<const FileToWrite*>& files) {
    std::string record = std::to_string(::getpid()) + "\n";
    for (const FileToWrite* file : files)
        record += file->name + "\n";
    return record;
}

// A name the record may hold: a plain file of the folder itself.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The process id and target names of a record; nothing when it is not one.
std::optional<std::pair<long, std::vector<std::string>>> ReadCommitRecord(std::string_view record) {
    size_t end = record.find('\n');
    std::optional<long> pid = ParseNumber<long>(record.substr(0, end));
    if (!pid || end == std::string_view::npos || record.back() != '\n')
        return std::nullopt;
    std::vector<std::string> names;
    for (size_t start = end + 1; start < record.size(); start = end + 1) {
        end = record.find('\n', start);
        std::string_view name = record.substr(start, end - start);
        if (!IsPlainName(name))
            return std::nullopt;
        names.emplace_back(name);
    }
    return std::make_pair(*pid, std::move(names));
}

// "NAME.tmp.DIGITS": what a write that never reached its rename leaves.
bool IsLeftoverTemporary(const std::string& name) {
    size_t mark = name.rfind(".tmp.");
    return mark != std::string::npos && mark > 0 &&
           ParseNumber<long>(std::string_view(name).substr(mark + 5)).has_value();
}

std::string DamagedCopy(const std::filesystem::path& path, int index) {
    std::string name = path.string() + ".damaged";
    return index == 0 ? name : name + "." + std::to_string(index);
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
    std::string temp = TemporaryName(path.string(), ::getpid());
    if (!WriteAndFlush(temp, bytes))
        return Fail(error, "cannot write " + temp);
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
    std::string problems;
    auto note = [&problems](const std::string& what) {
        problems += (problems.empty() ? "" : "; ") + what;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Fail(error, "cannot create the folder " + folder.string(), ec.message());
    if (UnflushedRecordRemovals().erase(folder.string()) && !SyncFolder(folder / kCommitRecordName, error))
        return false;
    std::vector<const FileToWrite*> written;
    auto dropTemporaries = [&] {
        for (const FileToWrite* file : written)
            ::unlink(TemporaryName((folder / file->name).string(), ::getpid()).c_str());
    };
    for (const FileToWrite& file : files) {
        std::filesystem::path target = folder / file.name;
        if (IsHeld(target)) {
            note("not replacing " + target.string() + ": it could not be read in this run");
            continue;
        }
        std::string temp = TemporaryName(target.string(), ::getpid());
        if (!WriteAndFlush(temp, file.bytes)) {
            int savedErrno = errno;
            dropTemporaries();
            errno = savedErrno;
            return Fail(error, "cannot write " + temp + ", so no file of the set was replaced");
        }
        written.push_back(&file);
    }
    if (!written.empty()) {
        std::filesystem::path record = folder / kCommitRecordName;
        if (!WriteFileAtomic(record, CommitRecord(written), error)) {
            dropTemporaries();
            return false;
        }
        for (const FileToWrite* file : written) {
            std::filesystem::path target = folder / file->name;
            std::string temp = TemporaryName(target.string(), ::getpid());
            if (::rename(temp.c_str(), target.c_str()) != 0)
                note("cannot replace " + target.string() + ": " + std::strerror(errno));
        }
        std::string flushError;
        if (!SyncFolder(record, &flushError))
            note(flushError);
        // A rename that failed is not retried at the next start either: its temporary file goes.
        dropTemporaries();
        RemoveCommitRecord(folder);
    }
    if (!problems.empty() && error)
        *error = problems;
    return problems.empty();
}

void FinishInterruptedWrites(const std::filesystem::path& folder) {
    std::filesystem::path record = folder / kCommitRecordName;
    FileContents contents = ReadFileAtMost(record, 4096);
    if (contents.state == FileContents::State::Read) {
        auto set = ReadCommitRecord(contents.bytes);
        if (!set)
            Log::Error("{} is not a commit record; the set it names is dropped", record.string());
        int finished = 0;
        for (const std::string& name : set ? set->second : std::vector<std::string>{}) {
            std::filesystem::path target = folder / name;
            finished += ::rename(TemporaryName(target.string(), set->first).c_str(), target.c_str()) == 0;
        }
        if (finished > 0)
            Log::Info("{}: finished an interrupted save of {} files", folder.string(), finished);
        SyncFolder(record, nullptr);
        RemoveCommitRecord(folder);
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (IsLeftoverTemporary(name) && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

std::filesystem::path MakeTemporaryFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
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
    FileContents result;
    // Non-blocking, so that a pipe put in the file's place cannot hang the game at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

FileContents ReadFileAtMost(const std::filesystem::path& path, size_t maxBytes) {
    FileContents result = ReadRegularFile(path, maxBytes);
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
        if (!std::filesystem::exists(DamagedCopy(path, i), ec))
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
