#include "engine/io/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Reads what is left of fd into bytes, stopping as soon as it holds more than maxBytes (then empty).
FileContents::State ReadAtMost(int fd, size_t maxBytes, std::string& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return FileContents::State::Unreadable;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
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

std::string DamagedCopy(const std::filesystem::path& path, int index) {
    std::string name = path.string() + ".damaged";
    return index == 0 ? name : name + "." + std::to_string(index);
}
} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (HeldFiles().contains(NormalPath(path)))
        return Fail(error, "not replacing " + path.string(),
                    "it could not be read in this run, so it is left as it was");
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return Fail(error, "cannot create the folder " + path.parent_path().string(), ec.message());
    }
    std::string temp = path.string() + ".tmp." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(error, "cannot create " + temp);
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ::close(fd);
    if (!written) {
        errno = savedErrno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(temp.c_str());
        errno = savedErrno;
        return Fail(error, "cannot replace " + path.string());
    }
    return SyncFolder(path, error);
}

std::filesystem::path MakeTemporaryFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder: " + std::string(std::strerror(errno)));
    return pattern;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return std::move(buffer).str();
}

FileContents ReadFileAtMost(const std::filesystem::path& path, size_t maxBytes) {
    FileContents result;
    std::string key = NormalPath(path);
    // Non-blocking, so that a pipe put in the file's place cannot hang the game at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        HeldFiles().erase(key);
        return result;
    }
    result.state = fd < 0 ? FileContents::State::Unreadable : ReadAtMost(fd, maxBytes, result.bytes);
    int savedErrno = errno;
    if (fd >= 0)
        ::close(fd);
    if (result.state == FileContents::State::Unreadable) {
        result.error = "cannot read " + path.string() + ": " + std::strerror(savedErrno);
        HeldFiles().insert(key);
        return result;
    }
    HeldFiles().erase(key);
    if (result.state == FileContents::State::TooLarge)
        result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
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
