#include "ShipTypeScene.h"

#include "ships/BaseShip.h"
#include "ships/ShipController.h"

#include "support/ScreenshotImage.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

#include <cstdlib>
#include <string>

namespace {

struct Look {
    const char* id;
    const char* name;
    testsupport::Rgb body;
};
const Look kLooks[] = {
    {"Ship02", "Spitfire", {0xff, 0x70, 0x43}}, {"Ship03", "RedTail", {0xe5, 0x39, 0x35}},
    {"Ship04", "Fizard", {0x66, 0xbb, 0x6a}},   {"Ship05", "Proximo", {0xec, 0x40, 0x7a}},
    {"Ship06", "Tempest", {0x5c, 0x6b, 0xc0}},  {"Ship07", "Corvus", {0x7e, 0x57, 0xc2}},
    {"Ship08", "Cryo", {0xe0, 0xf7, 0xfa}},     {"Ship09", "Corsair", {0xff, 0xb3, 0x00}},
};

class ShipLook : public ShipTypeScene, public ::testing::WithParamInterface<int> {};

// Each ship at evolve 3, firing at a body ahead: its model is drawn in its own colour.
TEST_P(ShipLook, EvolveThreeFiringInItsColour) {
    const Look& look = kLooks[GetParam()];
    host.EnableDrawing();
    FlyInShip(look.id, 3);
    SpawnEnemy({1.5f, 3, 0}, 1e6f);
    host.StepSeconds(0.5);
    const std::string name = std::string(look.name) + ".png";
    auto file = host.dataPath() / name;
    ASSERT_TRUE(host.Screenshot(file));
    if (const char* keep = std::getenv("STARLANE_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    const engine::Vector3 centre =
        engine::Camera::main()->WorldToScreenPoint(ship->myTransform()->position());
    EXPECT_GT(shot.Count({centre.x - 20, centre.y - 20, 40, 40}, look.body), 150) << look.name;
}

INSTANTIATE_TEST_SUITE_P(EveryNewShip, ShipLook, ::testing::Range(0, 8),
                         [](const auto& info) { return std::string(kLooks[info.param].name); });

} // namespace
