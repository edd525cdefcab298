#pragma once

#include "engine/net/Picture.h"

#include <memory>
#include <string>

namespace QOVPlugins {

// One image request: the address, its cache id (the MD5 of the address) and cache file, and the picture
// once it came.
class CrossAdTextureInfo {
public:
    using Texture = std::shared_ptr<const engine::Picture>;

    // Makes the cache folder when it is missing.
    explicit CrossAdTextureInfo(std::string url);

    Texture texture;
    std::string url;
    std::string id;
    std::string filePath;

    void SetTexture(Texture picture) { texture = std::move(picture); }
    const Texture& DonwloadedTexture() const { return texture; }

    // The persistent data path + "/cache".
    static std::string GetCacheFolderPath();
    static void EnsureCacheFolder();
};

} // namespace QOVPlugins
