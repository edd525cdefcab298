#pragma once

#include "online/plugin/CrossAdTextureInfo.h"
#include "online/plugin/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace QOVPlugins {

// The image cache of the cross-promotion: decoded images in memory for the whole process, PNG files in
// the "/cache" folder across runs, all cleared every so many hours.
class TextureDownloader : public Singleton<TextureDownloader> {
public:
    static constexpr const char* kName = "TextureDownloader";
    static constexpr const char* kReloadKey = "LastTextureLoad";
    using Callback = std::function<void(const CrossAdTextureInfo&)>;
    using Failure = std::function<void()>;

    std::map<std::string, CrossAdTextureInfo::Texture> cachedTexture;
    std::map<std::string, std::string> downloadingUrls;
    int mReloadDuration = 0;

    void Init(int reloadDurationInHours, bool forceClearCached);
    bool IsNeedReload();
    bool IsTextureDownloaded(const std::string& url) const;
    CrossAdTextureInfo::Texture GetCachedTexture(const std::string& url) const;
    // Answers only when an image is available. A caller that must not wait for ever passes `failed`, which
    // runs when this request brings no image: the image did not come, or it was dropped as a duplicate.
    void GetCachedOrLoadTexture(const std::string& url, Callback callback, bool saveToSDCard,
                                Failure failed = {});
    void OnCallbackResult(const std::string& url, const Callback& callback);

protected:
    void OnCreated() override;

private:
    void LoadSDCardOrDownload(std::shared_ptr<CrossAdTextureInfo> info, Callback callback, bool saveSdCard,
                              Failure failed);
    engine::Routine ReadImage(std::shared_ptr<CrossAdTextureInfo> info,
                              std::function<void(std::shared_ptr<CrossAdTextureInfo>)> report);
    void WriteSDCard(const CrossAdTextureInfo& info);
    void Report(const std::shared_ptr<CrossAdTextureInfo>& info, const Callback& callback,
                const Failure& failed);
};

} // namespace QOVPlugins
