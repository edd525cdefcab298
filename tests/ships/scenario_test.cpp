#include "ShipScene.h"

#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/pickups/Item.h"

#include "core/Pooling.h"
#include "enemies/BaseEnemy.h"
#include "support/ScreenshotImage.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

#include <cstdlib>
#include <vector>

namespace {

using engine::Vector3;

class ShipScenario : public ShipScene {
protected:
    Item* DropAtShip(const std::string& name) {
        const Vector3 at = ship->myTransform()->position() + Vector3{0.6f, 0.4f, 0};
        engine::GameObject* object = Pooling::Instance()->SpawnObject(name, at, true, "Items/");
        auto* item = object->GetComponent<Item>();
        item->InititalScatter();
        item->itemName = name;
        match->AddDropItem(item);
        return item;
    }
};

// The whole life of the ship in one seeded run: in, a row shot down, a gun pick-up and an overload,
// a death, the revive, and the exit with one win.
TEST_F(ShipScenario, FlyInFightPowerUpDieReviveAndFlyOut) {
    FlyIn(1);
    EXPECT_EQ(match->startLevelCalls, 1);
    std::vector<BaseEnemy*> row;
    for (int i = 0; i < 5; ++i)
        row.push_back(SpawnEnemy({-2.4f + 1.2f * static_cast<float>(i), 3, 0}, 120));
    ASSERT_TRUE(host.StepUntil([this] { return match->enemies.empty(); }, 15))
        << "the guns alone clear the row";

    DropAtShip("ItemGunUpgrade");
    DropAtShip("ItemOverload");
    ASSERT_TRUE(host.StepUntil([this] { return ship->CurrentPowerUp() == 1 && ship->overLoading; }, 4));

    ship->ShipGetHit();
    EXPECT_TRUE(ship->isDead);
    EXPECT_FALSE(ship->overLoading);
    ASSERT_TRUE(host.StepUntil([this] { return match->gameLoseCalls == 1; }, 3));
    ship->Revive(); // as the revive offer does
    ASSERT_TRUE(host.StepUntil([this] { return !ship->isDead && ship->moveAble; }, 2));
    EXPECT_EQ(ship->CurrentPowerUp(), 1) << "death keeps the power level";

    match->lastWave = true;
    match->GameWin();
    ASSERT_TRUE(host.StepUntil([this] { return match->levelWinCalls > 0; }, 5));
    host.StepSeconds(3);
    EXPECT_EQ(match->levelWinCalls, 1);
    EXPECT_EQ(match->gameLoseCalls, 1);
    EXPECT_TRUE(ship->shipOut);
}

TEST_F(ShipScenario, ScreenshotOfTheValiantAtEvolveThreeShieldUpAndFiring) {
    host.EnableDrawing();
    FlyIn(3);
    ship->ShieldUp();
    SpawnEnemy({1.5f, 4, 0}, 1e6f);
    host.StepSeconds(0.5);
    auto file = host.dataPath() / "valiant.png";
    ASSERT_TRUE(host.Screenshot(file));
    if (const char* keep = std::getenv("STARLANE_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "valiant.png",
                                   std::filesystem::copy_options::overwrite_existing);
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    const Vector3 centre = engine::Camera::main()->WorldToScreenPoint(ship->myTransform()->position());
    // The ship's body in its evolve-3 blue, inside the shield.
    EXPECT_GT(shot.Count({centre.x - 20, centre.y - 30, 40, 40}, {0x03, 0xa9, 0xf4}), 150);
    // The shield's disc around it: below the ship's tail, 0.6 units from its centre, a cyan tint.
    const testsupport::Rgb disc = shot.At(static_cast<int>(centre.x), static_cast<int>(centre.y - 65));
    EXPECT_GT(disc.b, disc.r + 50) << disc.r << "," << disc.g << "," << disc.b;
    EXPECT_GT(disc.g, disc.r + 50);
    const testsupport::Rgb outside = shot.At(static_cast<int>(centre.x), static_cast<int>(centre.y - 110));
    EXPECT_LT(outside.g, 40) << "the background beyond the shield";
    // Cyan shots in flight above the ship, up to the top of the picture.
    ASSERT_GT(shot.height(), centre.y + 100);
    const float above = static_cast<float>(shot.height()) - (centre.y + 100);
    EXPECT_GT(shot.Count({centre.x - 150, centre.y + 100, 300, above}, {0x4d, 0xd0, 0xe1}), 60)
        << "ship at " << centre.x << "," << centre.y << " in " << shot.width() << "x" << shot.height();
}

} // namespace
