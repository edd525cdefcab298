// How a match opens for a ship that can be hit: the rig waits low on the field, where it rests in play,
// in every mode and window size, so that the first wave's arrival does not find it in its way.
#include "app/GameScenes.h"
#include "match/EndlessController.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"

#include "engine/io/Device.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHost.h"

#include "support/EndlessScene.h"
#include "support/LevelScene.h"
#include "support/ScreenshotImage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
GameController& LevelStartMatch() {
    return *GameController::Instance();
}
ShipController& Ship() {
    return *LevelStartMatch().PlayerShip();
}

struct WindowSize {
    Vector2Int before = Device::ScreenSize();
    explicit WindowSize(Vector2Int size) { Device::SetScreenSize(size); }
    ~WindowSize() { Device::SetScreenSize(before); }
};

// The first ship's colour, and a square of screen pixels around a world point.
constexpr testsupport::Rgb kShipCyan{79, 195, 247};
Rect AroundOnScreen(Vector3 world, float halfUnits) {
    const Camera& camera = *Camera::main();
    Vector3 centre = camera.WorldToScreenPoint(world);
    float half = halfUnits * camera.pixelsPerUnit();
    return {centre.x - half, centre.y - half, 2 * half, 2 * half};
}

struct LevelStart : ::testing::TestWithParam<Vector2Int> {};
} // namespace

// Level 6 opens with a barrier wall whose laser sweeps the middle of the field a second into play. The
// ship is left alone, as a player who has not touched the screen yet: it must be seen low on the field
// through the entry and still be flying, open to hits, once the wall is up.
TEST_P(LevelStart, TheShipWaitsLowOnTheFieldAndOutlivesTheFirstWaveUntouched) {
    WindowSize size{GetParam()};
    engine::testing::TestHost host{6};
    testsupport::OpenLevel(host, 6);
    const Vector3 rest = Ship().inScreenPosition;
    EXPECT_LT(rest.y, -3) << "the resting place is low on the field";
    EXPECT_NEAR(Ship().myTransform()->position().y, rest.y, 1e-3) << "from the first frame";

    host.EnableDrawing();
    host.Step(74); // the frame at which the wall is spawned and its laser crosses the centre
    auto shot = testsupport::TakeScreenshot(host, "level6_start_" + std::to_string(GetParam().x) + "x" +
                                                      std::to_string(GetParam().y));
    ASSERT_TRUE(shot && shot->ok());
    EXPECT_GT(shot->Count(AroundOnScreen(rest, 0.6f), kShipCyan), 20) << "the ship where it rests";
    EXPECT_EQ(shot->Count(AroundOnScreen({0, 0, 0}, 0.6f), kShipCyan), 0) << "nothing of it at the centre";

    ASSERT_TRUE(host.StepUntil([] { return LevelStartMatch().waveTiming; }, 5)) << "the first wave came";
    host.StepSeconds(2);
    EXPECT_FALSE(Ship().invulnerable) << "the ship is open to hits once in play";
    EXPECT_FALSE(Ship().isDead) << "the first wave's arrival left it flying";
    EXPECT_NEAR(Ship().myTransform()->position().y, rest.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LevelStart,
                         ::testing::Values(Vector2Int{450, 800}, Vector2Int{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The endless and try-ship scenes are built around the same rig: each opens with it at its resting place.
TEST(LevelStartModes, EveryModeOpensWithTheShipAtItsRestingPlace) {
    testsupport::StandInBodies standIns;
    for (const char* scene : {"SceneInGame", "SceneEndless", "SceneTestShip"}) {
        SCOPED_TRACE(scene);
        engine::testing::TestHost host{3};
        RegisterGameScenes();
        host.LoadScene(scene);
        host.Step();
        ASSERT_NE(GameController::Instance(), nullptr);
        const Vector3 rest = Ship().inScreenPosition;
        EXPECT_NEAR(Ship().myTransform()->position().x, rest.x, 1e-3);
        EXPECT_NEAR(Ship().myTransform()->position().y, rest.y, 1e-3);
        ASSERT_TRUE(host.StepUntil([] { return LevelStartMatch().waveTiming; }, 10)) << "the first wave came";
        EXPECT_NEAR(Ship().myTransform()->position().y, rest.y, 1e-3) << "the entry ends where it began";
    }
}
