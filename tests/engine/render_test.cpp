#include "app/PlaceholderScene.h"

#include "engine/io/ContentError.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"
#include "support/ScreenshotImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <dlfcn.h>

#include <functional>

using namespace engine;

TEST(Render, HeadlessScreenshotShowsThePlaceholderSprites) {
    engine::testing::TestHost host;
    SceneManager::Register("PlaceholderScene", BuildPlaceholderScene);
    host.LoadScene("PlaceholderScene");
    host.Step(2);
    auto file = host.dataPath() / "shot.png";
    ASSERT_TRUE(host.Screenshot(file));
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 720);
    EXPECT_EQ(shot.height(), 1280);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    auto expectColour = [&](Vector3 world, testsupport::Rgb want, const char* what) {
        Vector3 s = camera->WorldToScreenPoint(world);
        testsupport::Rgb got = shot.At(static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_NEAR(got.r, want.r, 3) << what;
        EXPECT_NEAR(got.g, want.g, 3) << what;
        EXPECT_NEAR(got.b, want.b, 3) << what;
    };
    expectColour({-2.4f, 3.2f, 0}, {0xef, 0x53, 0x50}, "an enemy");
    expectColour({1.5f, 0, 0}, {0xff, 0xd5, 0x4f}, "the coin");
    expectColour({3.4f, -5.9f, 0}, {8, 10, 28}, "background");
}

namespace {
struct DrawCounter : Drawable {
    int draws = 0;
    void Draw(Painter&, const Camera*) override { ++draws; }
};
} // namespace

// A software frame costs far more than a headless step: only the frame a screenshot is taken of is
// drawn, and each screenshot draws the state as it is then.
TEST(Render, OffscreenDrawsOnlyTheFramesThatAreTaken) {
    engine::testing::TestHost host;
    SceneManager::Register("Counted", [] { GameObject::Create("Main Camera")->AddComponent<Camera>(); });
    host.LoadScene("Counted");
    auto* counter = GameObject::Create("counter")->AddComponent<DrawCounter>();
    host.EnableDrawing();
    host.Step(3);
    EXPECT_EQ(counter->draws, 0);
    ASSERT_TRUE(host.Screenshot(host.dataPath() / "first.png"));
    EXPECT_EQ(counter->draws, 1);
    host.Step(5);
    EXPECT_EQ(counter->draws, 1) << "the steps after a screenshot draw nothing";

    Camera::main()->backgroundColor = Color::FromBytes(200, 40, 40);
    auto second = host.dataPath() / "second.png";
    ASSERT_TRUE(host.Screenshot(second));
    EXPECT_EQ(counter->draws, 2);
    testsupport::ScreenshotImage shot(second);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.Count({0, 0, 720, 1280}, {200, 40, 40}), 720 * 1280) << "the state now, not a stale frame";
}

TEST(Render, CameraConvertsBothWaysAndUnknownSpritesAreLabelledBoxes) {
    engine::testing::TestHost host;
    SceneManager::Register("Empty", [] {});
    host.LoadScene("Empty");
    auto* go = GameObject::Create("cam");
    go->transform()->setPosition({1, 2, -10});
    auto* camera = go->AddComponent<Camera>();
    Vector3 screen = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(screen.x, 360, 1e-3);
    EXPECT_NEAR(screen.y, 640, 1e-3);
    Vector3 back = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(back.x, 1 - 6.4f * 720.f / 1280.f, 1e-4);
    EXPECT_NEAR(back.y, 2 - 6.4f, 1e-4);
    EXPECT_EQ(SpriteCatalogue::Get("no_such_sprite").kind, SpriteShape::Kind::Missing);
    EXPECT_TRUE(SpriteCatalogue::Has("placeholder_ship"));
}

// The catalogue is a file a designer edits: every damage is a content error naming the entry and key,
// never a read past a short list or a conversion error from the JSON library.
TEST(Render, DamagedCatalogueEntriesNameTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shape": "circle", "size": [0.129]})", "s.size"},
        {R"({"shape": [0.9, 0.9]})", "s.shape"},
        {R"({"color": "#$fc3f7"})", "s.color"},
        {R"({"color": "#fff80"})", "s.color"},
        {R"({"outline": ["a", 1, 1]})", "s.outline"},
        {R"({"size": {"w": 1}})", "s.size"},
        {R"({"radius": "big"})", "s.radius"},
        {R"({"shape": "polygon", "points": [[0, 0], [1], [1, 1]]})", "s.points[1]"},
        {R"({"shape": "polygon", "points": 3})", "s.points"},
        {R"([1, 2])", "s"},
    };
    for (const auto& [text, key] : cases) {
        try {
            SpriteCatalogue::Parse("s", nlohmann::json::parse(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Render/sprites.json: ") + key + ":"),
                      std::string::npos)
                << e.what();
        }
    }
    SpriteShape shape = SpriteCatalogue::Parse(
        "tri", nlohmann::json::parse(R"({"shape": "polygon", "color": "#102030", "size": [2, 3],
                                         "points": [[0, 0.5], [-0.5, -0.5], [0.5, -0.5]]})"));
    EXPECT_EQ(shape.kind, SpriteShape::Kind::Polygon);
    EXPECT_EQ(shape.points.size(), 3u);
    EXPECT_FLOAT_EQ(shape.size.y, 3);
    EXPECT_EQ(shape.color, Color::FromBytes(0x10, 0x20, 0x30));
}

namespace {
// A software renderer on a 200x200 surface, as the headless screenshots draw.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool Red(int x, int yFromBottom) const {
        Uint32 pixel = static_cast<Uint32*>(surface->pixels)[(199 - yFromBottom) * surface->pitch / 4 + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
        return r > 200;
    }
};
} // namespace

// The software renderer (headless screenshots) once filled a diamond's fan as two boxes.
TEST(Render, ADiamondFillsAsADiamondOnTheSoftwareRenderer) {
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    Painter painter(target.renderer, {200, 200});
    painter.Clear(Color::black());
    painter.FillPolygon({{100, 150}, {60, 100}, {100, 50}, {140, 100}}, Color::red());
    SDL_RenderPresent(target.renderer);
    EXPECT_TRUE(target.Red(100, 100)) << "centre";
    EXPECT_TRUE(target.Red(100, 140)) << "near the top point";
    EXPECT_TRUE(target.Red(70, 100)) << "near the left point";
    EXPECT_FALSE(target.Red(65, 55)) << "bottom-left corner of the bounding box";
    EXPECT_FALSE(target.Red(135, 145)) << "top-right corner of the bounding box";
    EXPECT_FALSE(target.Red(130, 60)) << "bottom-right corner of the bounding box";
}

// An opaque fill over the whole screen is drawn as a clear, which knows no clip.
TEST(Render, AFullScreenFillInsideAClipStaysInTheClip) {
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    Painter painter(target.renderer, {200, 200});
    painter.Clear(Color::black());
    painter.PushClip({50, 50, 100, 100});
    painter.FillRect({0, 0, 200, 200}, Color::red());
    painter.PopClip();
    SDL_RenderPresent(target.renderer);
    EXPECT_TRUE(target.Red(100, 100)) << "inside the clip";
    EXPECT_FALSE(target.Red(10, 10)) << "outside the clip";
    painter.FillRect({-1, -1, 202, 202}, Color::red());
    SDL_RenderPresent(target.renderer);
    EXPECT_TRUE(target.Red(10, 10)) << "unclipped, the fill covers everything";
}

namespace {
// A screenshot of the placeholder scene in a real window back end of the given size: SDL's offscreen
// video driver gives one without a display. `dress` adds to the scene before it is drawn.
testsupport::ScreenshotImage PlaceholderInWindow(
    engine::testing::TestHost& host, Vector2Int window, const std::function<void()>& dress = [] {}) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    EXPECT_TRUE(Renderer::Init(Renderer::Backend::Window, window));
    EXPECT_FALSE(Renderer::OnScreen()) << "nobody sees an offscreen window";
    SceneManager::Register("PlaceholderScene", BuildPlaceholderScene);
    host.LoadScene("PlaceholderScene");
    dress();
    host.Step(2);
    auto file = host.dataPath() / "window.png";
    EXPECT_TRUE(Renderer::SaveScreenshot(file));
    // The offscreen window draws through Mesa's EGL, which keeps memory in its globals. SDL unloads it
    // when video stops, and the leak checker at exit would report that memory as lost: the libraries
    // stay loaded for the rest of the process (where they are not loaded, nothing happens).
    for (const char* library :
         {"libEGL.so.1", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    Renderer::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    return testsupport::ScreenshotImage(file);
}
} // namespace

TEST(Render, AScreenshotOfAResizedWindowIsWhatTheWindowShows) {
    engine::testing::TestHost host;
    testsupport::ScreenshotImage shot = PlaceholderInWindow(host, {900, 350});
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 900);
    EXPECT_EQ(shot.height(), 350);
    // The 720x1280 screen is letterboxed into the middle of the window at 350/1280 of its size.
    const float scale = 350.f / 1280.f, left = (900 - 720 * scale) / 2;
    Vector3 enemy = Camera::main()->WorldToScreenPoint({-2.4f, 3.2f, 0});
    testsupport::Rgb got =
        shot.At(static_cast<int>(left + enemy.x * scale), static_cast<int>(enemy.y * scale));
    EXPECT_NEAR(got.r, 0xef, 3);
    EXPECT_NEAR(got.g, 0x53, 3);
    EXPECT_NEAR(got.b, 0x50, 3);
    EXPECT_EQ(shot.Count({0, 0, 100, 350}, {0, 0, 0}), 0) << "the bars are drawn, not left empty";
}

// An opaque backdrop over the whole screen is painted as a clear of the window, which would paint the
// letterbox bars as well: they keep the camera's colour, and a window of the screen's shape is backdrop
// to its edges.
TEST(Render, AFullScreenBackdropCoversTheScreenAndLeavesTheLetterboxBars) {
    const testsupport::Rgb backdrop{0x0a, 0x14, 0x26}, bars{8, 10, 28};
    struct Case {
        Vector2Int window;
        int screenLeft, screenWidth;
    };
    // 900x350 shows the screen at 350/1280 of its size: 196 pixels wide from column 352.
    for (Case c : {Case{{900, 350}, 352, 196}, Case{{360, 640}, 0, 360}}) {
        engine::testing::TestHost host;
        testsupport::ScreenshotImage shot = PlaceholderInWindow(host, c.window, [] {
            GameObject::Create("Backdrop")
                ->AddComponent<SpriteRenderer>("bg_map_old_1")
                ->setSortingLayerName("Background");
        });
        ASSERT_TRUE(shot.ok());
        auto expectColour = [&](int x, int y, testsupport::Rgb want, const char* what) {
            testsupport::Rgb got = shot.At(x, y);
            EXPECT_TRUE(std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 &&
                        std::abs(got.b - want.b) <= 1)
                << c.window.x << "x" << c.window.y << ", " << what << " at " << x << "," << y << ": " << got.r
                << " " << got.g << " " << got.b;
        };
        const int top = c.window.y - 2, right = c.screenLeft + c.screenWidth - 1;
        for (int y : {1, c.window.y / 2, top}) {
            if (c.screenLeft > 0) {
                expectColour(0, y, bars, "the left bar");
                expectColour(c.screenLeft - 1, y, bars, "the left bar by the screen");
                expectColour(right + 1, y, bars, "the right bar by the screen");
            }
            // The screen's edges, clear of the placeholder sprites.
            expectColour(c.screenLeft, y, backdrop, "the screen's left edge");
            expectColour(right, y, backdrop, "the screen's right edge");
        }
    }
}
