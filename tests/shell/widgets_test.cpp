/*
 * Checks the layout arithmetic of the tooltip, the notch offset and the grid fitters, and then the
 * camera shake. The layout tests call static functions with plain numbers and need no scene. The
 * shake test runs a host with a tagged camera and follows one shake through play, pause and end.
 */
#include "core/CameraShake.h"
#include "core/ui/NotchFix.h"
#include "core/ui/UIGridLayoutGroupFixCellSizeByScreenWidth.h"
#include "core/ui/UIGridLayoutGroupFixSpacingByScreenWidth.h"
#include "shell/Tooltip.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Tooltip, IsPushedBackInsideItsParent) {
    struct Case {
        Vector2 position, expected;
    };
    // Positions are centres measured from the parent's middle, so the parent reaches from -360 to
    // 360 and from -640 to 640. At (300, 620) the right edge is at 400 and the top at 670, which
    // gives shifts of -40 and -30. The panel 800 wide sticks out 40 on both sides, and its shifts
    // cancel out.
    const Vector2 panel{200, 100}, parent{720, 1280};
    // The left edge 30 units outside moves 30 right; the middle stays; the top edge comes down.
    for (Case c : {Case{{-290, 0}, {-260, 0}}, Case{{0, 0}, {0, 0}}, Case{{300, 620}, {260, 590}}})
        EXPECT_EQ(Tooltip::KeepInside(c.position, panel, parent), c.expected);
    // A panel wider than its parent gets both shifts.
    EXPECT_EQ(Tooltip::KeepInside({0, 0}, {800, 100}, parent), (Vector2{0, 0}));
}

TEST(ScreenFitters, NotchOffsetOnlyForScreensTallerThan37To18) {
    // 2340 / 1080 is about 2.17, above 37 / 18 at about 2.06. The first two sizes in the loop are
    // exactly 37 to 18, so the limit itself gets no offset.
    EXPECT_NEAR(NotchFix::TopOffsetFor(1080, 2340), -48.36f, 0.01f);
    for (auto [w, h] : {std::pair{1080, 2220}, {1440, 2960}, {1080, 1920}})
        EXPECT_EQ(NotchFix::TopOffsetFor(w, h), 0);
}

TEST(ScreenFitters, GridCellsAndSpacingInWholeReferenceUnits) {
    EXPECT_EQ(UIGridLayoutGroupFixCellSizeByScreenWidth::CellWidthFor(1080, 1920, 1280, 3, 190), 646);
    EXPECT_EQ(UIGridLayoutGroupFixCellSizeByScreenWidth::CellWidthFor(1080, 2400, 1280, 3, 190), 574);
    // 1080x1920 scaled to a height of 1280 is 720 wide; three columns of 200 leave 120, which over
    // four gaps is 30.
    EXPECT_EQ(UIGridLayoutGroupFixSpacingByScreenWidth::SpacingFor(1080, 1920, 1280, 3, 200), 30);
}

TEST(CameraShake, EveryShakeHasTheSameAmplitudeAndEndsInGameTime) {
    engine::testing::TestHost host;
    SceneManager::Register("Shake", [] {
        auto* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 0, -10});
        go->AddComponent<Camera>();
    });
    host.LoadScene("Shake");
    CameraShake* shake = CameraShake::Instance();
    ASSERT_NE(shake, nullptr);
    shake->Shake(1.0f, 0.3f);
    // The 0.3 passed in does not set the amplitude.
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.05f);
    host.StepSeconds(0.5);
    Vector3 p = Camera::main()->transform()->position();
    EXPECT_LE((p - Vector3{0, 0, -10}).magnitude(), 0.05f + 1e-5f);
    Time::setTimeScale(0);
    host.StepSeconds(2);
    EXPECT_GT(shake->shakeDuration, 0) << "a paused game keeps shaking";
    Time::setTimeScale(1);
    // 0.5 s and 0.6 s of running time exceed the 1 s asked for, the paused 2 s not counting, and
    // the camera is back at rest.
    host.StepSeconds(0.6);
    EXPECT_EQ(Camera::main()->transform()->position(), (Vector3{0, 0, -10}));
}
