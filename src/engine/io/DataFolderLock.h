#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Two copies of the game on one data folder would write over each other's saves. A running copy
// holds this advisory lock (flock on "starlane.lock" in the folder) for as long as it lives, and a
// second one is refused. The lock goes with the process, so a crash never leaves the folder locked.
class DataFolderLock {
public:
    enum class Result {
        Held,        // this holder has the folder
        InUse,       // another holder has it
        Unavailable, // the folder cannot be made or its lock file opened: nothing can be saved there
    };

    static constexpr const char* kFileName = "starlane.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on the folder, making the folder when needed; anything but Held says why in
    // *error. A lock held before is let go first.
    Result Acquire(const std::filesystem::path& folder, std::string* error = nullptr);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace engine
