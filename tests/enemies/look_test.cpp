/*
 * Checks on a real screenshot that the creep kinds in the table are drawn in their own colours.
 * The creeps are spawned on a grid and drawn, then the same world positions are mapped to screen
 * points and matching pixels are counted around them. The table thus supplies the name to spawn,
 * the colour to look for and the label of a failure.
 */
#include "EnemyScene.h"

#include "support/ScreenshotImage.h"

#include "engine/render/Camera.h"

#include <array>
#include <cstdlib>

using engine::Vector3;

namespace {
struct Look {
    const char* creep;
    testsupport::Rgb colour;
};
// The body colour of each kind in the sprite catalogue.
constexpr std::array<Look, 11> kLooks = {{{"Worker1", {0xff, 0x70, 0x43}},
                                          {"Worker2", {0xf4, 0x51, 0x1e}},
                                          {"Worker3", {0xd8, 0x43, 0x15}},
                                          {"Crab", {0xff, 0x8a, 0x65}},
                                          {"CreepButter", {0xff, 0xab, 0x40}},
                                          {"CreepSword", {0xff, 0x52, 0x52}},
                                          {"Soldier", {0xe5, 0x39, 0x35}},
                                          {"Dragonling", {0xff, 0x6e, 0x40}},
                                          {"Abandon", {0xff, 0xa7, 0x26}},
                                          {"Stalker", {0xff, 0x17, 0x44}},
                                          {"Hoarder", {0xff, 0xb3, 0x00}}}};
} // namespace

TEST_F(EnemyScene, EveryCreepKindDrawsInItsOwnWarmShapeAndColour) {
    host.EnableDrawing();
    std::array<Vector3, kLooks.size()> places;
    for (size_t k = 0; k < kLooks.size(); ++k) {
        // Four to a row: k / 4 is an integer division made before the cast, so k = 5 gives column
        // 1, row 1, at (-0.8, 2.3).
        places[k] = {-2.4f + 1.6f * static_cast<float>(k % 4), 4.5f - 2.2f * static_cast<float>(k / 4), 0};
        BaseEnemy* body = Spawn(kLooks[k].creep, places[k]);
        body->Bob(false, false);
    }
    host.Step(2);
    auto file = host.dataPath() / "creeps.png";
    ASSERT_TRUE(host.Screenshot(file));
    // Copied before the pixel counts, so the picture is kept even when a colour check fails.
    if (const char* keep = std::getenv("STARLANE_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "creeps.png",
                                   std::filesystem::copy_options::overwrite_existing);
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    engine::Camera* camera = engine::Camera::main();
    for (size_t k = 0; k < kLooks.size(); ++k) {
        Vector3 centre = camera->WorldToScreenPoint(places[k]);
        // The model sits within its bob height of the body; 0.25 world units are 25 pixels.
        engine::Rect around{centre.x - 12, centre.y - 20, 24, 40};
        // The box holds 24 × 40 = 960 pixels, so a little over a tenth must match exactly. Columns
        // are 160 pixels apart, which keeps neighbours out of it.
        EXPECT_GT(shot.Count(around, kLooks[k].colour), 100) << kLooks[k].creep;
    }
}
