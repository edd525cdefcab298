/*
 * Checks the strength and the duration of each power-up, from training ranks to running
 * count-downs. Ranks are bought in the data keeper and reach the ship only through
 * SetPilotTraining, so training comes first, then that call, then the pick-up. A pick-up sets a
 * time on the ship, the stepped frames run it down, and the gun factors rise and fall with it.
 * Many checks come in pairs, one just before an effect should end and one just after.
 */
#include "ShipScene.h"

#include "arena/DummyTarget.h"
#include "arena/HeatSeekingMissile.h"
#include "arena/Seeking.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/pickups/Magnet.h"

#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "enemies/BaseEnemy.h"
#include "ui/UINaviInGame.h"

#include "engine/loop/WallClock.h"
#include "engine/object/GameObject.h"

#include <cmath>
#include <vector>

namespace {

class ShipPower : public ShipScene {
protected:
    static DataKeeper& Keeper() { return *GameData::Instance()->dataKeeper; }
    // Ranks are added to those already bought, so three calls with 1 equal one call with 3. The
    // cards come first so that no level-up falls short.
    static void TrainAll(int rank) {
        Keeper().EarnTrainingCard(100000);
        for (int i = 0; i < rank; ++i) {
            Keeper().GunUpgradeLevelUp(1);
            Keeper().OverloadLevelUp(1);
            Keeper().ShieldLevelUp(1);
            Keeper().MissileLevelUp(1);
            Keeper().WealthLevelUp(1);
        }
    }
    static engine::Transform* DummyTargetTransform() { return DummyTarget::Instance()->myTransform(); }
    // Missiles are recognised by their component, not by name, and those inactive in the pool are
    // left out.
    std::vector<HeatSeekingMissile*> Missiles() const {
        std::vector<HeatSeekingMissile*> out;
        for (engine::GameObject* object : engine::GameObject::All())
            if (object && object->activeInHierarchy())
                if (auto* missile = object->GetComponent<HeatSeekingMissile>())
                    out.push_back(missile);
        return out;
    }
};

TEST_F(ShipPower, TrainingTable) {
    struct Row {
        int maxPowerUp;
        bool gunPerk;
        float overload, overloadFactor;
        bool lightning;
        float shield, broken;
        bool reviveShield;
        int missiles;
        float missileFactor;
        bool splash;
        float magnet, scatter;
        bool pause;
    };
    // There is one row for each rank from 0 to 3, and a gain stays in the later rows. At rank 1
    // the magnet range goes from 1.2 to 1.2 * 1.3 = 1.56 and the shield from 15 s to 22.5 s.
    const Row rows[] = {
        {4, false, 6, 1.3f, false, 15, 2, false, 6, 1, false, 1.2f, 1, false},
        {5, false, 7.2f, 1.3f, false, 22.5f, 2, false, 6, 1.25f, false, 1.56f, 1, false},
        {5, false, 7.2f, 1.5f, false, 22.5f, 3, false, 8, 1.25f, false, 1.56f, 0.7f, false},
        {5, true, 7.2f, 1.5f, true, 22.5f, 3, true, 8, 1.25f, true, 1.56f, 0.7f, true},
    };
    for (int rank = 0; rank < 4; ++rank) {
        // Rank 0 is read untrained and each later pass adds one level, so the rows must stay in
        // order of rank.
        if (rank > 0)
            TrainAll(1);
        // This runs four times on the same ship, so it has to start from the base values each
        // time. Building on the last result would make the magnet range 1.56 * 1.3 = 2.03 at rank
        // 2.
        ship->SetPilotTraining();
        const Row& r = rows[rank];
        SCOPED_TRACE(rank);
        EXPECT_EQ(ship->MaxPowerUp(), r.maxPowerUp);
        EXPECT_EQ(ship->activeOverloadWhenGetGunUpgrade, r.gunPerk);
        // This value has no column in the table: it is 0 below rank 2 and 4 from there on.
        EXPECT_EQ(ship->powerUpDamagePercento, rank >= 2 ? 4 : 0);
        EXPECT_FLOAT_EQ(ship->overloadDuration, r.overload);
        EXPECT_FLOAT_EQ(ship->overloadDamageMultiply, r.overloadFactor);
        EXPECT_EQ(ship->ableToStrikeLightning, r.lightning);
        EXPECT_FLOAT_EQ(ship->shieldDuration, r.shield);
        EXPECT_FLOAT_EQ(ship->shieldDurationAfterBroken, r.broken);
        EXPECT_EQ(ship->gainShieldOnRevive, r.reviveShield);
        EXPECT_EQ(ship->missileCount, r.missiles);
        EXPECT_FLOAT_EQ(ship->missileDamageMultiply, r.missileFactor);
        EXPECT_EQ(ship->missileDoSplashDamage, r.splash);
        EXPECT_FLOAT_EQ(ship->magnet->magnetRange, r.magnet);
        // The last two values are kept by the match, not by the ship, although the same call sets
        // them.
        EXPECT_FLOAT_EQ(match->dropItemDisappearRate, r.scatter);
        EXPECT_EQ(match->dropItemPauseCountDownWhileWaveEnd, r.pause);
    }
}

TEST_F(ShipPower, GunPowerUpsTravelToTheHudAndStopAtTheCap) {
    FlyIn();
    ship->PowerUp();
    ship->PowerUp(); // two in flight
    EXPECT_EQ(ship->CurrentPowerUp(), 0) << "the power rises when the effect reaches its slot";
    host.StepSeconds(2);
    EXPECT_EQ(ship->CurrentPowerUp(), 2);
    EXPECT_EQ(UINaviInGame::Instance()->numPowerActivated, 2);
    // Two power-ups give 1 + 0.35 * 2 = 1.7.
    EXPECT_NEAR(ship->CurrentShip()->damageMultiply, 1.7f, 1e-4);

    // At rank 0 the cap is 4: with 3, two power-ups in flight both arrive at the cap.
    ship->ChangeShipPower(3);
    ship->PowerUp();
    ship->PowerUp();
    host.StepSeconds(2);
    // The first arrival lifts 3 to 4 and the second finds the cap. Both were sent off below it, so
    // the cap has to be checked on arrival as well.
    EXPECT_EQ(ship->CurrentPowerUp(), 4);
    EXPECT_NEAR(ship->CurrentShip()->damageMultiply, 1 + 0.35f * 4, 1e-4);
    EXPECT_FALSE(ship->overLoading) << "without the gun perk an arrival at the cap does nothing";
}

TEST_F(ShipPower, GunPerkEndsEveryPowerUpInAnOverload) {
    TrainAll(3);
    ship->SetPilotTraining();
    FlyIn();
    ship->PowerUp();
    host.StepSeconds(2);
    EXPECT_EQ(ship->CurrentPowerUp(), 1);
    EXPECT_TRUE(ship->overLoading);
    // The overload is ended by hand, so the next one can come only from the last PowerUp. At rank
    // 3 the cap is 5, which the following line sets.
    ship->CancelOverload();
    ship->ChangeShipPower(5);
    // No frame is stepped after this call: at the cap nothing has to travel to the HUD first.
    ship->PowerUp();
    EXPECT_TRUE(ship->overLoading) << "at full power a gun pick-up is an overload at once";
}

TEST_F(ShipPower, OverloadTimes) {
    FlyIn();
    ship->OverLoad();
    EXPECT_TRUE(ship->overLoading);
    EXPECT_NEAR(ship->CurrentShip()->damageOverLoad, 1.3f, 1e-5);
    // The ship's own power is still 0, but during an overload the guns use the cap of 4, which
    // gives 2.4. The factor must be back at 1 when the overload ends.
    EXPECT_NEAR(ship->CurrentShip()->damageMultiply, 1 + 0.35f * 4, 1e-5) << "the guns act at full power";
    host.StepSeconds(4);
    // The time is refilled to 6 s, not added up to 8.
    ship->OverLoad(); // 2 s left: back to 6
    EXPECT_NEAR(ship->overLoadCoolDown, 6, 0.02f);
    host.StepSeconds(5.9);
    EXPECT_TRUE(ship->overLoading);
    host.StepSeconds(0.2);
    EXPECT_FALSE(ship->overLoading);
    EXPECT_NEAR(ship->CurrentShip()->damageOverLoad, 1, 1e-5);
    EXPECT_NEAR(ship->CurrentShip()->damageMultiply, 1, 1e-5);

    ship->overloadBooster = true;
    ship->OverLoad();
    EXPECT_NEAR(ship->overLoadCoolDown, 30, 1e-4) << "the booster gives 30 s";
    // A plain pick-up gives 6 s, less than the 30 s left, so it must not shorten the time.
    ship->OverLoad();
    EXPECT_NEAR(ship->overLoadCoolDown, 30, 0.02f) << "with more left than a pick-up gives, only the dial";
}

// A cancelled overload, shield or strong magnet used to leave its count-down running, so the next one
// counted down twice as fast and was cut off by the old routine.
TEST_F(ShipPower, OneCountDownPerEffect) {
    FlyIn();
    ship->OverLoad();
    ship->ShieldUp();
    ship->MagnetUpgrade();
    host.StepSeconds(2);
    ship->CancelOverload();
    ship->TurnOffShield();
    ship->CancelMagnet();
    host.StepSeconds(0.6);
    ship->OverLoad();
    ship->ShieldUp();
    ship->MagnetUpgrade();
    // A single count-down takes 5.8 from 6 and leaves 0.2. With an old one still running beside
    // it, the overload would have ended after about 3 s.
    host.StepSeconds(5.8);
    EXPECT_TRUE(ship->overLoading);
    EXPECT_NEAR(ship->overLoadCoolDown, 0.2f, 0.03f);
    host.StepSeconds(0.3);
    EXPECT_FALSE(ship->overLoading);
    // This makes 10.3 s since the pick-up, and the next check comes at 10.7 s. The strong range
    // ends between them, because its 10 s start only when the growth is over.
    host.StepSeconds(4.2);
    EXPECT_TRUE(ship->magnetUpgrading) << "10 s from the end of its growth";
    EXPECT_FLOAT_EQ(ship->magnet->magnetRange, 5);
    host.StepSeconds(0.4);
    EXPECT_FALSE(ship->magnetUpgrading);
    EXPECT_FLOAT_EQ(ship->magnet->magnetRange, 1.2f);
    // The shield is read at 14.7 s and again at 15.2 s, on either side of its 15 s.
    host.StepSeconds(4);
    EXPECT_TRUE(ship->Shielding());
    host.StepSeconds(0.5);
    EXPECT_FALSE(ship->Shielding()) << "15 s";
}

TEST_F(ShipPower, BrokenShieldLastsTheLesserOfItsTimeAndTheBreak) {
    FlyIn();
    struct Case {
        float left, expected;
    };
    for (const Case c : {Case{10, 2}, Case{1, 1}}) {
        ship->ShieldUp();
        // The remaining time is set by hand, as ShieldUp has just filled it to 15 s. With 10 s
        // left the break cuts it to 2 s; with 1 s left the break must not lengthen it. The checks
        // fall 0.1 s before and after the expected end.
        ship->shieldCoolDown = c.left;
        ship->ShipGetHit();
        host.StepSeconds(c.expected - 0.1f);
        EXPECT_TRUE(ship->Shielding()) << c.left;
        host.StepSeconds(0.2);
        EXPECT_FALSE(ship->Shielding()) << c.left;
    }
    ship->shieldDurationAfterBroken = 3; // rank 2
    ship->ShieldUp();
    ship->ShipGetHit();
    host.StepSeconds(2.9);
    EXPECT_TRUE(ship->Shielding());
    ship->ShieldUp(); // a pick-up repairs a broken shield
    EXPECT_FALSE(ship->shieldHit);
    // Only 0.1 s of the broken shield was left, so a shield still up one second later must be
    // running on the new time.
    host.StepSeconds(1);
    EXPECT_TRUE(ship->Shielding());
    EXPECT_FALSE(ship->isDead);
}

TEST_F(ShipPower, BetweenWavesTheCountDownsStandStillButNotTheMagnetNorABrokenShield) {
    FlyIn();
    ship->OverLoad();
    ship->ShieldUp();
    ship->MagnetUpgrade();
    // This takes the magnet past its growth, so that its own count-down has begun before the times
    // are noted.
    host.StepSeconds(0.6);
    // A rate of 0 holds the overload and the shield still, while the magnet must lose the full 3 s
    // that follow.
    match->powerupCountDownRate = 0;
    const float overload = ship->overLoadCoolDown, shield = ship->shieldCoolDown;
    const float magnet = ship->magnetUpgradeCoolDown;
    host.StepSeconds(3);
    EXPECT_FLOAT_EQ(ship->overLoadCoolDown, overload);
    EXPECT_FLOAT_EQ(ship->shieldCoolDown, shield);
    EXPECT_NEAR(ship->magnetUpgradeCoolDown, magnet - 3, 0.05f);
    ship->ShipGetHit();
    host.StepSeconds(2.1);
    EXPECT_FALSE(ship->Shielding()) << "a broken shield's time runs on";
    match->powerupCountDownRate = 1;
}

TEST_F(ShipPower, DeathEndsOverloadAndMagnetAndKeepsThePower) {
    FlyIn();
    ship->ChangeShipPower(2);
    ship->OverLoad();
    ship->MagnetUpgrade();
    // The hit comes in the same step as the magnet pick-up, so the growth is still running and
    // will end on a dead ship during the second stepped below.
    ship->ShipGetHit();
    EXPECT_FALSE(ship->overLoading);
    EXPECT_FALSE(ship->magnetUpgrading);
    EXPECT_EQ(ship->CurrentPowerUp(), 2);
    host.StepSeconds(1);
    EXPECT_FALSE(ship->magnetUpgrading) << "the growth's end does not restart it on a dead ship";
}

TEST_F(ShipPower, SalvoLeavesInAFullCircle) {
    // Rank 2 brings the salvo to 8 missiles and the damage factor to 1.25, which the angles and
    // the damage below are worked out from.
    TrainAll(2);
    ship->SetPilotTraining();
    FlyIn();
    ship->ShootMissle();
    std::vector<HeatSeekingMissile*> missiles = Missiles();
    ASSERT_EQ(missiles.size(), 8u);
    // Missile i of the list is taken as the i-th to leave: i = 0 goes straight up at 90 degrees
    // and i = 2 to the left at 180.
    for (size_t i = 0; i < missiles.size(); ++i) {
        // Leaving along 90 + 45 i degrees; the first homing step may already have turned it by
        // one step of its turn rate.
        const engine::Vector2 heading = missiles[i]->seeking->moveDirection;
        const engine::Vector2 leave{std::cos((90 + 45 * static_cast<float>(i)) * 3.1415927f / 180),
                                    std::sin((90 + 45 * static_cast<float>(i)) * 3.1415927f / 180)};
        EXPECT_LE(engine::Vector2::Angle(heading, leave), missiles[i]->rotateSpeed * 0.02f + 0.1f) << i;
        EXPECT_EQ(missiles[i]->seeking->target.get(), DummyTargetTransform()) << "no enemy: the dummy target";
        EXPECT_NEAR(missiles[i]->damage, 30 * 1.25f, 1e-3);
    }
    ship->ShipGetHit();
    host.Step();
    // The missiles are counted afresh, since the first salvo may still be flying; the dead ship
    // must add none to that number.
    const size_t before = Missiles().size();
    ship->ShootMissle();
    EXPECT_EQ(Missiles().size(), before) << "a dead ship fires no salvo";
}

TEST_F(ShipPower, DamageBuffInWholeSeconds) {
    ship->SetupShip("Ship01", 1, 0);
    host.Step();
    EXPECT_FLOAT_EQ(ship->CurrentShip()->damageBuff, 1) << "no buff: not applied";
    // The calendar stands still: on a busy machine a second could tick over between the grant and the
    // set-up and leave the buff no whole second. The host lets the clock go when it closes.
    engine::WallClock::SetOverride(1700000000);
    // The time is given in hours, so 1/3600 grants a single second.
    GameData::Instance()->dataKeeper->AddBuffTime("DAMAGE_BOOST", 1.f / 3600);
    ship->SetupShip("Ship01", 1, 0);
    host.StepSeconds(2);
    EXPECT_FLOAT_EQ(ship->CurrentShip()->damageBuff, 1.3f) << "1 s left applies for the whole level";
}

TEST_F(ShipPower, BoostersApplyOnceAfterTheEntry) {
    // The flags are set before the entry, because its end is what applies the boosters.
    ship->gunBooster = ship->overloadBooster = ship->shieldBooster = true;
    FlyIn();
    host.StepSeconds(3);
    EXPECT_EQ(ship->CurrentPowerUp(), 2);
    EXPECT_TRUE(ship->overLoading);
    // After 3 s the overload has used 2 s, so it began 1 s after the fly-in. The shield has used
    // 1.5 s and so followed half a second later.
    EXPECT_NEAR(ship->overLoadCoolDown, 30 - 2, 0.1f) << "0.5 s after the gun booster";
    EXPECT_TRUE(ship->Shielding());
    EXPECT_NEAR(ship->shieldCoolDown, 60 - 1.5f, 0.1f);
    // The flags must be cleared once used, or a later entry would apply the boosters again.
    EXPECT_FALSE(ship->gunBooster || ship->overloadBooster || ship->shieldBooster);
}

} // namespace
