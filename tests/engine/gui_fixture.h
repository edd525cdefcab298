/*
 * Gives the GUI tests a running host and compares rectangles to within a hundredth of a unit. The
 * constructor sizes the screen, loads a scene whose builder does nothing and puts a canvas in it,
 * so that a derived test starts with root and canvas ready to hang its own rectangles on.
 */
#pragma once

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Device.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

// A headless game on an empty scene with one canvas, at a chosen screen size (put back afterwards).
class GuiTest : public ::testing::Test {
protected:
    // The old size is read in the initializer list, before the body overwrites it on the device,
    // whose setting outlasts this object.
    explicit GuiTest(engine::Vector2Int screen = {720, 1280}) : screen_(engine::Device::ScreenSize()) {
        engine::Device::SetScreenSize(screen);
        engine::SceneManager::Register("GuiEmpty", [] {});
        host.LoadScene("GuiEmpty");
        root = engine::RectTransform::CreateObject("Canvas");
        canvas = root->gameObject()->AddComponent<engine::Canvas>();
    }
    ~GuiTest() override { engine::Device::SetScreenSize(screen_); }

    // A UI rectangle below `parent`, anchored at one point of it.
    static engine::RectTransform* Box(engine::Transform* parent, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size,
                                      const char* name = "Box") {
        auto* rt = engine::RectTransform::CreateObject(name, parent);
        // With both anchors on one point the parent's size adds nothing, so the size delta is the
        // box's own size.
        rt->setAnchors(anchor, anchor);
        rt->setAnchoredPosition(position);
        rt->setSizeDelta(size);
        return rt;
    }

    engine::Vector2Int screen_;
    engine::testing::TestHost host;
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

inline void ExpectRect(engine::Rect got, engine::Rect want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.width, want.width, 0.01) << what;
    EXPECT_NEAR(got.height, want.height, 0.01) << what;
}
