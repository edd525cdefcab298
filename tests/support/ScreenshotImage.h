#pragma once

#include "engine/math/Vector.h"
#include "engine/net/Picture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine::testing {
class TestHost;
}

namespace testsupport {

struct Rgb {
    int r, g, b;
};

// A PNG screenshot read back for checking the colours where things should be drawn.
class ScreenshotImage {
public:
    explicit ScreenshotImage(const std::filesystem::path& file);

    bool ok() const { return picture_.has_value(); }
    int width() const;
    int height() const;
    // Screen pixels from the bottom-left corner, as the game places things.
    Rgb At(int x, int yFromBottom) const;
    // How many pixels of a screen rectangle are close to a colour.
    int Count(engine::Rect area, Rgb want) const;

private:
    std::optional<engine::Picture> picture_;
};

// A screenshot of the current frame as "<name>.png" in the host's data folder, read back; also copied
// to $STARLANE_SHOTS when that is set, to look at.
std::unique_ptr<ScreenshotImage> TakeScreenshot(engine::testing::TestHost& host, const std::string& name);

} // namespace testsupport
