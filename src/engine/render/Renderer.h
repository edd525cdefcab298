#pragma once

#include "engine/math/Vector.h"
#include "engine/net/Picture.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class Painter;

// The drawing back end. Window: a resizable portrait SDL window, the screen letterboxed into it.
// Offscreen: the SDL software renderer on a surface, for screenshots without a display; it draws only
// when a frame is read, as a software frame costs far more than a headless step. Null: draws nothing. The
// screen size (Device::ScreenSize) is the size games lay out for.
class Renderer {
public:
    enum class Backend { Null, Offscreen, Window };

    // Starts the back end and hooks drawing into the frame loop. False when it could not start.
    static bool Init(Backend backend, Vector2Int windowSize = {450, 800});
    static void Shutdown();
    static Backend backend();
    // Whether the window back end shows on a real screen: SDL's offscreen and dummy video drivers,
    // which it falls back to without a display, draw a window nobody sees.
    static bool OnScreen();

    // Reads window events into Input and the application's notices; false once the window is closed.
    static bool PumpEvents();
    // Draws every drawable now (the frame loop does this each frame for the window).
    static void DrawFrame();
    // The window's last drawn frame, letterbox bars and all, or the offscreen surface's drawing of
    // the current state. The null back end has no frames.
    static std::optional<Picture> ReadFrame();
    // The last drawn frame as PNG bytes; empty without a frame.
    static std::vector<uint8_t> CapturePng();
    // Writes the frame ReadFrame gives as a PNG file, or PNG bytes captured earlier.
    static bool SaveScreenshot(const std::filesystem::path& file);
    static bool SaveScreenshot(const std::filesystem::path& file, const std::vector<uint8_t>& png);

    static Painter* painter();
    // Bumped whenever a back end starts or stops: textures made for an older one are already gone.
    static uint64_t generation();
};

} // namespace engine
