#include "online/plugin/ZelNetworkUtils.h"

#include "engine/formats/Md5.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/Ref.h"

namespace QOVPlugins {

namespace {
// A cached image or document larger than this is not one of ours.
constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
} // namespace

void ZelNetworkUtils::Fetch(engine::Component& owner, const std::string& url, size_t maxBytes,
                            std::function<void(const engine::HttpResponse&)> answer) {
    // An address off the rule (https, or http on loopback) is answered as refused in a later frame.
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBytes = maxBytes;
    request.maxRedirects = engine::Http::kMaxRedirects;
    engine::Ref<engine::Component> alive(&owner);
    engine::Http::Send(std::move(request), std::move(answer), [alive] { return static_cast<bool>(alive); });
}

void ZelNetworkUtils::DownloadImage(engine::Component& owner, std::shared_ptr<CrossAdTextureInfo> info,
                                    std::function<void(std::shared_ptr<CrossAdTextureInfo>)> callback) {
    std::string url = info->url;
    Fetch(owner, url, kMaxImageBytes, [info, callback](const engine::HttpResponse& response) {
        info->texture = nullptr;
        if (response.Succeeded())
            if (std::optional<engine::Picture> picture = engine::Picture::Decode(response.body))
                info->SetTexture(std::make_shared<const engine::Picture>(std::move(*picture)));
        if (callback)
            callback(info);
    });
}

void ZelNetworkUtils::CheckInternetConnection(engine::Component& owner, std::function<void(bool)> action) {
    std::string page = engine::SettingsStore::GetString(kProbeKey);
    if (isChecking || page.empty()) {
        // One probe at a time; without a page to ask there is nothing to reach.
        if (action)
            action(false);
        return;
    }
    isChecking = true;
    Fetch(owner, page, kMaxDocumentBytes, [action](const engine::HttpResponse& response) {
        isChecking = false;
        if (action)
            action(response.error.empty());
    });
}

std::string ZelNetworkUtils::HashString(std::string_view inputString) {
    return engine::Md5::HexDigest(inputString);
}

std::string ZelNetworkUtils::HashFile(const std::string& filePath) {
    engine::FileContents file = engine::ReadFileAtMost(filePath, kMaxFileBytes);
    return file.state == engine::FileContents::State::Read ? engine::Md5::HexDigest(file.bytes)
                                                           : std::string();
}

} // namespace QOVPlugins
