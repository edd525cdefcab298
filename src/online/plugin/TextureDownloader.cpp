/*
 * Answers image requests from memory first, then from a cached file, then by download. A request
 * goes from GetCachedOrLoadTexture to LoadSDCardOrDownload, and both the file and the download
 * path end in Report, which frees the in-flight entry, stores the image and answers the caller.
 * Entries are stored under the id of CrossAdTextureInfo but looked up by HashString of the
 * address, so the two must agree.
 */
#include "online/plugin/TextureDownloader.h"

#include "online/plugin/ReloadDue.h"
#include "online/plugin/ZelNetworkUtils.h"

#include "engine/io/Files.h"
#include "engine/loop/Time.h"

#include <filesystem>

namespace QOVPlugins {

namespace {
// Cached images are small; a larger file is not one of ours.
constexpr size_t kMaxCachedBytes = ZelNetworkUtils::kMaxImageBytes * 4;
constexpr float kFileWaitSeconds = 2;
} // namespace

void TextureDownloader::OnCreated() {
    CrossAdTextureInfo::EnsureCacheFolder();
    engine::DontDestroyOnLoad(gameObject());
}

// The time check runs before the force flag is looked at, so a forced clear can also record a new
// due time. What is removed here are files; images already in memory stay available.
void TextureDownloader::Init(int reloadDurationInHours, bool forceClearCached) {
    mReloadDuration = reloadDurationInHours;
    bool due = IsNeedReload();
    std::filesystem::path folder = CrossAdTextureInfo::GetCacheFolderPath();
    // The error code overloads let a missing folder or a failed removal pass without an exception.
    std::error_code ec;
    if (!(due || forceClearCached) || !std::filesystem::is_directory(folder, ec))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().string().find(".png") != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
}

bool TextureDownloader::IsNeedReload() {
    return ReloadDue::IsNeedReload(kReloadKey, mReloadDuration);
}

bool TextureDownloader::IsTextureDownloaded(const std::string& url) const {
    return cachedTexture.count(ZelNetworkUtils::HashString(url)) > 0;
}

// Null means the image is not in memory; a file for it may still exist.
CrossAdTextureInfo::Texture TextureDownloader::GetCachedTexture(const std::string& url) const {
    auto it = cachedTexture.find(ZelNetworkUtils::HashString(url));
    return it == cachedTexture.end() ? nullptr : it->second;
}

// Builds a fresh info from the address and fills it from the memory map, so the caller sees what
// is stored there rather than the object used for the transfer.
void TextureDownloader::OnCallbackResult(const std::string& url, const Callback& callback) {
    if (!callback)
        return;
    CrossAdTextureInfo info(url);
    info.SetTexture(GetCachedTexture(url));
    callback(info);
}

void TextureDownloader::GetCachedOrLoadTexture(const std::string& url, Callback callback, bool saveToSDCard,
                                               Failure failed) {
    // An advert without that image has nothing to fetch.
    if (url.empty()) {
        if (failed)
            failed();
        return;
    }
    if (IsTextureDownloaded(url)) {
        OnCallbackResult(url, callback);
        return;
    }
    auto info = std::make_shared<CrossAdTextureInfo>(url);
    // One transfer per image: a second request while the first is in flight is dropped; a caller that
    // waits for its answer hears that it will not come, and may ask again later.
    if (!downloadingUrls.try_emplace(info->id, url).second) {
        if (failed)
            failed();
        return;
    }
    LoadSDCardOrDownload(info, std::move(callback), saveToSDCard, std::move(failed));
}

void TextureDownloader::LoadSDCardOrDownload(std::shared_ptr<CrossAdTextureInfo> info, Callback callback,
                                             bool saveSdCard, Failure failed) {
    // The transfer can outlast this component, so the callbacks hold a checked reference instead
    // of using the bare pointer.
    engine::Ref<TextureDownloader> self(this);
    auto report = [self, callback, failed](std::shared_ptr<CrossAdTextureInfo> done) {
        if (self)
            self->Report(done, callback, failed);
    };
    std::error_code ec;
    if (std::filesystem::exists(info->filePath, ec)) {
        StartRoutine(ReadImage(info, report));
        return;
    }
    ZelNetworkUtils::DownloadImage(*this, info,
                                   [self, report, saveSdCard](std::shared_ptr<CrossAdTextureInfo> done) {
                                       // Without an image there is nothing to encode, so a failed
                                       // download goes straight to the report and leaves no file
                                       // behind.
                                       if (self && saveSdCard && done->texture)
                                           self->WriteSDCard(*done);
                                       report(done);
                                   });
}

engine::Routine
TextureDownloader::ReadImage(std::shared_ptr<CrossAdTextureInfo> info,
                             std::function<void(std::shared_ptr<CrossAdTextureInfo>)> report) {
    // The file was there a moment ago; should it vanish, the wait gives up rather than hold the request.
    float waited = 0;
    std::error_code ec;
    // Unscaled time is counted so that a slowed or paused game does not stretch the wait.
    while (!std::filesystem::exists(info->filePath, ec) && waited < kFileWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    // A file that cannot be read or decoded leaves the texture null, which Report takes as a
    // failure.
    engine::FileContents file = engine::ReadFileAtMost(info->filePath, kMaxCachedBytes);
    if (file.state == engine::FileContents::State::Read)
        if (std::optional<engine::Picture> picture = engine::Picture::Decode(file.bytes))
            info->SetTexture(std::make_shared<const engine::Picture>(std::move(*picture)));
    report(info);
}

void TextureDownloader::WriteSDCard(const CrossAdTextureInfo& info) {
    std::vector<uint8_t> png = info.texture->EncodePng();
    // An empty encoding is not written, so no empty file can later be mistaken for a cached image.
    if (png.empty())
        return;
    // A cache write that fails costs only a download next run; the memory copy is used either way.
    CrossAdTextureInfo::EnsureCacheFolder();
    engine::WriteFileAtomic(info.filePath,
                            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

void TextureDownloader::Report(const std::shared_ptr<CrossAdTextureInfo>& info, const Callback& callback,
                               const Failure& failed) {
    // The in-flight entry goes first, so either callback may ask for the same address again at
    // once instead of being dropped as a duplicate.
    downloadingUrls.erase(info->id);
    if (!info->texture) {
        if (failed)
            failed();
        return;
    }
    if (cachedTexture.count(info->id))
        return;
    // The image must be stored before the answer, because OnCallbackResult reads it back from this
    // map.
    cachedTexture[info->id] = info->texture;
    OnCallbackResult(info->url, callback);
}

} // namespace QOVPlugins
