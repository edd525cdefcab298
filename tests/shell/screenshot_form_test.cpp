/*
 * Runs the screenshot coroutine for one frame with drawing enabled and checks that the form it
 * leaves behind holds a PNG.
 */
#include "core/CoroutineExecutor.h"
#include "shell/UtilsFunction.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

TEST(UtilsScreenshot, TheFrameGoesIntoTheFormAsAPng) {
    engine::testing::TestHost host;
    engine::SceneManager::Register(
        "Shot", [] { engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>(); });
    host.LoadScene("Shot");
    host.EnableDrawing();
    CoroutineExecutor::Instance()->ExecuteCoroutine(UtilsFunction::TakeScreenshot());
    host.Step();
    const auto& form = UtilsFunction::LastScreenshotForm();
    EXPECT_EQ(form.field, "image");
    EXPECT_EQ(form.fileName, "Screenshot.png");
    // A PNG opens with an eight-byte signature whose second to fourth bytes spell its name, hence
    // the minimum size and the offset of 1.
    ASSERT_GT(form.bytes.size(), 8u);
    EXPECT_EQ(std::string(form.bytes.begin() + 1, form.bytes.begin() + 4), "PNG");
}
