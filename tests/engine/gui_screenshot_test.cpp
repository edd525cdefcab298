#include "app/PlaceholderScene.h"

#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/ScreenshotImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {
using testsupport::Rgb;
using Shot = testsupport::ScreenshotImage;

void ExpectColour(const Shot& shot, int x, int y, Rgb want, const char* what) {
    Rgb got = shot.At(x, y);
    EXPECT_NEAR(got.r, want.r, 4) << what;
    EXPECT_NEAR(got.g, want.g, 4) << what;
    EXPECT_NEAR(got.b, want.b, 4) << what;
}
} // namespace

TEST(GuiScreenshot, TheDemoCanvasDrawsTextsABarADialAndButtonsInPlace) {
    engine::testing::TestHost host;
    SceneManager::Register("PlaceholderScene", BuildPlaceholderScene);
    host.LoadScene("PlaceholderScene");
    host.Step(2);
    auto file = host.dataPath() / "demo.png";
    ASSERT_TRUE(host.Screenshot(file));
    Shot shot(file);
    ASSERT_TRUE(shot.ok());

    const Rgb background{8, 10, 28}, barGreen{0x66, 0xbb, 0x6a}, barBack{0x37, 0x47, 0x4f};
    // The bar: 600 wide at the top, filled to 65% from the left inside a 4-unit border.
    ExpectColour(shot, 80, 1065, barGreen, "filled part of the bar");
    ExpectColour(shot, 440, 1065, barGreen, "just inside the fill's end");
    ExpectColour(shot, 470, 1065, barBack, "just past the fill's end");
    ExpectColour(shot, 640, 1065, barBack, "empty part of the bar");
    // The dial, three quarters swept clockwise from the top: its top-left quarter is empty.
    ExpectColour(shot, 660, 1110, {0xff, 0xa7, 0x26}, "dial, lower right");
    ExpectColour(shot, 620, 1110, {0xff, 0xa7, 0x26}, "dial, lower left");
    ExpectColour(shot, 620, 1150, background, "dial, upper left");
    // The buttons, laid out side by side at the bottom centre.
    ExpectColour(shot, 170, 35, {0x1e, 0x88, 0xe5}, "play button");
    ExpectColour(shot, 550, 35, {0xfb, 0x8c, 0x00}, "shop button");
    ExpectColour(shot, 360, 70, background, "the gap between the buttons");
    // Texts: the title's letters in its colour, white captions on the buttons, none elsewhere.
    EXPECT_GT(shot.Count({100, 1170, 520, 80}, {0x4f, 0xc3, 0xf7}), 2000) << "title";
    EXPECT_GT(shot.Count({200, 50, 100, 40}, {255, 255, 255}), 150) << "PLAY caption";
    EXPECT_GT(shot.Count({20, 1110, 220, 40}, {255, 255, 255}), 300) << "score";
    EXPECT_EQ(shot.Count({170, 30, 20, 70}, {255, 255, 255}), 0) << "the caption is centred";

    // The buttons work: PLAY resets the score label.
    host.Tap({250, 70});
    auto* score = GameObject::Find("Score")->GetComponentInChildren<Text>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text(), "Score 0");
}
