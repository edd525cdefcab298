/*
 * Tries each ship at each evolve level with one weapon released at a time: an armed weapon must do
 * damage within three seconds, an idle one must neither hurt nor spawn anything. Rows builds the
 * cases from the kShips table and RowName labels them. The test flies the ship in with its guns
 * held, restarts it, releases the weapon under test, puts up the Formation and then steps the
 * world while watching the shots in play.
 */
#include "ShipTypeScene.h"

#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/craft/ShipCryo.h"
#include "ships/craft/ShipTempest.h"
#include "ships/weapons/CryOIceShield.h"

#include "engine/physics/BoxCollider2D.h"

#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"

#include <fmt/format.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Vector3;

enum class Weapon { Main, MainOverload, Turret, TurretOverload, SubTurret, SubTurretOverload, Shield };

// The enumerator's value is the index, so both lists must keep the same order: SubTurretOverload
// is 5 and gives "SubOverload". The text ends up in the test names.
const char* Name(Weapon w) {
    static const char* names[] = {"Main", "MainOverload", "Turret", "TurretOverload",
                                  "Sub",  "SubOverload",  "Shield"};
    return names[static_cast<int>(w)];
}

// The nine ships by record, with what each arms at each evolve besides the main gun.
struct ShipRow {
    const char* id;
    const char* name;
    // These arrays are indexed by evolve, 0 to 3. An empty {} in the table fills one with false,
    // meaning never armed.
    bool turretAt[4];
    bool subTurretAt[4];
    bool shieldAt[4];
    // Decides whether shield cases exist for the ship at all, while shieldAt says where the shield
    // must work. Tempest has one but arms it at evolve 3, so its evolves 0 to 2 run as idle
    // checks.
    bool hasShield;
};
// A test parameter holds the position in this table, not the record id: row 0 is Ship01.
const ShipRow kShips[] = {
    {"Ship01", "Valiant", {true, true, true, false}, {false, false, false, true}, {}, false},
    {"Ship02", "Spitfire", {true, true, true, true}, {true, true, true, true}, {}, false},
    {"Ship03", "RedTail", {true, true, true, true}, {}, {}, false},
    {"Ship04", "Fizard", {true, true, true, true}, {}, {}, false},
    {"Ship05", "Proximo", {true, true, true, true}, {}, {}, false},
    {"Ship06", "Tempest", {true, true, true, true}, {}, {false, false, false, true}, true},
    {"Ship07", "Corvus", {true, true, true, true}, {false, false, false, true}, {}, false},
    {"Ship08", "Cryo", {true, true, true, true}, {false, false, false, true}, {true, true, true, true}, true},
    {"Ship09", "Corsair", {true, true, true, true}, {}, {}, false},
};

// High enough that the bodies outlive the run, since DamageDealt reads them through stored
// pointers afterwards.
constexpr float kBodyHealth = 1e6f;

class ShipTable : public ShipTypeScene, public ::testing::WithParamInterface<std::tuple<int, int, Weapon>> {
protected:
    // A still formation of high-health bodies: a row ahead of the ship, one just above it (inside
    // shields and ship blasts) and one on the blade ring.
    void Formation() {
        // The last two bodies are placed relative to the ship, so the fly-in must be over before
        // this is called.
        const Vector3 at = ship->myTransform()->position();
        // Nine bodies from x = -2 to 2, half a unit apart, at a fixed height in the world.
        for (int i = -4; i <= 4; ++i)
            bodies.push_back(SpawnEnemy({0.5f * static_cast<float>(i), 1.5f, 0}, kBodyHealth));
        bodies.push_back(SpawnEnemy(at + Vector3{0, 1, 0}, kBodyHealth));
        bodies.push_back(SpawnEnemy(at + Vector3{1.8f, 0, 0}, kBodyHealth));
    }
    float DamageDealt() const {
        float dealt = 0;
        for (BaseEnemy* body : bodies)
            dealt += kBodyHealth - body->health.health;
        return dealt;
    }
    std::vector<BaseEnemy*> bodies;
};

TEST_P(ShipTable, ArmedWeaponsHurtAndIdleOnesSpawnNothing) {
    const auto [row, evolve, weapon] = GetParam();
    const ShipRow& s = kShips[row];
    FlyInShip(s.id, evolve, true);
    BaseShip* type = ship->CurrentShip();
    ASSERT_EQ(type->gameObject()->name(), s.name);
    ASSERT_EQ(type->currentShipEvolve, evolve);
    // A clean start: no running volleys, no shield cycle, no blades out.
    type->ShipStop();
    type->ShipStart();
    auto* cryo = dynamic_cast<ShipCryo*>(type);
    // Cryo arms its shield at all four evolves. Left up, it could hurt the formation while a gun
    // is on trial, for instance the sub turret, which must deal nothing at evolve 0.
    if (cryo && weapon != Weapon::Shield) {
        // Held like the guns: once up, broken for the rest of the run.
        ASSERT_TRUE(host.StepUntil([cryo] { return cryo->iceShield->boxCollider->enabled(); }, 3));
        cryo->iceShield->ShieldBreak();
    }
    const bool overload = weapon == Weapon::MainOverload || weapon == Weapon::TurretOverload ||
                          weapon == Weapon::SubTurretOverload;
    ship->overLoading = overload;
    bool armed = false;
    switch (weapon) {
    case Weapon::Main:
    case Weapon::MainOverload:
        // Restoring the cooldown and speed of one gun releases that gun; the others stay as the
        // held fly-in left them. The overload variant uses the same two fields and differs by the
        // overLoading flag set above.
        type->attackCoolDown = 0;
        type->currentAttackSpeed = type->attackSpeed;
        armed = true;
        break;
    case Weapon::Turret:
    case Weapon::TurretOverload:
        type->turretAttackCoolDown = 0;
        type->currentTurretAttackSpeed = type->turretAttackSpeed;
        // The turret is released even where the table says it is idle, so it is the ship itself
        // that has to keep it silent.
        armed = s.turretAt[evolve];
        break;
    case Weapon::SubTurret:
    case Weapon::SubTurretOverload:
        type->subTurretAttackCoolDown = 0;
        type->currentSubTurretAttackSpeed = type->subTurretAttackSpeed;
        armed = s.subTurretAt[evolve];
        break;
    case Weapon::Shield:
        // Tempest needs this extra call to ready its shield; Cryo's cycle already began with
        // ShipStart.
        if (auto* tempest = dynamic_cast<ShipTempest*>(type))
            tempest->ShipReady();
        armed = s.shieldAt[evolve];
        break;
    }
    // No step runs between the release and this call, so the first shot already finds the bodies
    // in place.
    Formation();
    int most = 0;
    for (int step = 0; step < 150; ++step) {
        host.Step(1, 0.02);
        // The peak is kept because shots may be back in the pool by the last step, and a final
        // count would miss them.
        most = std::max(most, ShotsInPlay());
    }
    if (armed) {
        EXPECT_GT(DamageDealt(), 0) << "an armed weapon that does nothing";
    } else {
        EXPECT_EQ(DamageDealt(), 0);
        EXPECT_EQ(most, 0) << "an idle weapon spawned shots";
    }
}

// Nine ships, four evolves and six gun weapons give 216 cases; the shields of Tempest and Cryo add
// 8, so 224 in all.
std::vector<std::tuple<int, int, Weapon>> Rows() {
    std::vector<std::tuple<int, int, Weapon>> rows;
    for (int ship = 0; ship < static_cast<int>(std::size(kShips)); ++ship)
        for (int evolve = 0; evolve < 4; ++evolve)
            for (Weapon w : {Weapon::Main, Weapon::MainOverload, Weapon::Turret, Weapon::TurretOverload,
                             Weapon::SubTurret, Weapon::SubTurretOverload, Weapon::Shield})
                if (w != Weapon::Shield || kShips[ship].hasShield)
                    rows.emplace_back(ship, evolve, w);
    return rows;
}

// Row 7 at evolve 0 with SubTurret becomes "Cryo_E0_Sub". The test framework needs these names to
// be unique and made of letters, digits and underscores.
std::string RowName(const ::testing::TestParamInfo<std::tuple<int, int, Weapon>>& info) {
    const auto& [row, evolve, weapon] = info.param;
    return fmt::format("{}_E{}_{}", kShips[row].name, evolve, Name(weapon));
}

INSTANTIATE_TEST_SUITE_P(EveryShip, ShipTable, ::testing::ValuesIn(Rows()), RowName);

} // namespace
