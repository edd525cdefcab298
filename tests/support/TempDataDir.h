#pragma once

#include <filesystem>

namespace testsupport {

// A fresh persistent data folder for one test: the device points at it and the settings store reads
// it; removed afterwards.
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
