#include "support/TempDataDir.h"

#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

#include <system_error>
#include <unistd.h>

namespace testsupport {

namespace {
// The folder on a memory file system the folders go under, or the usual temporary folder without one.
std::filesystem::path ParentFolder() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code ec;
    if (std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}
} // namespace

TempDataDir::TempDataDir() {
    root_ = engine::MakeTemporaryFolder("starlane-test-", ParentFolder());
    path_ = root_ / "files";
    std::filesystem::create_directories(path_);
    engine::Device::SetPersistentDataPath(path_);
    engine::SettingsStore::Reload();
}

TempDataDir::~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

} // namespace testsupport
