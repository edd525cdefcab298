#include "online/plugin/ZelNetworkUtils.h"

#include "online/GameServerConfig.h"

#include "engine/formats/Md5.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

namespace QOVPlugins {

namespace {
constexpr float kProbeWait = 0.1f;
// A cached image or document larger than this is not one of ours.
constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
} // namespace

void ZelNetworkUtils::Fetch(const std::string& url, size_t maxBytes,
                            const std::shared_ptr<std::optional<engine::HttpResponse>>& reply) {
    if (!GameServerConfig::IsAllowedAddress(url)) {
        engine::HttpResponse refused;
        refused.error = "the address is refused: it must be https";
        *reply = refused;
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBytes = maxBytes;
    engine::Http::Send(std::move(request),
                       [reply](const engine::HttpResponse& response) { *reply = response; });
}

engine::Routine
ZelNetworkUtils::DownloadImage(std::shared_ptr<CrossAdTextureInfo> info,
                               std::function<void(std::shared_ptr<CrossAdTextureInfo>)> callback) {
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    Fetch(info->url, kMaxImageBytes, reply);
    co_await engine::WaitUntil([reply] { return reply->has_value(); });
    const engine::HttpResponse& response = **reply;
    info->texture = nullptr;
    if (response.Succeeded())
        if (std::optional<engine::Picture> picture = engine::Picture::Decode(response.body))
            info->SetTexture(std::make_shared<const engine::Picture>(std::move(*picture)));
    if (callback)
        callback(info);
}

engine::Routine ZelNetworkUtils::CheckInternetConnection(std::function<void(bool)> action) {
    if (isChecking)
        co_await engine::WaitForSeconds(kProbeWait);
    isChecking = true;
    std::string page = engine::SettingsStore::GetString(kProbeKey);
    bool reached = false;
    if (!page.empty()) {
        auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
        Fetch(page, kMaxDocumentBytes, reply);
        co_await engine::WaitUntil([reply] { return reply->has_value(); });
        reached = (*reply)->error.empty();
    }
    if (action)
        action(reached);
    isChecking = false;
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
