/*
 * Drives the ship with simulated presses and drags and checks where it comes to rest. The fixture
 * flies the ship in and parks it at (0, -3), so the expected positions can be worked out from that
 * start. A press has to come before the drag, since it ties the finger to the ship.
 */
#include "ShipScene.h"

#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"

#include "core/Static.h"
#include "core/ui/UIBuilder.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/SettingsStore.h"

namespace {

using engine::Vector2;

class ShipControl : public ShipScene {
protected:
    void SetUp() override {
        FlyIn();
        ship->myTransform()->setPosition({0, -3, 0});
    }
    // Drags to a world point over enough frames for the ship to settle.
    void DragTo(Vector2 world) {
        host.PointerMove(Screen(world));
        host.Step(30);
    }
};

TEST_F(ShipControl, StyleAKeepsTheOffsetOfTheTouch) {
    ship->ChangeControlStyle(true);
    // The ship is at x = 0, so this press fixes an offset of 2; the finger at -1 then puts the
    // ship at -1 + 2 = 1.
    Press({-2, -3});
    DragTo({-1, -3});
    EXPECT_NEAR(ShipPosition().x, 1, 1e-3) << "touching 2 left and dragging 1 right moves 1 right";
    EXPECT_NEAR(ShipPosition().y, -3, 1e-3);
    // Style A is stored as 1 and style B as 0; the default of -1 would show that nothing was
    // written.
    EXPECT_EQ(engine::SettingsStore::GetInt("ControlStyle", -1), 1);
}

TEST_F(ShipControl, StyleBSettlesAboveTheFinger) {
    EXPECT_FALSE(ship->ChangeControlStyle(false));
    EXPECT_EQ(engine::SettingsStore::GetInt("ControlStyle", -1), 0);
    Press({1, -4});
    DragTo({1.5f, -4});
    EXPECT_NEAR(ShipPosition().x, 1.5f, 1e-3);
    EXPECT_NEAR(ShipPosition().y, -3, 1e-3) << "one unit above the finger";
}

TEST_F(ShipControl, NeverLeavesTheClampBox) {
    Press({0, -3});
    // The targets lie far past the left, the top right and the bottom. The bottom comes last
    // because the check after the loop expects the ship on the lower limit.
    for (Vector2 far : {Vector2{-40, -3}, Vector2{40, 40}, Vector2{0, -60}}) {
        DragTo(far);
        EXPECT_LE(std::abs(ShipPosition().x), Static::MaxX() - 0.5f + 1e-4);
        EXPECT_LE(std::abs(ShipPosition().y), Static::MaxY() - 0.5f + 1e-4);
    }
    EXPECT_NEAR(ShipPosition().y, -(Static::MaxY() - 0.5f), 1e-3);
}

TEST_F(ShipControl, SlowHalvesEachStepAndAFactorAboveOneRestores) {
    Press({0, -3});
    ship->SetSlow(0.5f);
    // Only one frame is stepped, so the ship is still under way and the length of a single step
    // can be read.
    host.PointerMove(Screen({2, -3}));
    host.Step();
    const float slowed = ShipPosition().x;
    ship->SetSlow(1.2f);
    EXPECT_FALSE(ship->beingSlowed);
    EXPECT_EQ(ship->SlowModifier(), 1);
    // Back at x = 0, the full step has the same start as the slowed one and must be twice as long.
    ship->myTransform()->setPosition({0, -3, 0});
    host.PointerMove(Screen({2.01f, -3}));
    host.Step();
    EXPECT_NEAR(slowed, ShipPosition().x / 2, 1e-3);
}

TEST_F(ShipControl, APressOnAWidgetNeverDrags) {
    engine::RectTransform* canvas = UIBuilder::Canvas("TestCanvas");
    UIBuilder::AddImage(UIBuilder::Node("Button", canvas, UIBuilder::kCenter, {0, 0}, {200, 200}), "white");
    host.Step();
    // A drag before it, left armed by nothing but a release.
    Press({0, -3});
    Release({0, -3});
    Press({0, 0}); // on the widget
    DragTo({1, -3});
    EXPECT_NEAR(ShipPosition().x, 0, 1e-4);
    EXPECT_NEAR(ShipPosition().y, -3, 1e-4);
}

TEST_F(ShipControl, WithoutFreeMovementOnlySideways) {
    ship->moveAble = false; // as during the entry, after a death and in the pause menu
    Press({0, -3});
    DragTo({2, 1});
    EXPECT_NEAR(ShipPosition().x, 2, 1e-3);
    EXPECT_NEAR(ShipPosition().y, -3, 1e-3);
    ship->shipOut = true; // leaving: no movement at all
    // The same press goes on, and the ship must keep the x = 2 reached before.
    DragTo({-2, 1});
    EXPECT_NEAR(ShipPosition().x, 2, 1e-3);
}

TEST_F(ShipControl, TheEntryAllowsSidewaysDrag) {
    ship->SetupShip("Ship01", 1, 0);
    ship->moveAble = false;
    ship->CurrentShip()->PlayFlyinAnimation();
    Press({0, -3});
    DragTo({1, 0});
    EXPECT_NEAR(ShipPosition().x, 1, 1e-3);
    EXPECT_NEAR(ShipPosition().y, -3, 1e-3);
}

} // namespace
