#pragma once

#include <filesystem>

namespace testsupport {

// A fresh persistent data folder for one test: the device points at it and the settings store reads
// it; removed afterwards. It lies on a memory file system where the machine has one: the save tests
// flush every file they write, which costs milliseconds a flush on a disk and nothing in memory, while
// the files read, move and break there just as on a disk.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

} // namespace testsupport
