#pragma once

#include "engine/loop/Routine.h"
#include "engine/net/Picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

// Small services that several screens share: profile pictures from web addresses with a
// process-wide cache, and an MD5 text digest.
class UtilsFunction {
public:
    // A downloaded picture as the UI shows it: the whole picture, pivot in the middle.
    using AvatarSprite = std::shared_ptr<const engine::Picture>;

    // The most pictures the cache keeps; later ones are shown but not kept.
    static constexpr size_t SIZE_CACHE = 200;
    // A profile picture larger than this in bytes or in pixels, or slower than this, is not shown. The
    // pixels are what the cache keeps: 200 pictures of 512 x 512 hold 200 MiB at most.
    static constexpr size_t AVATAR_MAX_BYTES = 2 * 1024 * 1024;
    static constexpr uint64_t AVATAR_MAX_PIXELS = 512 * 512;
    static constexpr int AVATAR_TIMEOUT_SECONDS = 15;

    // How a picture reaches an object's image: by default its UI image (engine::Image); tests put a
    // stand-in in between.
    struct ImageBinding {
        std::function<bool(engine::GameObject*)> hasImage;
        std::function<void(engine::GameObject*, const AvatarSprite&)> setSprite;
    };
    static void SetImageBinding(ImageBinding binding);

    // Shows the picture at avatar_url in g's image: from the cache, or downloaded when the network
    // can be reached. The download belongs to the leaderboard manager and ends with it. Addresses of
    // 2 characters or fewer, animated pictures (".gif" anywhere in the address) and addresses the
    // network layer refuses (not https, and not http on loopback) are ignored.
    static void LoadSpriteImageFromUrl(const std::string& avatar_url, engine::GameObject* g);

    // A file field of a web form.
    struct FormFile {
        std::string field;
        std::string fileName;
        std::vector<uint8_t> bytes;
    };
    // At the end of the frame, captures the screen as PNG into a form's "image" field named
    // "Screenshot.png". Nothing sends the form; the last one is kept for whoever wants it.
    static engine::Routine TakeScreenshot();
    static const FormFile& LastScreenshotForm();

    // Pictures downloaded in this run, by address; entries are never removed.
    static const std::map<std::string, AvatarSprite, std::less<>>& AvatarCache();

    // The MD5 digest of the text's UTF-8 bytes as 32 lower-case hex digits.
    static std::string getMd5Hash(std::string_view input);
};
