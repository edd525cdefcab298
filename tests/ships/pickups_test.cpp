/*
 * Drops items and follows them until they are collected, fade away or leave the field. Drop places
 * a pooled object, scatters it and lists it with the match; the stepped frames then move it, the
 * magnet draws it in when it is in range, and its effect lands on the ship or in the match's gold.
 * Tests of the free fall switch the magnet off first, and tests of collecting fly the ship in
 * first.
 */
#include "ShipScene.h"

#include "ships/craft/ShipController.h"
#include "ships/pickups/Coin.h"
#include "ships/pickups/Item.h"
#include "ships/pickups/Magnet.h"

#include "core/Pooling.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"

#include "arena/Bullet.h"

#include "engine/loop/Random.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"

namespace {

using engine::Vector3;

class Pickups : public ShipScene {
protected:
    // Dropped as the match drops: placed, scattered, listed.
    Item* Drop(const std::string& name, Vector3 at) {
        engine::GameObject* object = Pooling::Instance()->SpawnObject(name, at, true, "Items/");
        auto* item = object->GetComponent<Item>();
        item->InititalScatter();
        // Coins share one name whatever their kind, so Coin2 becomes Coin, while ItemShield keeps
        // the name it was spawned by.
        item->itemName = name.starts_with("Coin") ? "Coin" : name;
        match->AddDropItem(item);
        return item;
    }
    void MagnetOff() {
        // Both fields are cleared, because the maximum range would otherwise apply in spite of a
        // range of 0.
        ship->magnet->magnetRange = 0;
        ship->magnet->useMaxRange = false;
    }
};

TEST_F(Pickups, FallsInsideTheFieldAndLeavesAtTheBottom) {
    MagnetOff();
    // The start is 0.1 from both edges, closer than the allowed 0.2, so the limit has to take hold
    // in the very first frame that is measured.
    Item* item = Drop("ItemShield", {Static::MaxX() - 0.1f, Static::MaxY() - 0.1f, 0});
    float highest = -100, widest = 0;
    bool removed = false;
    // The loop is capped at 1200 frames, so an item that never leaves fails the test instead of
    // hanging it.
    for (int i = 0; i < 60 * 20 && !removed; ++i) {
        host.Step();
        removed = !item->gameObject()->activeSelf();
        if (!removed) {
            highest = std::max(highest, item->myTransform()->position().y);
            widest = std::max(widest, std::abs(item->myTransform()->position().x));
        }
    }
    EXPECT_TRUE(removed);
    EXPECT_LE(highest, Static::MaxY() - 0.2f + 1e-4);
    EXPECT_LE(widest, Static::MaxX() - 0.2f + 1e-4);
    EXPECT_TRUE(match->items.empty());
}

TEST_F(Pickups, UncollectedPowerUpPulsesGrowsAndVanishes) {
    MagnetOff();
    Item* item = Drop("ItemOverload", {0, 5, 0});
    // The burst slows to a stop within 0.5 to 1 s; the fade takes 4 s more and the shrink 0.6 s.
    host.StepSeconds(4.4);
    // The three phases end between 0.5 + 4 + 0.6 = 5.1 s and 1 + 4 + 0.6 = 5.6 s. The checks at
    // 4.4 s and 5.9 s lie on either side.
    EXPECT_TRUE(item->gameObject()->activeSelf());
    host.StepSeconds(1.5);
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

// The burst, sink and pull rates are per second with each frame's time: a short first frame does not
// fix them for the rest of the fall.
TEST_F(Pickups, FallDoesNotDependOnTheFirstFrame) {
    MagnetOff();
    float y[2];
    for (int k = 0; k < 2; ++k) {
        // The same seed gives both drops the same scatter, so the first frame is the one thing
        // that differs.
        engine::Random::InitState(99);
        Item* item = Drop("ItemShield", {0, 4, 0});
        // The first frames differ by 1/30 - 1/240 = 0.029 s, and the falls last that much longer
        // or shorter; the tolerance of 0.1 has to cover it.
        host.Step(1, k == 0 ? 1.0 / 30 : 1.0 / 240);
        host.StepSeconds(1.5, 1.0 / 30);
        y[k] = item->myTransform()->position().y;
        item->ItemRemove();
    }
    EXPECT_NEAR(y[0], y[1], 0.1f);
}

TEST_F(Pickups, MagnetPullsOnceAndTheEffectAppliesOnce) {
    FlyIn();
    // The item lies about 0.85 from the ship, inside the untrained range of 1.2.
    Item* item = Drop("ItemMagnet", ship->myTransform()->position() + Vector3{0.8f, 0.3f, 0});
    host.StepSeconds(1);
    EXPECT_TRUE(ship->magnetUpgrading);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(ship->magnet->itemsInRange.empty());
    EXPECT_TRUE(match->items.empty());

    // A scan asked for again (every revive asks) does not start a second scanner.
    const size_t running = engine::RoutineScheduler::RunningCount();
    ship->magnet->CheckItem();
    ship->magnet->CheckItem();
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), running);
    // A second item shows that the scanner already running still collects after the repeated
    // calls.
    Item* shield = Drop("ItemShield", ship->myTransform()->position() + Vector3{0.5f, 0, 0});
    host.StepSeconds(1);
    EXPECT_TRUE(ship->Shielding());
    EXPECT_FALSE(shield->gameObject()->activeSelf());
}

TEST_F(Pickups, EndOfLevelMagnetReachesTen) {
    FlyIn();
    ship->SetUseMaxMagnetRange(true);
    // A distance of 8 is beyond the strong magnet's 5 as well, so only the end-of-level range of
    // 10 can fetch the coin.
    Item* far = Drop("Coin2", ship->myTransform()->position() + Vector3{0, 8, 0});
    auto* coin = static_cast<Coin*>(far);
    coin->coinValue = 50;
    host.StepSeconds(3);
    EXPECT_EQ(match->collectedGold, 50);
}

TEST_F(Pickups, GoldBoostTriplesACoin) {
    FlyIn();
    // The buff is granted before the coin is collected, and its value of 10 must be booked as 30.
    GameData::Instance()->dataKeeper->AddBuffTime("GOLD_BOOST", 1);
    auto* coin = static_cast<Coin*>(Drop("Coin1", ship->myTransform()->position()));
    coin->coinValue = 10;
    host.StepSeconds(1);
    EXPECT_EQ(match->collectedGold, 30);
}

TEST_F(Pickups, EachKindAppliesItsEffect) {
    FlyIn();
    const Vector3 at = ship->myTransform()->position() + Vector3{0.3f, 0, 0};
    Drop("ItemOverload", at);
    host.StepSeconds(0.5);
    EXPECT_TRUE(ship->overLoading);
    Drop("ItemGunUpgrade", at);
    // This wait is longer than the others because the power rises only when the effect has
    // travelled to its slot in the HUD.
    host.StepSeconds(2);
    EXPECT_EQ(ship->CurrentPowerUp(), 1);
    Drop("ItemMissile", at);
    // The wait is short, so that the item has been collected but the missiles are still flying
    // when they are counted.
    host.Step(20);
    int missiles = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        if (object && object->activeInHierarchy() && object->GetComponent<Bullet>() &&
            object->name() == "HeatSeekingMissile")
            ++missiles;
    EXPECT_EQ(missiles, ship->missileCount);
    // On a dead ship the effects still apply, but for the salvo.
    ship->ShipGetHit();
    Drop("ItemShield", ship->myTransform()->position());
    // This stays well within the 2 s before the death turns into a loss.
    host.StepSeconds(0.5);
    EXPECT_TRUE(ship->Shielding());
}

} // namespace
