#include "app/PlaceholderScene.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/testing/TestHost.h"
#include "support/ScreenshotImage.h"

#include <gtest/gtest.h>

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
