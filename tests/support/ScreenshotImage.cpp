#include "support/ScreenshotImage.h"

#include "engine/testing/TestHost.h"

#include <SDL_image.h>

#include <cstdlib>

namespace testsupport {

ScreenshotImage::ScreenshotImage(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
}

ScreenshotImage::~ScreenshotImage() {
    SDL_FreeSurface(surface_);
}
int ScreenshotImage::width() const {
    return surface_ ? surface_->w : 0;
}
int ScreenshotImage::height() const {
    return surface_ ? surface_->h : 0;
}

Rgb ScreenshotImage::At(int x, int yFromBottom) const {
    auto* p =
        static_cast<uint8_t*>(surface_->pixels) + (surface_->h - 1 - yFromBottom) * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

int ScreenshotImage::Count(engine::Rect area, Rgb want) const {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
            Rgb c = At(x, y);
            n += std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < 30;
        }
    return n;
}

std::unique_ptr<ScreenshotImage> TakeScreenshot(engine::testing::TestHost& host, const std::string& name) {
    const std::filesystem::path file = host.dataPath() / (name + ".png");
    if (!host.Screenshot(file))
        return nullptr;
    if (const char* keep = std::getenv("STARLANE_SHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return std::make_unique<ScreenshotImage>(file);
}

} // namespace testsupport
