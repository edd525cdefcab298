/*
 * Maps an image address to a fixed cache file, so the same address leads to the same file in every
 * run.
 */
#include "online/plugin/CrossAdTextureInfo.h"

#include "online/plugin/ZelNetworkUtils.h"

#include "engine/io/Device.h"

#include <filesystem>

namespace QOVPlugins {

// Relies on the declaration order url, id, filePath: each initialiser reads the member set before
// it.
CrossAdTextureInfo::CrossAdTextureInfo(std::string address)
    : url(std::move(address)), id(ZelNetworkUtils::HashString(url)),
      filePath(GetCacheFolderPath() + "/" + id + ".png") {
    EnsureCacheFolder();
}

std::string CrossAdTextureInfo::GetCacheFolderPath() {
    return engine::Device::PersistentDataPath().string() + "/cache";
}

void CrossAdTextureInfo::EnsureCacheFolder() {
    std::error_code ec;
    // The error_code overload keeps a failure to create the folder from throwing.
    std::filesystem::create_directories(GetCacheFolderPath(), ec);
}

} // namespace QOVPlugins
