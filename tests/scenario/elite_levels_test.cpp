// The elite waves of levels 5 to 8 played through the level scene by the scripted pilot: each wave
// up to and including the elite wave ends in time, and the elite wave shows what its elites do.
// Level 5 is played to the win. Waves of kinds not built yet are left out. Screenshots of the beams and a
// toxic zone are checked for colour.
#include "app/GameScenes.h"
#include "arena/LaserBeam.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "enemies/LaserBeamUmpire.h"
#include "enemies/elites/BearerShield.h"
#include "enemies/elites/GravoxElite.h"
#include "enemies/elites/Shell.h"
#include "enemies/elites/ShellBullet.h"
#include "enemies/elites/ShieldBearer.h"
#include "enemies/elites/Tanker.h"
#include "enemies/elites/ToxicZone.h"
#include "enemies/elites/Umpire.h"
#include "enemies/elites/Vampire.h"
#include "enemies/elites/Voodoo.h"
#include "match/GameController.h"
#include "match/WaveController.h"
#include "ships/craft/ShipController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestHost.h"

#include "support/LevelScene.h"
#include "support/ScreenshotImage.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

using namespace engine;

namespace {
constexpr double kEliteLevelsWaveLimit = 90; // seconds of game time one wave may take
constexpr double kHoldLimit = 25;            // the guns rest at most this long for a mark to show
constexpr int kLookEvery = 6;                // frames between two looks at the elites

GameController& EliteLevelsMatch() {
    return *GameController::Instance();
}

// What the elites of a wave showed, gathered frame by frame.
struct EliteMarks {
    int tankerLasers = 0;
    int tankerBeamLooks = 0; // looks that found a Tanker's beam drawn (its warning line over)
    int shellBullets = 0;
    int standingShields = 0;
    int umpireBeams = 0;
    int umpireRoaming = 0; // looks that found a released Umpire
    bool shipSlowed = false;
    int sweeps = 0;
    int liveToxicZones = 0;
    bool Shown(const std::string& elite) const {
        if (elite == "Tanker")
            return tankerLasers > 0;
        if (elite == "Shell")
            return shellBullets > 0;
        if (elite == "ShieldBearer")
            return standingShields > 0;
        if (elite == "Umpire")
            return umpireBeams > 0;
        if (elite == "Voodoo")
            return shipSlowed;
        if (elite == "Vampire")
            return sweeps > 0;
        if (elite == "GravoxElite")
            return liveToxicZones > 0;
        return true;
    }
};

std::filesystem::path EliteLevelsShot(engine::testing::TestHost& host, const std::string& name) {
    auto file = host.dataPath() / name;
    EXPECT_TRUE(host.Screenshot(file));
    // A screenshot leaves drawing on; the rest of the play runs without it, as fast as before.
    Renderer::Init(Renderer::Backend::Null);
    if (const char* dir = std::getenv("STARLANE_SCREENSHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return file;
}

template <typename T> void ForEachActive(const std::function<void(T&)>& each) {
    for (GameObject* object : GameObject::All())
        if (object && object->activeInHierarchy())
            if (T* component = object->GetComponent<T>())
                each(*component);
}

struct Case {
    int level;
    std::vector<std::string> elites;
    bool toTheWin;
};

// The level's waves whose bodies are all built: hazards and bosses come with work of their own, and
// a wave of a kind not built yet would stop the level from loading. Returns the elite wave's index.
int KeepBuiltWaves(int levelNumber) {
    GameData* data = GameData::Instance();
    auto& waves = data->levels[levelNumber]->levelWaves;
    std::erase_if(waves, [data](const LevelWave& wave) {
        if (!data->formations[wave.formationName]->carrierEntries.empty() &&
            !engine::Templates::Exists("Prefabs/EnemyEntry/EnemyCarrier"))
            return true;
        return std::any_of(wave.enemyBinds.begin(), wave.enemyBinds.end(), [](const auto& bind) {
            return bind.second != "Empty" && !engine::Templates::Exists("Prefabs/Enemies/" + bind.second);
        });
    });
    auto elite = std::find_if(waves.begin(), waves.end(), [](const LevelWave& wave) {
        return wave.formationName.starts_with("E_Elite");
    });
    return elite == waves.end() ? -1 : static_cast<int>(elite - waves.begin());
}

struct EliteLevels : ::testing::TestWithParam<Case> {
    engine::testing::TestHost host{7};
    ~EliteLevels() override { Static::testMode = false; }
};

// Colours of the catalogue: the Tanker's red beam, the Umpire's yellow beams, the toxic zone's green.
const testsupport::Rgb kTankerBeam{255, 64, 51};
const testsupport::Rgb kUmpireBeam{255, 217, 26};
const testsupport::Rgb kToxicZone{100, 221, 23};
} // namespace

TEST_P(EliteLevels, EachWaveEndsInTimeAndTheEliteWaveShowsItsElites) {
    const Case& c = GetParam();
    // The registry loads with the home scene and stays for the level.
    RegisterGameScenes();
    host.LoadScene("HomeScene");
    host.Step();
    const int eliteWave = KeepBuiltWaves(c.level);
    ASSERT_GE(eliteWave, 0);
    testsupport::OpenLevel(host, c.level);
    // A test cheat: a death revives at once, so that the pilot plays every wave through.
    Static::testMode = true;
    ScriptedPilot::Fly();
    EliteMarks marks;
    std::vector<double> seconds(EliteLevelsMatch().waveLists.size());
    int wave = -1;
    bool holding = false, beamShot = false, zoneShot = false;
    std::map<const Vampire*, bool> sweeping;
    auto won = [] {
        return UINaviInGame::Instance()->popupVictory &&
               UINaviInGame::Instance()->popupVictory->gameObject()->activeInHierarchy();
    };
    auto done = [&] { return c.toTheWin ? won() : EliteLevelsMatch().currentWaveIndex > eliteWave; };
    int frame = 0;
    while (!done()) {
        host.Step();
        if (WaveController::Instance()->waveStarted)
            wave = EliteLevelsMatch().currentWaveIndex;
        if (wave < 0)
            continue;
        double& s = seconds[static_cast<size_t>(wave)];
        s += 1.0 / 60;
        ASSERT_LT(s, kEliteLevelsWaveLimit) << "level " << c.level << " wave " << wave << " never ended";
        if (wave != eliteWave)
            continue;
        // The elites' beams would kill the ship every few seconds: it plays the wave unharmed.
        EliteLevelsMatch().PlayerShip()->invulnerable = true;
        // Looked at ten times a second: a walk over every object each frame would cost more than the play.
        if (++frame % kLookEvery != 0)
            continue;
        ForEachActive<Tanker>([&](Tanker& t) {
            marks.tankerLasers += t.laser->shooting;
            marks.tankerBeamLooks += t.laser->lineRenderer->enabled();
        });
        ForEachActive<ShellBullet>([&](ShellBullet&) { ++marks.shellBullets; });
        ForEachActive<BearerShield>(
            [&](BearerShield& b) { marks.standingShields += b.boxCollider->enabled(); });
        ForEachActive<Umpire>([&](Umpire& u) {
            marks.umpireBeams += u.leftLazer->shooting && u.rightLazer->shooting;
            marks.umpireRoaming += u.canMove;
        });
        marks.shipSlowed = marks.shipSlowed || EliteLevelsMatch().PlayerShip()->SlowModifier() < 1;
        ForEachActive<Vampire>([&](Vampire& v) {
            if (v.isAttackSwarn && !sweeping[&v])
                ++marks.sweeps;
            sweeping[&v] = v.isAttackSwarn;
        });
        ForEachActive<ToxicZone>([&](ToxicZone& z) { marks.liveToxicZones += z.circleCollider->enabled(); });

        bool shown = true;
        for (const std::string& elite : c.elites)
            shown = shown && marks.Shown(elite);
        bool hold = !shown && WaveController::Instance()->waveAtPhaseTwo && s < kHoldLimit;
        if (hold)
            EliteLevelsMatch().PlayerShip()->ShipStopShooting();
        else if (holding)
            EliteLevelsMatch().PlayerShip()->ShipShoot();
        holding = hold;

        if (!beamShot && marks.tankerBeamLooks > 2) {
            beamShot = true;
            testsupport::ScreenshotImage image(EliteLevelsShot(host, "tanker_laser.png"));
            ASSERT_TRUE(image.ok());
            int red = 0;
            ForEachActive<Tanker>([&](Tanker& t) {
                if (!t.laser->lineRenderer->enabled())
                    return;
                Vector3 at = Camera::main()->WorldToScreenPoint(t.laser->transform()->position() +
                                                                t.laser->transform()->up() * 1.5f);
                red += image.Count({at.x - 30, at.y - 30, 60, 60}, kTankerBeam);
            });
            EXPECT_GT(red, 40) << "the red beam below a firing Tanker";
        }
        if (!beamShot && marks.umpireRoaming > 10) {
            beamShot = true;
            testsupport::ScreenshotImage image(EliteLevelsShot(host, "umpire_beams.png"));
            ASSERT_TRUE(image.ok());
            int yellow = 0;
            ForEachActive<Umpire>([&](Umpire& u) {
                const Vector3 p = u.myTransform()->position();
                for (float wall : {-Static::MaxX(), Static::MaxX()}) {
                    Vector3 at = Camera::main()->WorldToScreenPoint({(p.x + wall) / 2, p.y, 0});
                    yellow += image.Count({at.x - 20, at.y - 10, 40, 20}, kUmpireBeam);
                }
            });
            EXPECT_GT(yellow, 80) << "the yellow beams half-way to each wall at the Umpire's height";
        }
        if (!zoneShot && marks.liveToxicZones > 0) {
            zoneShot = true;
            testsupport::ScreenshotImage image(EliteLevelsShot(host, "toxic_zone.png"));
            ASSERT_TRUE(image.ok());
            int green = 0;
            ForEachActive<ToxicZone>([&](ToxicZone& z) {
                if (!z.circleCollider->enabled())
                    return;
                Vector3 at = Camera::main()->WorldToScreenPoint(z.transform()->position());
                green += image.Count({at.x - 40, at.y - 40, 80, 80}, kToxicZone);
            });
            EXPECT_GT(green, 300) << "a green live zone";
        }
    }
    for (const std::string& elite : c.elites)
        EXPECT_TRUE(marks.Shown(elite)) << elite << " on level " << c.level;
}

INSTANTIATE_TEST_SUITE_P(Levels, EliteLevels,
                         ::testing::Values(Case{5, {"Tanker", "Shell"}, true},
                                           Case{6, {"ShieldBearer"}, false},
                                           Case{7, {"Umpire", "Voodoo", "Vampire"}, false},
                                           Case{8, {"GravoxElite"}, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
