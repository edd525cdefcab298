/*
 * Helpers for screenshots, remote avatar pictures and MD5 text hashes. An avatar request goes from
 * the cache to the network; the reply is shown through the replaceable image binding and then
 * cached for later requests. The binding, the cache and the last screenshot are shared by the
 * whole program.
 */
#include "shell/UtilsFunction.h"

#include "state/PlayServices.h"

#include "engine/formats/Md5.h"
#include "engine/gui/Image.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace {

// Pictures go to the object's UI image unless a test puts its own stand-in in between.
UtilsFunction::ImageBinding binding{
    [](engine::GameObject* g) { return g->GetComponent<engine::Image>() != nullptr; },
    [](engine::GameObject* g, const UtilsFunction::AvatarSprite& picture) {
        if (auto* image = g->GetComponent<engine::Image>())
            image->setPicture(picture);
    }};

// Empty until the first capture, and overwritten by each later one, which also changes what a held
// LastScreenshotForm reference shows.
UtilsFunction::FormFile lastScreenshot;

std::map<std::string, UtilsFunction::AvatarSprite, std::less<>>& Cache() {
    static std::map<std::string, UtilsFunction::AvatarSprite, std::less<>> cache;
    return cache;
}

bool HasImage(engine::GameObject* g) {
    // A replaced binding may have empty functions, and calling an empty std::function throws.
    return g && binding.hasImage && binding.setSprite && binding.hasImage(g);
}

} // namespace

engine::Routine UtilsFunction::TakeScreenshot() {
    // Waits until the frame is drawn, so the capture holds a complete picture.
    co_await engine::WaitForEndOfFrame();
    lastScreenshot = {"image", "Screenshot.png", engine::Renderer::CapturePng()};
}

const UtilsFunction::FormFile& UtilsFunction::LastScreenshotForm() {
    return lastScreenshot;
}

void UtilsFunction::SetImageBinding(ImageBinding newBinding) {
    binding = std::move(newBinding);
}

const std::map<std::string, UtilsFunction::AvatarSprite, std::less<>>& UtilsFunction::AvatarCache() {
    return Cache();
}

void UtilsFunction::LoadSpriteImageFromUrl(const std::string& avatar_url, engine::GameObject* g) {
    if (!g || avatar_url.size() <= 2)
        return;
    PlayServices* services = PlayServices::Current();
    engine::Object* manager = services ? services->PictureDownloads() : nullptr;
    if (!manager || !HasImage(g))
        return;

    auto& cache = Cache();
    // Looked up before the network checks, so a cached picture still appears offline.
    if (auto hit = cache.find(avatar_url); hit != cache.end()) {
        binding.setSprite(g, hit->second);
        return;
    }
    // An animated picture is never shown, so it is not fetched either.
    if (avatar_url.find(".gif") != std::string::npos || !engine::Http::IsAllowedAddress(avatar_url))
        return;
    if (!engine::Http::IsNetworkReachable())
        return;

    // Both objects can be destroyed during the download. The reply looks the target up again
    // through its reference, and the owner's reference tells the request whether its owner still
    // exists.
    engine::Ref<engine::GameObject> target(g);
    engine::Ref<engine::Object> owner(manager);
    engine::Http::GetPicture(
        avatar_url,
        [target, avatar_url](const engine::HttpResponse& response, const engine::Picture* picture) {
            if (response.body.empty() || !picture)
                return;
            engine::GameObject* g = target.get();
            // Checked again because the object or its image may have gone since the request began.
            if (!HasImage(g))
                return;
            // One copy of the picture is shared by the image and the cache, independent of the
            // pointer passed to this callback.
            auto sprite = std::make_shared<const engine::Picture>(*picture);
            binding.setSprite(g, sprite);
            auto& cache = Cache();
            // A full cache keeps its entries and takes no new ones; further pictures are still
            // shown, but downloaded again on the next request. If two requests for one address
            // overlap, emplace keeps the first result.
            if (cache.size() < SIZE_CACHE)
                cache.emplace(avatar_url, std::move(sprite));
        },
        [owner] { return static_cast<bool>(owner); }, AVATAR_TIMEOUT_SECONDS, AVATAR_MAX_BYTES,
        AVATAR_MAX_PIXELS);
}

// The digest is 32 hexadecimal characters for input of any length, empty input included.
std::string UtilsFunction::getMd5Hash(std::string_view input) {
    return engine::Md5::HexDigest(input);
}
