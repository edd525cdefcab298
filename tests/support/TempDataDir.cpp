#include "support/TempDataDir.h"

#include "engine/io/Device.h"
#include "engine/io/SettingsStore.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace testsupport {

TempDataDir::TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starlane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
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
