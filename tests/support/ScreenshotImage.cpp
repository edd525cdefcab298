/*
 * Decodes an image file into four-byte pixels and compares their colours with expected ones.
 * Callers count rows from the bottom while the pixels are stored from the top row down, and At
 * does the conversion for Count too. A file that cannot be read leaves no picture: the sizes are
 * then 0, and ok() must hold before At or Count is used.
 */
#include "support/ScreenshotImage.h"

#include "engine/io/Files.h"
#include "engine/testing/TestHost.h"

#include <cstdlib>

namespace testsupport {

ScreenshotImage::ScreenshotImage(const std::filesystem::path& file) {
    if (std::optional<std::string> bytes = engine::ReadFile(file))
        picture_ = engine::Picture::Decode(*bytes);
}

int ScreenshotImage::width() const {
    return picture_ ? picture_->width : 0;
}
int ScreenshotImage::height() const {
    return picture_ ? picture_->height : 0;
}

// The point must lie inside the picture. In one 200 wide and 100 high, (3, 0) is in stored row 99,
// at byte (99 * 200 + 3) * 4 = 79212.
Rgb ScreenshotImage::At(int x, int yFromBottom) const {
    const uint8_t* p = picture_->rgba.data() + (static_cast<size_t>(picture_->height - 1 - yFromBottom) *
                                                    static_cast<size_t>(picture_->width) +
                                                static_cast<size_t>(x)) *
                                                   4;
    return {p[0], p[1], p[2]};
}

int ScreenshotImage::Count(engine::Rect area, Rgb want) const {
    int n = 0;
    // Edges are cut to whole pixels and the far one is left out: x from 10.6 to 12.9 covers
    // columns 10 and 11.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
            Rgb c = At(x, y);
            // The three channel differences are summed: 10, 10 and 9 count as close, 10, 10 and 10
            // do not.
            n += std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < 30;
        }
    return n;
}

std::unique_ptr<ScreenshotImage> TakeScreenshot(engine::testing::TestHost& host, const std::string& name) {
    const std::filesystem::path file = host.dataPath() / (name + ".png");
    if (!host.Screenshot(file))
        return nullptr;
    // The folder must already exist, as a failed copy throws.
    if (const char* keep = std::getenv("STARLANE_SHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return std::make_unique<ScreenshotImage>(file);
}

} // namespace testsupport
