/*
 * Checks when the guns fire, how hard they hit and which shots they send out. A counting ship
 * turns its volleys into letters, so the timer can be read as a string, while the real ship is
 * judged by the live bullets that appear during a call. SetupShip has to run before a volley is
 * fired, because the evolve it receives decides the mounts, the shot names and the rhythm of
 * special volleys.
 */
#include "ShipScene.h"

#include "arena/Bullet.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/craft/ShipValiant.h"

#include "core/Pooling.h"
#include "enemies/BaseEnemy.h"

#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/render/LineRenderer.h"

#include <map>

namespace {

// A ship type that counts its volleys instead of firing.
class CountingShip : public BaseShip {
public:
    // One letter per volley lets a test read both the number of shots and their order from one
    // string.
    void MainGun() override { shots.push_back('N'); }
    void OverloadMainGun() override { shots.push_back('O'); }
    std::string shots;
};

class GunTiming : public ShipScene {
protected:
    CountingShip* MakeShip(float interval, bool upDamage) {
        auto* gun = engine::GameObject::Create("Counting")->AddComponent<CountingShip>();
        gun->attackSpeed = interval;
        gun->gunUpDamage = upDamage;
        gun->baseDamage = 10;
        gun->shipController = ship;
        // This comes after the fields are filled, because a test that never calls GunUpgrade still
        // relies on the interval given here.
        gun->SetCoolDownRate();
        return gun;
    }
    // Physics steps of 0.02 s, one per frame.
    void Steps(int n) { host.Step(n, 0.02); }
};

TEST_F(GunTiming, PowerRaisesEitherDamageOrRate) {
    struct Case {
        int power;
        bool upDamage;
        float damage, interval;
    };
    // The factor is 1 + 0.35 per power. Power 5 gives 2.75, so the damage goes from 10 to 27.5, or
    // the interval from 0.5 s to about 0.18 s; the flag picks which one changes and the other
    // stays as it was.
    const Case cases[] = {
        {0, true, 10, 0.5f},    {0, false, 10, 0.5f},         {1, true, 13.5f, 0.5f},
        {5, true, 27.5f, 0.5f}, {5, false, 10, 0.5f / 2.75f}, {3, false, 10, 0.5f / 2.05f},
    };
    for (const Case& c : cases) {
        CountingShip* gun = MakeShip(0.5f, c.upDamage);
        gun->GunUpgrade(c.power);
        EXPECT_NEAR(gun->mainGunDamage, c.damage, 1e-4) << c.power << " " << c.upDamage;
        EXPECT_NEAR(gun->currentAttackSpeed, c.interval, 1e-5) << c.power << " " << c.upDamage;
    }
    CountingShip* gun = MakeShip(0.5f, true);
    // At power 0 the two factors multiply each other: 10 * 1.3 * 1.5 = 19.5.
    gun->SetDamageBuff(1.3f);
    gun->SetOverLoadDamage(1.5f);
    EXPECT_NEAR(gun->mainGunDamage, 10 * 1.3f * 1.5f, 1e-4);
}

TEST_F(GunTiming, IntervalsInPhysicsSteps) {
    CountingShip* gun = MakeShip(0.5f, false);
    gun->GunUpgrade(5);
    gun->ShipStart();
    Steps(1);
    EXPECT_EQ(gun->shots, "N") << "the first step after ShipStart fires";
    // The interval of 0.5 / 2.75 = 0.18 s is a little over 9 steps of 0.02 s, so the gun is still
    // silent after 9 more steps and fires on the tenth.
    Steps(9);
    EXPECT_EQ(gun->shots, "N");
    Steps(1);
    EXPECT_EQ(gun->shots, "NN") << "0.5 s at power 5 fires every 10 steps";
    Steps(10);
    EXPECT_EQ(gun->shots, "NNN");
}

TEST_F(GunTiming, StopFreezesTheTimerAndOverloadSwitchesTheNextShot) {
    CountingShip* gun = MakeShip(0.5f, true);
    gun->ShipStart();
    Steps(6);
    EXPECT_EQ(gun->shots, "N");
    gun->ShipStop();
    const float left = gun->attackCoolDown;
    // These 50 steps are 1 s, twice the interval, so a timer that kept running would have run out.
    Steps(50);
    EXPECT_EQ(gun->attackCoolDown, left);
    EXPECT_EQ(gun->shots, "N");
    gun->ShipStart();
    // The flag is set by hand instead of through OverLoad, which would also change the damage and
    // the power; here just the kind of volley may differ.
    ship->overLoading = true;
    // At power 0 the interval is 25 steps. Six ran before the stop and the first of them fired, so
    // about 20 are left: 21 steps reach one more shot and not a second.
    Steps(21);
    EXPECT_EQ(gun->shots, "NO") << "the rest of the interval, then the overload volley";
    ship->overLoading = false;
}

class ValiantGuns : public ShipScene {
protected:
    // Names of the player shots handed out by the next call.
    template <typename F> std::map<std::string, int> Fired(F fire) {
        // The result is a difference of live bullets, not a log of launches. Shots left over from
        // an earlier call are subtracted, and a shot that has gone back to the pool before the
        // second count does not show.
        before_ = Live();
        fire();
        std::map<std::string, int> now = Live(), diff;
        // A name not seen before reads as 0 from before_, so a new kind of shot counts in full.
        // Names without a gain stay out of the map, which the tests using empty() and count()
        // depend on.
        for (auto& [name, count] : now)
            if (count > before_[name])
                diff[name] = count - before_[name];
        return diff;
    }
    static std::map<std::string, int> Live() {
        std::map<std::string, int> counts;
        // Null entries and inactive objects are passed over, so shots resting in the pool are not
        // counted.
        for (engine::GameObject* object : engine::GameObject::All())
            if (object && object->activeInHierarchy() && object->CompareTag("Bullet"))
                ++counts[object->name()];
        return counts;
    }
    std::map<std::string, int> before_;
};

TEST_F(ValiantGuns, VolleysPerEvolve) {
    const int mounts[] = {3, 4, 5, 5};
    for (int evolve = 0; evolve < 4; ++evolve) {
        ship->SetupShip("Ship01", 1, evolve);
        ShipValiant* v = Valiant();
        ASSERT_EQ(static_cast<int>(v->mainGuns.size()), mounts[evolve]);
        // The first volley after a set-up is an ordinary one at each evolve, so every mount must
        // give a plain bullet.
        auto shots = Fired([&] { v->MainGun(); });
        EXPECT_EQ(shots["ValiantBullet"], mounts[evolve])
            << "evolve " << evolve << ": an ordinary volley first";
        auto super = Fired([&] { v->OverloadMainGun(); });
        EXPECT_EQ(super["ValiantSuperBullet"], mounts[evolve]);
    }
}

TEST_F(ValiantGuns, SpecialVolleySequence) {
    ship->SetupShip("Ship01", 1, 1);
    ShipValiant* v = Valiant();
    std::string sequence;
    // At evolve 1 every third volley is special, and one super bullet is enough to mark it S. If
    // the overload volley before the fourth counted, the sequence would be NNSNSN.
    for (int i = 0; i < 6; ++i) {
        if (i == 3)
            v->OverloadMainGun(); // neither counts nor resets
        sequence += Fired([&] { v->MainGun(); }).count("ValiantSuperBullet") ? 'S' : 'N';
    }
    EXPECT_EQ(sequence, "NNSNNS");

    // The pointer v is used again after this set-up, so the ship must keep the same component when
    // its evolve changes. At evolve 2 the second volley is already special, and one of its five
    // shots is swapped: 1 super and 4 plain.
    ship->SetupShip("Ship01", 1, 2);
    v->MainGun();
    auto special = Fired([&] { v->MainGun(); });
    EXPECT_EQ(special["ValiantSuperBullet"], 1);
    EXPECT_EQ(special["ValiantBullet"], 4);
    // The S of a special volley leaves from the middle mount.
    Bullet* super = nullptr;
    for (engine::GameObject* object : engine::GameObject::All())
        if (object && object->activeInHierarchy() && object->name() == "ValiantSuperBullet")
            super = object->GetComponent<Bullet>();
    ASSERT_NE(super, nullptr);
    EXPECT_NEAR(super->myTransform()->position().x, v->mainGuns[2]->position().x, 1e-4);
}

TEST_F(ValiantGuns, TurretBurstIsFourAimedVolleys) {
    ship->SetupShip("Ship01", 1, 0);
    ShipValiant* v = Valiant();
    BaseEnemy* enemy = SpawnEnemy({2, 3, 0});
    v->bulletSpeed = 0; // the shots stay where they were fired, to be counted
    ASSERT_TRUE(v->isActiveAndEnabled());
    auto shots = Fired([&] {
        // The burst goes on after the call returns, so the frames that carry it have to be stepped
        // inside the counted block.
        v->TurretGun();
        host.StepSeconds(0.7);
    });
    EXPECT_EQ(shots["ValiantTurretBullet"], 8) << "two mounts, 8 bullets: four volleys";
    const engine::Vector3 aim = enemy->myTransform()->position() - v->turret->position();
    const engine::Vector3 up = v->turret->up();
    // This cross product is zero when the turret's up and the line to the enemy are parallel,
    // whatever their lengths.
    EXPECT_NEAR(up.x * aim.y - up.y * aim.x, 0, 1e-3) << "the turret looks at the nearest enemy";
    EXPECT_NEAR(v->turretAttackCoolDown, v->currentTurretAttackSpeed, 0.02f);

    ship->SetupShip("Ship01", 1, 3);
    auto none = Fired([&] {
        Valiant()->TurretGun();
        host.StepSeconds(0.7);
    });
    EXPECT_TRUE(none.empty()) << "at evolve 3 the turret fires nothing";
}

TEST_F(ValiantGuns, RailHitsOnScreenEnemiesInItsBoxAndDestroysEnemyBullets) {
    ship->SetupShip("Ship01", 1, 3);
    ShipValiant* v = Valiant();
    const engine::Vector3 mount = v->turretGuns[0]->position();
    // Straight up from the mount (no enemy nearer elsewhere): one in the beam, one 0.3 beside it.
    BaseEnemy* inBeam = SpawnEnemy({mount.x, 3, 0});
    BaseEnemy* beside = SpawnEnemy({mount.x - 1.2f, 4, 0});
    Bullet* enemyShot = SpawnEnemyBullet({mount.x, 1, 0});
    host.Step();
    const float before = inBeam->health.health;
    // The hit test is called directly with a beam 12.8 long, so the result does not hang on the
    // timing of a rail shot.
    v->DetectHit(mount, mount + engine::Vector3{0, 12.8f, 0}, ShipValiant::kRailWidth, 12.8f);
    EXPECT_NEAR(before - inBeam->health.health, v->subTurretDamage, 1e-3);
    EXPECT_EQ(beside->health.health, 1000) << "outside the 0.4-wide box";
    EXPECT_TRUE(enemyShot->inPool);
    // The enemy stays in the box and only its flag changes. The loss must still be one
    // subTurretDamage afterwards, not two.
    inBeam->inScreen = false;
    v->DetectHit(mount, mount + engine::Vector3{0, 12.8f, 0}, ShipValiant::kRailWidth, 12.8f);
    EXPECT_NEAR(before - inBeam->health.health, v->subTurretDamage, 1e-3) << "off screen: nothing";
}

TEST_F(ValiantGuns, RailShotRunsAndFades) {
    ship->SetupShip("Ship01", 1, 3);
    ShipValiant* v = Valiant();
    auto shots = Fired([&] { v->SubTurretGun(); });
    EXPECT_EQ(shots["ValiantRailBullet"], 2);
    EXPECT_TRUE(v->railGunShooting);
    EXPECT_TRUE(v->railTrails[0]->enabled());
    // A second call while the first shot is running must not keep the flag or the trail on past
    // the normal end.
    v->SubTurretGun();
    // Travel takes 12.8 / 70 = 0.183 s and the fade 0.4 s, about 0.58 s in all, so 0.69 s is past
    // the end.
    host.StepSeconds(0.19 + 0.5);
    EXPECT_FALSE(v->railGunShooting) << "travel 12.8/70 s, then a fade of 0.4 s";
    EXPECT_FALSE(v->railTrails[0]->enabled());
    EXPECT_NEAR(v->subTurretAttackCoolDown, v->currentSubTurretAttackSpeed, 1e-4);
}

TEST_F(ValiantGuns, OldShotNames) {
    // The setting is stored before the set-up, since the shot names are expected to be chosen as
    // soon as that returns.
    engine::SettingsStore::SetInt("inusevaliantbullet", 1);
    ship->SetupShip("Ship01", 1, 2);
    ShipValiant* v = Valiant();
    EXPECT_EQ(v->bulletName, "ValiantBullet_old");
    EXPECT_EQ(v->superBulletName, "ValiantSuperBullet_old");
    EXPECT_EQ(v->turretBulletName, "ValiantSuperBullet_old") << "evolve 2 turrets fire the super shot";
    auto shots = Fired([&] { v->MainGun(); });
    EXPECT_EQ(shots["ValiantBullet_old"], 5);
}

TEST_F(ValiantGuns, StopEndsBurstsButNotTheEntry) {
    ship->SetupShip("Ship01", 1, 0);
    ship->CurrentShip()->PlayFlyinAnimation();
    Valiant()->TurretGun();
    ship->ShipStopShooting();
    // Counting starts after the stop. A whole burst fits into 0.7 s, so in 1 s a burst that had
    // survived would show up.
    auto shots = Fired([&] { host.StepSeconds(1.0); });
    EXPECT_EQ(shots["ValiantTurretBullet"], 0);
    // Together with the second before, 1.3 s have passed, which is beyond the 1.2 s entry.
    host.StepSeconds(0.3);
    EXPECT_EQ(match->startLevelCalls, 1) << "a stop during the entry leaves the entry running";
}

} // namespace
