/*
 * Flies the three ship types into the test scene, fires their special weapons by direct calls and
 * checks what is left after stepping simulated time. Most tests cast the current ship to its
 * concrete type to reach its weapons, then read back active pooled objects, enemy health, collider
 * switches or blade counts. The steps between a shot and its check are part of the expectation:
 * too short a wait misses the effect, and too long a one lets the measured objects leave.
 */
#include "ShipTypeScene.h"

#include "ships/craft/ShipController.h"
#include "ships/craft/ShipCorvus.h"
#include "ships/craft/ShipCryo.h"
#include "ships/craft/ShipTempest.h"
#include "ships/weapons/CorvusShuriken.h"
#include "ships/weapons/CryOHomingIce.h"
#include "ships/weapons/CryOIceShield.h"
#include "ships/weapons/CryoIce.h"
#include "ships/weapons/CryoIceFragment.h"
#include "ships/weapons/TempestBullet.h"
#include "ships/weapons/TempestShield.h"

#include "core/EventDispatcher.h"
#include "core/Pooling.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

#include <any>
#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

class ShipWeapons : public ShipTypeScene {
protected:
    static int Active(const std::string& name) { return ActiveCount(name); }
};

// A shard fired sideways never climbs its distance, and a spike with nothing to home on flies on:
// both go back to their stores past the screen's edges, so 30 s of firing leaves nothing behind.
TEST_F(ShipWeapons, CryoShardsAndSpikesThatMeetNothingGoBack) {
    FlyInShip("Ship08", 3, true);
    auto* cryo = dynamic_cast<ShipCryo*>(ship->CurrentShip());
    ASSERT_NE(cryo, nullptr);
    Pooling* pool = Pooling::Instance();
    // Each pass fires one shard and one sub-turret volley, then steps 50 frames of 0.02 s, which
    // is one second, so the loop covers 30 s.
    for (int second = 0; second < 30; ++second) {
        auto* shard = pool->SpawnBullet<CryoIce>("CryOIce");
        shard->myTransform()->setPosition({0, 0, 0});
        shard->Setup({1, 0}, 12, 10);
        cryo->ShootSubTurret();
        host.Step(50, 0.02);
    }
    // The last volley gets three more seconds to leave the screen before the counts are taken.
    host.StepSeconds(3);
    EXPECT_EQ(Active("CryOIce"), 0);
    EXPECT_EQ(Active("CryOHomingIce"), 0);
    EXPECT_EQ(Active("CryOIceFragment"), 0) << "a sideways shard bursts into nothing";
}

TEST_F(ShipWeapons, CryoShardBurstsIntoAFanAtThirtyPercentAndHitsTwice) {
    struct Case {
        int evolve, fragments;
    };
    for (const Case c : {Case{0, 6}, Case{1, 8}, Case{3, 8}}) {
        SCOPED_TRACE(c.evolve);
        FlyInShip("Ship08", c.evolve, true);
        auto* cryo = dynamic_cast<ShipCryo*>(ship->CurrentShip());
        // The expectation is on the difference, so fragments already active are not counted. One
        // of them leaving within the measured second would lower it, which is why each pass ends
        // with a wait of 3.5 s.
        const int before = Active("CryOIceFragment");
        cryo->ShootTurret(cryo->turretGuns[0], "CryOIce");
        // Half of 12 is 6 units per second, so one second covers 6 units, just past the 5 at which
        // the shard bursts.
        host.StepSeconds(1); // 5 units of climb at half of 12 per second
        EXPECT_EQ(Active("CryOIceFragment") - before, c.fragments);
        host.StepSeconds(3.5);
    }
    // A direct hit: the shard's damage by its own hit and again by the body's contact rule.
    FlyInShip("Ship08", 0, true);
    auto* cryo = dynamic_cast<ShipCryo*>(ship->CurrentShip());
    // The shield takes turretDamage from a body that touches it, so it is broken first to keep
    // that out of the measured loss.
    cryo->iceShield->ShieldBreak();
    BaseEnemy* body = SpawnEnemy(cryo->turretGuns[0]->position() + Vector3{0, 1.2f, 0}, 1e6f);
    const float hp = body->health.health;
    cryo->ShootTurret(cryo->turretGuns[0], "CryOIce");
    // Stepping stops at the first frame that shows a loss, so both hits must land within that
    // frame for the doubled damage to be seen.
    ASSERT_TRUE(host.StepUntil([&] { return body->health.health < hp; }, 1));
    EXPECT_NEAR(hp - body->health.health, 2 * cryo->turretDamage, 1e-3);
}

TEST_F(ShipWeapons, CryoShieldBlocksOneContactAndIsBackFifteenSecondsLater) {
    FlyInShip("Ship08", 3, true);
    auto* cryo = dynamic_cast<ShipCryo*>(ship->CurrentShip());
    CryOIceShield* shield = cryo->iceShield;
    ASSERT_TRUE(host.StepUntil([&] { return shield->boxCollider->enabled(); }, 3))
        << "raised by the entry's end";
    BaseEnemy* body = SpawnEnemy(shield->myTransform->position(), 1e4f);
    host.Step(2, 0.02);
    EXPECT_NEAR(1e4f - body->health.health, cryo->turretDamage, 1e-3) << "one contact";
    // The body is moved out of reach so that it cannot use up the returning shield before the last
    // check.
    body->myTransform()->setPosition({0, 3, 0});
    EXPECT_FALSE(shield->boxCollider->enabled());
    // The two waits bracket the 15 s: the shield is still off after 14.5 s and on again by 15.5 s.
    host.StepSeconds(14.5);
    EXPECT_FALSE(shield->boxCollider->enabled());
    host.StepSeconds(1);
    EXPECT_TRUE(shield->boxCollider->enabled());
}

TEST_F(ShipWeapons, CryoSpikesFlyStraightWithNoEnemy) {
    FlyInShip("Ship08", 3, true);
    auto* cryo = dynamic_cast<ShipCryo*>(ship->CurrentShip());
    cryo->ShootSubTurret();
    host.Step(1, 0.02);
    std::vector<CryOHomingIce*> spikes;
    // Idle pooled spikes can share the name, so only those active in the hierarchy are collected.
    for (engine::GameObject* object : engine::GameObject::All())
        if (object && object->activeInHierarchy() && object->name() == "CryOHomingIce")
            spikes.push_back(object->GetComponent<CryOHomingIce>());
    ASSERT_EQ(spikes.size(), 4u);
    host.StepSeconds(1.5);
    for (CryOHomingIce* spike : spikes) {
        // Equal sizes of x and y mean a 45 degree course, so 1.5 s without a target has not bent
        // the flight.
        const Vector3 d = spike->direction;
        EXPECT_NEAR(std::fabs(d.x), std::fabs(d.y), 1e-3) << "still on its diagonal";
        EXPECT_TRUE(spike->seeking);
    }
}

TEST_F(ShipWeapons, TempestBulletDealsTheShotsDamage) {
    FlyInShip("Ship06", 0, true);
    BaseEnemy* body = SpawnEnemy({0, 0, 0}, 1e6f);
    auto* bullet = Pooling::Instance()->SpawnBullet<TempestBullet>("TempestBullet");
    // The bullet starts one unit below the body and flies straight up into it; the 25 passed to
    // Setup is the loss expected.
    bullet->myTransform()->setPosition({0, -1, 0});
    bullet->Setup({0, 1}, 18, 25);
    host.StepSeconds(0.3);
    EXPECT_NEAR(1e6f - body->health.health, 25, 1e-3);
}

TEST_F(ShipWeapons, TempestRunsOneShieldCycleAfterManySetUpsAndReadies) {
    // Three set-ups, the fly-in's ready event and the two posted below are each a chance to start
    // a further cycle beside the first.
    for (int i = 0; i < 3; ++i)
        ship->SetupShip("Ship06", 1, 3);
    ship->CurrentShip()->PlayFlyinAnimation(); // its end posts one ship-ready
    ASSERT_TRUE(host.StepUntil([this] { return match->startLevelCalls > 0; }, 3));
    ship->invulnerable = true;
    auto* tempest = dynamic_cast<ShipTempest*>(ship->CurrentShip());
    EventDispatcherExtension::PostEvent(tempest, EventID::SHIP_READY);
    EventDispatcherExtension::PostEvent(tempest, EventID::SHIP_READY);
    TempestShield* shield = tempest->tempestShield;
    // One cycle: 0.5 s delay, 0.5 s charge, 2 s hurting, 1 s fading, then off until the interval.
    int switchesOn = 0;
    bool wasOn = false;
    // An interval under 1.5 s skips the off phase.
    const float cycle = 3.5f + std::max(0.f, tempest->currentSubTurretAttackSpeed - 1.5f);
    const double run = 3 * cycle;
    for (double t = 0; t < run; t += 0.02) {
        host.Step(1, 0.02);
        const bool on = shield->circleCollider->enabled();
        // Only a change from off to on counts, so a collider that stays on for many frames adds
        // one.
        switchesOn += on && !wasOn;
        wasOn = on;
    }
    EXPECT_EQ(switchesOn, 3) << "one cycle per " << cycle << " s, not several side by side";
}

TEST_F(ShipWeapons, CorvusRingFillsABladePerTurretShotAndRespreads) {
    FlyInShip("Ship07", 1, true);
    auto* corvus = dynamic_cast<ShipCorvus*>(ship->CurrentShip());
    ASSERT_EQ(corvus->shurikens.size(), 4u);
    auto active = [&] {
        int n = 0;
        for (const auto& blade : corvus->shurikens)
            n += blade->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(active(), 0);
    // Shots one to four add a blade each; the fifth finds the ring full and the count stays at
    // four.
    for (int shot = 1; shot <= 5; ++shot) {
        corvus->ShootTurret();
        EXPECT_EQ(active(), std::min(shot, 4));
    }
    // The blades need this time to move to their new spacing before the angle between them is
    // measured.
    host.StepSeconds(0.6);
    // Spread evenly: neighbours a quarter turn apart on the ring.
    const Vector2 a = Vector2(corvus->shurikens[0]->myTransform()->localPosition());
    const Vector2 b = Vector2(corvus->shurikens[1]->myTransform()->localPosition());
    EXPECT_NEAR(a.magnitude(), corvus->distanceToShuriken, 1e-3);
    EXPECT_NEAR(Vector2::Angle(a, b), 90, 0.5);
    // A blade touched by an enemy is used up; the next turret shot brings it back.
    corvus->shurikens[2]->HitEnemy(nullptr);
    EXPECT_EQ(active(), 3);
    corvus->ShootTurret();
    EXPECT_EQ(active(), 4);
}

} // namespace
