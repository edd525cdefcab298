/*
 * Owns the one SDL window or offscreen surface, its renderer and the painter, all in a single
 * shared state. Init picks the back end and hooks DrawFrame into the frame loop, where it runs
 * only while a window exists; offscreen drawing happens when ReadFrame asks for it. PumpEvents
 * turns SDL events into pointer, key, text, focus and pause notices. Screenshots go from ReadFrame
 * through CapturePng to SaveScreenshot.
 */
#include "engine/render/Renderer.h"

#include "engine/input/Input.h"
#include "engine/input/PointerFeed.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {
// At most one of window and surface is set, and the renderer draws into that one. For the Null
// back end all three stay null.
struct RendererState {
    Renderer::Backend backend = Renderer::Backend::Null;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<Painter> painter;
    // Holds borrowed pointers, valid only within one DrawFrame, which refills it; keeping the
    // vector as state reuses its storage between frames.
    std::vector<Drawable*> order;
    bool hooked = false;
    uint64_t generation = 0;
};

RendererState& TheRenderer() {
    static RendererState s;
    return s;
}

// World drawables come before screen-space ones, so the latter are painted on top; then layer,
// order and serial decide. std::sort is not stable, so the serial is what keeps equal drawables
// from swapping places between frames.
bool Sorted(const Drawable* a, const Drawable* b) {
    if (a->screenSpace() != b->screenSpace())
        return !a->screenSpace();
    if (a->sortingLayerIndex() != b->sortingLayerIndex())
        return a->sortingLayerIndex() < b->sortingLayerIndex();
    if (a->sortingOrder != b->sortingOrder)
        return a->sortingOrder < b->sortingOrder;
    return a->serial() < b->serial();
}

// Game screen coordinates grow upwards: on a screen 800 high, an SDL y of 100 becomes 700.
Vector2 ToScreen(int x, int y) {
    // SDL's logical coordinates have their origin at the top left.
    return {static_cast<float>(x), static_cast<float>(Device::ScreenSize().y - y)};
}

// Finger positions come as fractions of the window.
Vector2 FingerToScreen(float x, float y) {
    const Vector2Int screen = Device::ScreenSize();
    // Fractions also count from the top, so y = 0.25 on a screen 800 high becomes 600.
    return {x * static_cast<float>(screen.x), (1 - y) * static_cast<float>(screen.y)};
}

// The window's one pointer, fed by its mouse and touch events.
PointerFeed pointer;
} // namespace

bool Renderer::Init(Backend backend, Vector2Int windowSize) {
    auto& s = TheRenderer();
    // A second Init replaces the running back end: the old window or surface is released before a
    // new one is made, and the generation moves on so that textures of the old renderer read as
    // gone.
    Shutdown();
    ++s.generation;
    s.backend = backend;
    Vector2Int screen = Device::ScreenSize();
    if (backend == Backend::Window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("no display: {}", SDL_GetError());
            // Nothing has been created yet, so resetting the back end is enough here; the later
            // failures need a full Shutdown.
            s.backend = Backend::Null;
            return false;
        }
        s.window = SDL_CreateWindow("Starlane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize.x,
                                    windowSize.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (s.window)
            s.renderer =
                SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without an accelerated renderer the window still opens, drawn by SDL's software one and
        // without the request for vsync.
        if (s.window && !s.renderer)
            s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
        // Catches both failures at once, as a missing window leaves the renderer null too. The
        // error is logged before Shutdown, whose SDL calls could replace the message.
        if (!s.renderer) {
            Log::Error("a window of {}x{} cannot be opened: {}", windowSize.x, windowSize.y, SDL_GetError());
            Shutdown();
            return false;
        }
        // The game lays out for the screen size; SDL letterboxes it into whatever the window is.
        SDL_RenderSetLogicalSize(s.renderer, screen.x, screen.y);
    } else if (backend == Backend::Offscreen) {
        s.surface = SDL_CreateRGBSurfaceWithFormat(0, screen.x, screen.y, 32, SDL_PIXELFORMAT_RGBA32);
        if (s.surface)
            s.renderer = SDL_CreateSoftwareRenderer(s.surface);
        if (!s.renderer) {
            Log::Error("no offscreen surface: {}", SDL_GetError());
            Shutdown();
            return false;
        }
    }
    // Made for the Null back end as well, with a null renderer, so painter() gives a non-null
    // pointer after any successful Init.
    s.painter = std::make_unique<Painter>(s.renderer, screen);
    // The hook outlives Shutdown and is added only once; a second one would draw each frame twice
    // after a restart. It looks up the window at every call, so it follows whichever back end is
    // current.
    if (!s.hooked) {
        s.hooked = true;
        Application::AddHook(FramePhase::Draw, [] {
            if (TheRenderer().window)
                DrawFrame();
        });
    }
    return true;
}

// Can be called repeatedly or before any Init, since each handle is checked and then nulled. The
// renderer goes before the surface or window it draws into.
void Renderer::Shutdown() {
    auto& s = TheRenderer();
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.surface)
        SDL_FreeSurface(s.surface);
    if (s.window)
        SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.surface = nullptr;
    s.window = nullptr;
    s.painter.reset();
    s.backend = Backend::Null;
    ++s.generation;
}

Renderer::Backend Renderer::backend() {
    return TheRenderer().backend;
}

bool Renderer::OnScreen() {
    if (!TheRenderer().window)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}
uint64_t Renderer::generation() {
    return TheRenderer().generation;
}
Painter* Renderer::painter() {
    return TheRenderer().painter.get();
}

bool Renderer::PumpEvents() {
    // Without a window nothing can be closed, so the other back ends report open at once and leave
    // the SDL queue alone.
    if (TheRenderer().backend != Backend::Window)
        return true;
    SDL_Event e;
    bool open = true;
    // Drains the whole queue; a quit request only sets the result, and events queued behind it are
    // still delivered.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        // SDL's copies of touches as mouse events are skipped: the finger events stand for them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                pointer.MouseDown(e.button.button, ToScreen(e.button.x, e.button.y));
                // A drag that leaves the window goes on until the release.
                if (pointer.down())
                    SDL_CaptureMouse(SDL_TRUE);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointer.MouseMove(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                pointer.MouseUp(e.button.button, ToScreen(e.button.x, e.button.y));
                // Capture ends only when the pointer is no longer down, so releasing some other
                // button does not cut off a drag.
                if (!pointer.down())
                    SDL_CaptureMouse(SDL_FALSE);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                float notches = static_cast<float>(e.wheel.y);
                // SDL reports the opposite sign when the system's scroll direction is flipped;
                // negating gives the same sign for both settings, so a flipped -1 becomes 1.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    notches = -notches;
                pointer.Wheel(ToScreen(x, y), notches);
            }
            break;
        case SDL_FINGERDOWN:
            pointer.FingerDown(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            pointer.FingerMove(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            pointer.FingerUp(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // Only these five keys are passed on as keys; typed characters arrive separately as
            // SDL_TEXTINPUT.
            if (e.key.keysym.sym == SDLK_ESCAPE)
                Input::QueueKeyDown(Key::Escape);
            if (e.key.keysym.sym == SDLK_AC_BACK)
                Input::QueueKeyDown(Key::Back);
            if (e.key.keysym.sym == SDLK_SPACE)
                Input::QueueKeyDown(Key::Space);
            if (e.key.keysym.sym == SDLK_RETURN)
                Input::QueueKeyDown(Key::Return);
            if (e.key.keysym.sym == SDLK_BACKSPACE)
                Input::QueueKeyDown(Key::Backspace);
            break;
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Application::NotifyFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                pointer.FocusLost();
                Application::NotifyFocus(false);
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                Application::NotifyPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                Application::NotifyPause(false);
            break;
        default:
            break;
        }
    }
    return open;
}

void Renderer::DrawFrame() {
    auto& s = TheRenderer();
    // The painter is null before the first Init and after Shutdown, so a call at either time does
    // nothing.
    if (!s.painter || s.painter->drawsNothing())
        return;
    Camera* camera = Camera::main();
    // A scene without a main camera is cleared to black and its drawables still get their call,
    // with a null camera that each must handle.
    s.painter->Clear(camera ? camera->backgroundColor : Color::black());
    s.order.clear();
    for (Drawable* d : Drawable::All())
        if (d->isActiveAndEnabled())
            s.order.push_back(d);
    std::sort(s.order.begin(), s.order.end(), Sorted);
    for (Drawable* d : s.order)
        d->Draw(*s.painter, camera);
    // Flushing comes last among the painter's calls and before the frame is presented or,
    // offscreen, read back.
    s.painter->Flush();
    if (s.window)
        SDL_RenderPresent(s.renderer);
}

// Gives nullopt without a renderer or when the read fails. The logical size is switched off for
// the read and put back on both outcomes.
std::optional<Picture> Renderer::ReadFrame() {
    auto& s = TheRenderer();
    if (!s.renderer) {
        Log::Error("no frame to read: the null back end draws nothing");
        return std::nullopt;
    }
    // The frame hook skips the offscreen back end, so its picture is drawn here, on demand.
    if (!s.window)
        DrawFrame();
    // Under a logical size SDL reads only the letterboxed screen, and in logical units, so a resized
    // window would come out squeezed into a corner; the whole output is read without it.
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(s.renderer, &logicalWidth, &logicalHeight);
    SDL_RenderSetLogicalSize(s.renderer, 0, 0);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    Picture frame;
    frame.width = w;
    frame.height = h;
    // Four bytes a pixel with no padding between rows: 450 by 800 takes 1,440,000 bytes at a pitch
    // of 1,800. The size is widened to size_t before multiplying so that it cannot overflow int.
    frame.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    bool read =
        SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), w * 4) == 0;
    if (!read)
        Log::Error("frame not read: {}", SDL_GetError());
    // A width of 0 means no logical size was set, as with the offscreen back end, so there is
    // nothing to restore.
    if (logicalWidth > 0)
        SDL_RenderSetLogicalSize(s.renderer, logicalWidth, logicalHeight);
    return read ? std::optional<Picture>(std::move(frame)) : std::nullopt;
}

std::vector<uint8_t> Renderer::CapturePng() {
    auto frame = ReadFrame();
    return frame ? frame->EncodePng() : std::vector<uint8_t>{};
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    return SaveScreenshot(file, CapturePng());
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, const std::vector<uint8_t>& png) {
    std::string error;
    // A mistyped folder is reported, not made: the picture would be written somewhere unexpected.
    std::error_code ec;
    // A bare file name has no parent and skips this check. The error_code overload makes a failed
    // lookup count as a missing folder instead of throwing.
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
        Log::Error("screenshot {} not written: the folder {} does not exist", file.string(),
                   file.parent_path().string());
        return false;
    }
    // Empty bytes mean that no frame was captured; no file is written then, and the log line ends
    // without a reason because error is still empty.
    if (!png.empty() &&
        WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                        &error))
        return true;
    Log::Error("screenshot {} not written{}{}", file.string(), error.empty() ? "" : ": ", error);
    return false;
}

} // namespace engine
