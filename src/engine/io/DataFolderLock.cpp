#include "engine/io/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    Release();
    auto fail = [&](Result result, const std::string& why) {
        if (error)
            *error = why;
        return result;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return fail(Result::Unavailable,
                    "cannot create the data folder " + folder.string() + ": " + ec.message());
    std::string file = (folder / kFileName).string();
    // Never through a link: the lock must not create or hold a file outside the folder.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    int why = errno;
    // A folder the player may read but not write still gets its lock, if the lock file is there.
    if (fd < 0)
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Where it is not, the reason is the folder that refused it (read-only), not the missing file.
    if (fd < 0 && errno != ENOENT)
        why = errno;
    if (fd < 0)
        return fail(Result::Unavailable, "cannot open " + file + ": " + std::strerror(why));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return fail(Result::InUse,
                        "the data folder " + folder.string() + " is in use by another copy of the game");
        return fail(Result::Unavailable, "cannot lock " + file + ": " + std::strerror(why));
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

} // namespace engine
