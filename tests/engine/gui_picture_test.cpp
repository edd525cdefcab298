/*
 * Checks in a screenshot that a picture set on an Image at run time is drawn in place of the
 * sprite the Image was created with.
 */
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/ScreenshotImage.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(GuiPicture, ADownloadedPictureTakesTheSpritesPlace) {
    engine::testing::TestHost host;
    SceneManager::Register("Picture", [] {
        RectTransform* root = RectTransform::CreateObject("Canvas");
        root->gameObject()->AddComponent<Canvas>();
        RectTransform* rect = RectTransform::CreateObject("Avatar", root);
        rect->setSizeDelta({200, 200});
        rect->gameObject()->AddComponent<Image>("white");
    });
    host.LoadScene("Picture");
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = 2;
    // Four opaque red pixels, two by two: stretched over the rectangle they stay one colour, easy
    // to tell from the white sprite.
    picture->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    GameObject::Find("Avatar")->GetComponent<Image>()->setPicture(picture);
    host.Step();
    auto file = host.dataPath() / "picture.png";
    ASSERT_TRUE(host.Screenshot(file));
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    // The sample lies well inside the 200 by 200 avatar and holds 120 * 120 = 14400 pixels, so
    // nearly all of them must be red.
    EXPECT_GT(shot.Count({300, 580, 120, 120}, {255, 0, 0}), 14000)
        << "the picture fills the image's rectangle";
    EXPECT_EQ(shot.Count({300, 580, 120, 120}, {255, 255, 255}), 0) << "the sprite is not drawn under it";
}
