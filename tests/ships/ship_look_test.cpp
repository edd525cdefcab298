#include "ShipTypeScene.h"

#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"

#include "support/ScreenshotImage.h"

#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct Look {
    const char* id;
    const char* name;
    testsupport::Rgb body;
};
const Look kLooks[] = {
    {"Ship02", "Spitfire", {0x00, 0xe5, 0xff}}, {"Ship03", "RedTail", {0x26, 0xa6, 0x9a}},
    {"Ship04", "Fizard", {0xa5, 0xd6, 0xa7}},   {"Ship05", "Proximo", {0x1d, 0xe9, 0xb6}},
    {"Ship06", "Tempest", {0x64, 0xb5, 0xf6}},  {"Ship07", "Corvus", {0xff, 0xff, 0xff}},
    {"Ship08", "Cryo", {0xb2, 0xeb, 0xf2}},     {"Ship09", "Corsair", {0x69, 0xf0, 0xae}},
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

// Hue in degrees (0 to 360), saturation and value of a colour.
struct Hsv {
    float hue, saturation, value;
};
Hsv ToHsv(engine::Color c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b}), span = high - low;
    float hue = 0;
    if (span > 0)
        hue = high == c.r   ? 60 * std::fmod((c.g - c.b) / span + 6, 6.f)
              : high == c.g ? 60 * ((c.b - c.r) / span + 2)
                            : 60 * ((c.r - c.g) / span + 4);
    return {hue, high > 0 ? span / high : 0, high};
}
// Cyan, sky blue, teal and pale green, or near white: the player's side. Dark blue-greys are panels.
bool Cool(engine::Color c) {
    const Hsv x = ToHsv(c);
    return (x.saturation < 0.15f && x.value > 0.85f) ||
           (x.hue >= 100 && x.hue <= 215 && x.value >= 0.5f && (x.saturation >= 0.3f || x.value >= 0.8f));
}
// Red, orange, gold, magenta: the enemies' side.
bool Warm(engine::Color c) {
    const Hsv x = ToHsv(c);
    return x.saturation > 0.3f && (x.hue < 60 || x.hue > 300);
}

// Everything a ship flies with (its models, shots, clones, shields and hits) reads cool, the Angel warm
// and no boss, mini-boss, elite or enemy in the player's shades, so that the ship is never lost among
// the enemies or against the boss it dives past.
TEST(ShipPalette, ShipsAndTheirShotsAreCoolAndTheEnemiesAreNot) {
    const char* const ships[] = {"valiant", "spitfire", "redtail", "fizard", "proximo",
                                 "tempest", "corvus",   "cryo",    "corsair"};
    const nlohmann::json catalogue = engine::Resources::RequireJson("Render/sprites");
    for (const auto& [name, entry] : catalogue.items()) {
        // Goods and the loot boxes are menu pictures with their own colours; the Dark Valiant is a boss.
        if (name.starts_with("item_") || name.starts_with("box_") || name.find("dark_valiant") != name.npos)
            continue;
        const engine::SpriteShape& shape = engine::SpriteCatalogue::Get(name);
        const bool outlined = shape.outline.a > 0;
        if (std::any_of(std::begin(ships), std::end(ships),
                        [&name](const char* ship) { return name.find(ship) != std::string::npos; })) {
            EXPECT_TRUE(Cool(shape.color)) << name;
            EXPECT_TRUE(!outlined || Cool(shape.outline)) << name << " outline";
        }
        // An enemy's body, that is; thin light outlines and the white hit flashes are its own.
        const bool enemy = name.starts_with("boss_") || name.starts_with("miniboss_") ||
                           name.starts_with("elite_") || name.starts_with("enemy_");
        if (enemy && !name.ends_with("_flash")) {
            EXPECT_FALSE(Cool(shape.color)) << name;
        }
        if (name.find("angel") != std::string::npos) {
            EXPECT_TRUE(Warm(shape.color)) << name;
            EXPECT_TRUE(!outlined || Warm(shape.outline)) << name << " outline";
        }
    }
    for (const char* ship : ships)
        EXPECT_TRUE(engine::SpriteCatalogue::Has(std::string("ship_") + ship + "_e0")) << ship;
}

} // namespace
