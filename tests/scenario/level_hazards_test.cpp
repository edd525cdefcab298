// The hazard test level -102 and the campaign levels 6 and 7 played through the level scene by the
// scripted pilot: each hazard wave ends in time and shows what it is there for.
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCarrier.h"
#include "enemies/hazards/Barrier.h"
#include "enemies/hazards/CreepMine.h"
#include "enemies/hazards/FastAsteroidEnemy.h"
#include "match/GameController.h"
#include "match/WaveController.h"
#include "ships/craft/ShipController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/TestHost.h"

#include "support/LevelScene.h"
#include "support/ScreenshotImage.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr int kLevelHazardsTestLevel = -102;
constexpr double kLevelHazardsWaveLimit = 90; // seconds of game time one wave may take

GameController& LevelHazardsMatch() {
    return *GameController::Instance();
}

bool Won() {
    auto* navi = UINaviInGame::Instance();
    return navi && navi->popupVictory && navi->popupVictory->gameObject()->activeInHierarchy();
}

// Active and not one of the pool's own: the pool keeps an active copy of some templates.
bool InPlay(const GameObject* object) {
    return object && object->activeInHierarchy() &&
           object->transform()->parent() != Pooling::Instance()->myTransform();
}

// The arm ends shown by the nodes of the obstacle groups in play.
int ArmsShown(Transform* obstacles) {
    int n = 0;
    for (int g = 0; obstacles && g < obstacles->childCount(); ++g) {
        Transform* group = obstacles->GetChild(g);
        for (int k = 0; group->gameObject()->activeInHierarchy() && k < group->childCount(); ++k) {
            Transform* node = group->GetChild(k);
            if (!node->gameObject()->activeInHierarchy() || !node->GetComponent<Barrier>() ||
                node->childCount() == 0)
                continue;
            Transform* ends = node->GetChild(0);
            for (int i = 0; i < ends->childCount(); ++i)
                n += ends->GetChild(i)->gameObject()->activeInHierarchy();
        }
    }
    return n;
}

bool OnScreen(Vector3 at) {
    return std::abs(at.x) < Static::MaxX() - 0.3f && std::abs(at.y) < Static::MaxY() - 0.3f;
}

std::filesystem::path LevelHazardsShot(engine::testing::TestHost& host, const std::string& name) {
    auto file = host.dataPath() / name;
    EXPECT_TRUE(host.Screenshot(file));
    if (const char* dir = std::getenv("STARLANE_SCREENSHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return file;
}

// What one wave showed, gathered frame by frame.
struct LevelHazardsWaveMarks {
    double seconds = 0;
    int rocks = 0;    // fast rocks that came into play
    int warnings = 0; // warning lines shown
    int shots = 0;    // enemy bullets that came into play
    int blasts = 0;   // mine blasts
    int arms = 0;     // most arm ends shown at once
    float slid = 0;   // farthest a node got from where it was set up
    int stopped = 0;  // nodes whose slide ended
    int queued = 0;   // bodies a carrier held at the wave's start
    int released = 0; // of those, the ones that came into play
    bool portal = false;
};

struct HazardLevel : ::testing::Test {
    engine::testing::TestHost host{7};
    ~HazardLevel() override { Static::testMode = false; }
};
} // namespace

TEST_F(HazardLevel, EveryHazardWaveEndsInTimeShowingItsMarkAndTheLevelIsWon) {
    testsupport::OpenLevel(host, kLevelHazardsTestLevel);
    // A test cheat: a death revives at once, so that the pilot can play every wave through.
    Static::testMode = true;
    ScriptedPilot::Fly();
    const size_t waves = LevelHazardsMatch().waveLists.size();
    ASSERT_EQ(waves, 8u);

    std::vector<LevelHazardsWaveMarks> marks(waves);
    std::set<const BaseEnemy*> rocks, lastRocks, queued, released;
    std::map<const Barrier*, Vector3> nodeStart;
    std::set<const Barrier*> stopped;
    std::vector<const CreepMine*> mines;
    size_t lastBullets = 0;
    int wave = -1;
    bool warningShot = false, armShot = false, holding = false;
    auto holdFire = [&](bool hold) {
        if (hold)
            LevelHazardsMatch().PlayerShip()->ShipStopShooting();
        else if (holding)
            LevelHazardsMatch().PlayerShip()->ShipShoot();
        holding = hold;
    };
    while (!Won()) {
        host.Step();
        WaveController* engine = WaveController::Instance();
        if (LevelHazardsMatch().currentWaveIndex != wave && engine->waveStarted) {
            wave = LevelHazardsMatch().currentWaveIndex;
            nodeStart.clear();
            queued.clear();
            released.clear();
            for (auto& carrier : engine->carriers)
                for (auto& group : carrier->entryGroups)
                    for (auto& body : group.carryEnemies)
                        queued.insert(body.get());
            marks[static_cast<size_t>(wave)].queued = static_cast<int>(queued.size());
        }
        if (wave < 0)
            continue;
        LevelHazardsWaveMarks& m = marks[static_cast<size_t>(wave)];
        m.seconds += 1.0 / 60;
        ASSERT_LT(m.seconds, kLevelHazardsWaveLimit) << "wave " << wave << " never ended";
        size_t bullets = LevelHazardsMatch().enemyBullets.size();
        if (bullets > lastBullets)
            m.shots += static_cast<int>(bullets - lastBullets);
        lastBullets = bullets;
        // A mine that left play since the last frame having exploded is a blast.
        for (const CreepMine* mine : mines)
            if (mine->exploded &&
                !std::any_of(LevelHazardsMatch().enemies.begin(), LevelHazardsMatch().enemies.end(),
                             [mine](const auto& body) { return body.get() == mine; }))
                ++m.blasts;
        mines.clear();
        m.arms = std::max(m.arms, ArmsShown(engine->obstacleContainer.get()));
        for (auto& carrier : engine->carriers)
            m.portal = m.portal || (carrier && carrier->portal && carrier->portal->activeInHierarchy());
        FastAsteroidEnemy* warned = nullptr;
        for (auto& body : LevelHazardsMatch().enemies) {
            if (!body)
                continue;
            if (queued.contains(body.get()) && body->gameObject()->activeInHierarchy() &&
                released.insert(body.get()).second)
                ++m.released;
            if (auto* mine = dynamic_cast<CreepMine*>(body.get()))
                mines.push_back(mine);
            if (auto* rock = dynamic_cast<FastAsteroidEnemy*>(body.get())) {
                // The pool hands rocks out again: a rock is new when it was not in play a frame ago.
                rocks.insert(rock);
                if (!lastRocks.contains(rock))
                    ++m.rocks;
                if (rock->lineRendererWarning->gameObject()->activeInHierarchy()) {
                    warned = rock;
                    ++m.warnings;
                }
            } else if (auto* node = dynamic_cast<Barrier*>(body.get())) {
                Vector3 at = node->myTransform()->localPosition();
                auto [start, fresh] = nodeStart.emplace(node, at);
                m.slid = std::max(m.slid, Vector3::Distance(start->second, at));
                if (!fresh && m.slid > 0 && !node->isMoving && stopped.insert(node).second)
                    ++m.stopped;
            }
        }
        lastRocks.swap(rocks);
        rocks.clear();
        // The pilot would shoot the nodes and turrets before they show what they do.
        bool shown = (wave == 1 && m.shots >= 2) || (wave == 2 && armShot) || (wave == 3 && m.slid > 1) ||
                     (wave == 4 && m.stopped >= 2) || wave == 0 || wave > 4;
        holdFire(!shown && m.seconds < 25);

        if (wave == 0 && warned && !warningShot) {
            auto* line = warned->lineRendererWarning.get();
            Vector3 from = line->GetPosition(0);
            Vector3 along = (line->GetPosition(1) - from).normalized();
            Vector3 inside = from + along * 3;
            if (OnScreen(inside)) {
                warningShot = true;
                testsupport::ScreenshotImage image(LevelHazardsShot(host, "fast_asteroid_warning.png"));
                ASSERT_TRUE(image.ok());
                Vector3 at = Camera::main()->WorldToScreenPoint(inside);
                EXPECT_GT(image.Count({at.x - 10, at.y - 10, 20, 20}, {255, 61, 0}), 20)
                    << "an orange-red warning line across the rock's track";
            }
        }
        if (wave == 2 && !armShot && m.seconds > 3) {
            armShot = true;
            testsupport::ScreenshotImage image(LevelHazardsShot(host, "barrier_arms.png"));
            ASSERT_TRUE(image.ok());
            int ends = 0, lasers = 0;
            for (GameObject* object : GameObject::All()) {
                if (!InPlay(object))
                    continue;
                Vector3 world = object->transform()->position();
                Vector3 at = Camera::main()->WorldToScreenPoint(world);
                ends += object->name() == "ArmEnd";
                lasers += object->name() == "BarrierLazer";
                if (!OnScreen(world))
                    continue;
                if (object->name() == "ArmEnd") {
                    EXPECT_GT(image.Count({at.x - 12, at.y - 12, 24, 24}, {207, 216, 220}), 80)
                        << "a pale arm end";
                } else if (object->name() == "BarrierLazer") {
                    EXPECT_GT(image.Count({at.x - 12, at.y - 12, 24, 24}, {255, 23, 68}), 40)
                        << "a red arm laser";
                }
            }
            EXPECT_EQ(ends, 9) << "three, four and two arms";
            EXPECT_EQ(lasers, 9);
        }
    }
    EXPECT_TRUE(warningShot && armShot);

    EXPECT_GT(marks[0].rocks, 30) << "five volleys of fast rocks";
    EXPECT_GT(marks[0].warnings, 0);
    EXPECT_GT(marks[1].shots, 0) << "the turrets fire";
    EXPECT_GT(marks[1].blasts, 0) << "the mines blow up";
    EXPECT_EQ(marks[2].arms, 9);
    EXPECT_GT(marks[3].slid, 1) << "the nodes slide";
    EXPECT_EQ(marks[4].stopped, 2) << "the diagonal slides end";
    for (size_t w = 5; w < 8; ++w) {
        EXPECT_EQ(marks[w].queued, 8) << "wave " << w;
        EXPECT_EQ(marks[w].released, marks[w].queued) << "every carried body comes in, wave " << w;
        EXPECT_TRUE(marks[w].portal) << "wave " << w;
    }
}

// Campaign levels carry the hazard waves among their others. A wave whose bodies this build has no
// template for is left out of the copy played, so the rest is still flown to the win.
void PlayCampaignLevelToTheWin(engine::testing::TestHost& host, int level, const std::string& hazardWave) {
    testsupport::OpenLevel(host, 1); // the registry and the save exist from here
    GameData* data = GameData::Instance();
    auto copy = std::make_shared<Level>(*data->levels[level]);
    std::erase_if(copy->levelWaves, [](const LevelWave& w) {
        return std::any_of(w.enemyBinds.begin(), w.enemyBinds.end(), [](const auto& bind) {
            return bind.second != "Empty" && !engine::Templates::Exists("Prefabs/Enemies/" + bind.second);
        });
    });
    ASSERT_TRUE(std::any_of(copy->levelWaves.begin(), copy->levelWaves.end(),
                            [&](const LevelWave& w) { return w.formationName == hazardWave; }));
    data->levels.Set(level, copy);
    testsupport::OpenLevel(host, level);
    ASSERT_EQ(LevelHazardsMatch().waveLists.size(), copy->levelWaves.size());
    // A test cheat: a death revives at once, so that the pilot can play every wave through.
    Static::testMode = true;
    ScriptedPilot::Fly();
    int wave = -1;
    double seconds = 0;
    host.StepUntil(
        [&] {
            if (LevelHazardsMatch().currentWaveIndex != wave) {
                wave = LevelHazardsMatch().currentWaveIndex;
                seconds = 0;
            }
            seconds += 1.0 / 60;
            return Won() || seconds > kLevelHazardsWaveLimit;
        },
        kLevelHazardsWaveLimit * static_cast<double>(copy->levelWaves.size() + 1));
    EXPECT_TRUE(Won()) << "wave " << wave << " never ended";
}

struct CampaignLevel {
    int level;
    const char* hazardWave;
};

struct CampaignHazardLevel : ::testing::TestWithParam<CampaignLevel> {
    engine::testing::TestHost host{7};
    ~CampaignHazardLevel() override { Static::testMode = false; }
};

TEST_P(CampaignHazardLevel, IsWonWithItsHazardWave) {
    PlayCampaignLevelToTheWin(host, GetParam().level, GetParam().hazardWave);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignHazardLevel,
                         ::testing::Values(CampaignLevel{2, "M_Rain"}, CampaignLevel{3, "M_Rain"},
                                           CampaignLevel{6, "FA_Volleys"}, CampaignLevel{7, "FL_Hazards"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
