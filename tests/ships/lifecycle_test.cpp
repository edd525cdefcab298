/*
 * Takes the ship through entry, hits, death, revive and exit, and checks that each stage has its
 * effect once. A test starts a stage, steps the host to just before or after its end, and reads
 * the ship's flags and the counters on the match. Stages run as routines that can overlap, so the
 * last tests start an exit while a death or a revive is still going on and expect a single win.
 */
#include "ShipScene.h"

#include "arena/Bullet.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/craft/ShipValiant.h"

#include "core/EventDispatcher.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

class ShipLifeCycle : public ShipScene {};

TEST_F(ShipLifeCycle, EntryEndsLiveAndStartsTheLevelOnce) {
    ship->SetupShip("Ship01", 1, 0);
    int shipIn = 0, shipReady = 0;
    // The listeners are in place before the entry starts, so no event is missed, and counters are
    // used because a flag would hide a repeated event.
    EventDispatcher::Instance()->RegisterListener(
        EventID::SHIP_IN, EventDispatcher::Callback(ship, "in", [&](const std::any&) { ++shipIn; }));
    EventDispatcher::Instance()->RegisterListener(
        EventID::SHIP_READY, EventDispatcher::Callback(ship, "ready", [&](const std::any&) { ++shipReady; }));
    ship->CurrentShip()->PlayFlyinAnimation();
    EXPECT_TRUE(ship->invulnerable);
    EXPECT_FALSE(ship->moveAble);
    host.StepSeconds(1.0);
    EXPECT_EQ(match->startLevelCalls, 0) << "the entry lasts its clip's 1.2 s";
    host.StepSeconds(0.3);
    EXPECT_EQ(match->startLevelCalls, 1);
    EXPECT_EQ(shipIn, 1);
    EXPECT_EQ(shipReady, 1);
    EXPECT_FALSE(ship->invulnerable);
    EXPECT_TRUE(ship->moveAble);
    EXPECT_TRUE(ship->CurrentShip()->shootable);
    EXPECT_TRUE(ship->boxCollider->enabled());
}

TEST_F(ShipLifeCycle, AShipWithoutItsTypeOnTheRigFliesAsTheFirst) {
    ship->listShips[1]->gameObject()->setName("NotTheSpitfire"); // as if the Spitfire were not built
    // With its object renamed, the second ship can't be found by name, and the set-up has to fall
    // back to index 0.
    ship->SetupShip("Ship02", 1, 0);
    ASSERT_NE(ship->CurrentShip(), nullptr);
    EXPECT_EQ(ship->CurrentShip()->gameObject()->name(), "Valiant");
    EXPECT_EQ(ship->CurrentShipIndex(), 0);
    ship->CurrentShip()->PlayFlyinAnimation();
    EXPECT_TRUE(host.StepUntil([this] { return match->startLevelCalls == 1; }, 2));
}

TEST_F(ShipLifeCycle, HitsOnShieldAndProtection) {
    FlyIn();
    ship->invulnerable = true;
    ship->ShipGetHit();
    EXPECT_FALSE(ship->isDead) << "invulnerable: ignored";
    // Protection goes off before the shield goes on, so the shield alone answers the next two
    // hits. Once it has run out, nothing is left to stop the last one.
    ship->invulnerable = false;
    ship->ShieldUp();
    ship->ShipGetHit();
    EXPECT_FALSE(ship->isDead);
    EXPECT_TRUE(ship->shieldHit) << "an unbroken shield breaks";
    ship->ShipGetHit();
    EXPECT_FALSE(ship->isDead) << "a broken shield ignores hits";
    host.StepSeconds(2.1);
    EXPECT_FALSE(ship->Shielding()) << "a broken shield lasts at most 2 s at rank 0";
    ship->ShipGetHit();
    EXPECT_TRUE(ship->isDead);
}

TEST_F(ShipLifeCycle, EnemyBulletOnAnInvulnerableShipStillExplodes) {
    FlyIn();
    ship->invulnerable = true;
    // Unlike a direct ShipGetHit, this goes through the collision: the bullet is placed on the
    // ship and must be used up although the hit does no harm.
    Bullet* bullet = SpawnEnemyBullet(ship->myTransform()->position());
    host.Step(3);
    EXPECT_TRUE(bullet->inPool);
    EXPECT_FALSE(ship->isDead);
}

TEST_F(ShipLifeCycle, DeathLoseAfterTwoSecondsAndReviveWithProtection) {
    FlyIn();
    ship->ShipGetHit();
    // If this hit started a second death routine, gameLoseCalls would reach 2 below.
    ship->ShipGetHit(); // a second hit in the same step
    EXPECT_TRUE(ship->isDead);
    EXPECT_FALSE(ship->ships->activeSelf());
    EXPECT_FALSE(ship->boxCollider->enabled());
    EXPECT_FALSE(ship->CurrentShip()->shootable);
    host.StepSeconds(1.9);
    EXPECT_EQ(match->gameLoseCalls, 0);
    host.StepSeconds(0.2);
    EXPECT_EQ(match->gameLoseCalls, 1) << "one death, one loss";

    ship->Revive();
    EXPECT_TRUE(ship->invulnerable);
    EXPECT_TRUE(ship->reviveShield->activeSelf());
    // This ends just after the arrival. The next 1.5 s bring the time since the revive to 2.55 s,
    // past the protection that began when the ship arrived.
    host.StepSeconds(1.05);
    EXPECT_FALSE(ship->isDead);
    EXPECT_TRUE(ship->moveAble);
    EXPECT_NEAR(ship->myTransform()->position().y, ship->inScreenPosition.y, 1e-3);
    EXPECT_TRUE(ship->invulnerable);
    host.StepSeconds(1.5);
    EXPECT_FALSE(ship->invulnerable) << "1.5 s of protection after the arrival";
    EXPECT_FALSE(ship->reviveShield->activeSelf());
}

TEST_F(ShipLifeCycle, ExitFliesOutAndWinsOnce) {
    FlyIn();
    match->StartRoutine(ship->ToInfinityAndBeyond());
    // The second exit has to give way to the first, or the match would count two wins.
    match->StartRoutine(ship->ToInfinityAndBeyond());
    host.StepSeconds(0.8);
    EXPECT_TRUE(ship->shipOut);
    EXPECT_FALSE(ship->boxCollider->enabled());
    EXPECT_NEAR(ship->myTransform()->position().y, -1, 1e-3);
    host.StepSeconds(2.3);
    EXPECT_EQ(match->levelWinCalls, 1);
}

// Won while dead: the exit revives the ship and the revive's arrival would start the exit again.
TEST_F(ShipLifeCycle, WinWhileDeadGivesOneExitAndOneWin) {
    FlyIn();
    ship->ShipGetHit();
    // Half a second is inside the 2 s between a death and its loss, so the exit meets a death
    // routine that is still waiting.
    host.StepSeconds(0.5);
    match->lastWave = true; // the last enemy is gone: the match has ended
    match->StartRoutine(ship->ToInfinityAndBeyond());
    // The long wait leaves room for the revive, the exit and a possible second exit, so a late
    // extra win would still be counted.
    host.StepSeconds(8);
    EXPECT_EQ(match->levelWinCalls, 1);
    EXPECT_EQ(match->gameLoseCalls, 0) << "the death routine ends with the ship";
}

TEST_F(ShipLifeCycle, ReviveAfterTheLastEnemyGivesOneWin) {
    FlyIn();
    // Here the loss comes first and is answered by a revive, so the ship is already coming back
    // when the match asks for the exit.
    match->reviveOnLose = true;
    ship->ShipGetHit();
    match->lastWave = true;
    host.StepSeconds(2.1);                            // the loss revives at once; the match ended meanwhile
    match->StartRoutine(ship->ToInfinityAndBeyond()); // the match's own win comes too
    host.StepSeconds(8);
    EXPECT_EQ(match->levelWinCalls, 1);
}

} // namespace
