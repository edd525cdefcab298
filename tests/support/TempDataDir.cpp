#include "support/TempDataDir.h"

#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

#include <string>

namespace testsupport {

TempDataDir::TempDataDir() {
    root_ = engine::MakeTemporaryFolder("starlane-test-");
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
