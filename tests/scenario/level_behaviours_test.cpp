// The test level -101 played through the level scene by the scripted pilot: a wave for each kind of
// fighting formation, each ending in time and showing what it is there for.
#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Dive.h"
#include "enemies/Stalk.h"
#include "enemies/creeps/Diver.h"
#include "enemies/creeps/Shooter.h"
#include "enemies/hazards/Barrier.h"
#include "match/GameController.h"
#include "match/WaveController.h"
#include "ships/craft/ShipController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestHost.h"

#include "support/LevelScene.h"
#include "support/ScreenshotImage.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace engine;

namespace {
// Plays a six-wave level from opening to victory popup, stepping the host one frame at a time
// while a scripted pilot flies. After each step the loop reads the live enemies and the bullet
// list, turns changes since the last frame into counts, and files them under the wave in progress.
// Dive ends arrive by another path: an event listener adds them to a shared tally, which is reset
// before the listener is registered. Two screenshots taken during play are checked for expected
// colours, and the gathered counts are judged once the level is won.
constexpr int kLevelBehavioursTestLevel = -101;
constexpr double kLevelBehavioursWaveLimit = 90; // seconds of game time one wave may take

GameController& LevelBehavioursMatch() {
    return *GameController::Instance();
}

// Every dive end, with whether the body was back in its formation place when it was posted.
struct DiveEnds {
    int ends = 0;
    int backInPlace = 0;
    // Ends whose body was still active and still had a Dive. Only these can raise backInPlace, so
    // the two are equal exactly when each surviving diver returned.
    int alive = 0;
};
// Global because the listener is a plain function with no state of its own.
DiveEnds diveEnds;

// The event must carry exactly a BaseEnemy*, or any_cast throws.
void CountDiveEnd(const std::any& param) {
    auto* body = std::any_cast<BaseEnemy*>(param);
    // Counted before the checks below, so a dive cut short by death still has its end in the
    // tally.
    ++diveEnds.ends;
    auto* dive = body->GetComponent<Dive>();
    if (!body->gameObject()->activeInHierarchy() || !dive)
        return;
    ++diveEnds.alive;
    // The slot is compared in local coordinates, which mean the same thing only under the enemy
    // container; hence the parent check as well. Depth is ignored.
    Vector3 local = body->myTransform()->localPosition();
    if (body->myTransform()->parent() == WaveController::Instance()->enemyContainer.get() &&
        std::abs(local.x - dive->positionInFormation.x) < 0.01f &&
        std::abs(local.y - dive->positionInFormation.y) < 0.01f)
        ++diveEnds.backInPlace;
}

// What one wave showed, gathered frame by frame.
struct LevelBehavioursWaveMarks {
    double seconds = 0;
    int shots = 0;         // enemy bullets that came into play
    int divesStarted = 0;  // bodies that began a dive
    int lunges = 0;        // stalks begun
    int lungesEnded = 0;   // stalks that ended with the stalker free again
    int volleyAttacks = 0; // Shooter attacks begun
    int divePasses = 0;    // Diver plunges begun
    int liveNodes = 0;     // barrier nodes in the live list at the wave's start
    bool hoarder = false;
};

// Saves a screenshot into the host's folder, and beside it where STARLANE_SCREENSHOT_DIR asks.
std::filesystem::path LevelBehavioursShot(engine::testing::TestHost& host, const std::string& name) {
    auto file = host.dataPath() / name;
    EXPECT_TRUE(host.Screenshot(file));
    // The extra copy is made only when the variable is set. Overwriting lets a second run into the
    // same folder succeed, where copy_file would otherwise throw.
    if (const char* dir = std::getenv("STARLANE_SCREENSHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return file;
}

// testMode is static and would leak into later tests. The destructor clears it even when a failed
// ASSERT leaves the test body early.
struct BehaviourLevel : ::testing::Test {
    engine::testing::TestHost host{5};
    ~BehaviourLevel() override { Static::testMode = false; }
};
} // namespace

TEST_F(BehaviourLevel, EveryFightingFormationEndsInTimeShowingItsMarkAndTheLevelIsWon) {
    testsupport::OpenLevel(host, kLevelBehavioursTestLevel);
    // A test cheat: a death revives at once, so that the pilot can play every wave through.
    Static::testMode = true;
    diveEnds = {};
    EventDispatcher::Instance()->RegisterListener(EventID::DIVE_END, EventDispatcher::Callback(CountDiveEnd));
    ScriptedPilot::Fly();
    // The marks are indexed by wave number, so a level of another length must stop the test here.
    ASSERT_EQ(LevelBehavioursMatch().waveLists.size(), 6u);

    std::vector<LevelBehavioursWaveMarks> marks(6);
    // Each body's state in the previous frame, keyed by address. A body not yet in the map reads
    // as false, so one first seen in mid-dive counts as a start.
    std::map<const BaseEnemy*, bool> diving, stalking, shooting, plunging;
    size_t lastBullets = 0;
    int wave = -1;
    bool wallShot = false, diveShot = false, holding = false;
    // Held every frame: a revive starts the guns again.
    auto holdFire = [&](bool hold) {
        if (hold)
            LevelBehavioursMatch().PlayerShip()->ShipStopShooting();
        else if (holding)
            LevelBehavioursMatch().PlayerShip()->ShipShoot();
        // Remembers the last request, so ShipShoot is called once on release and not in each frame
        // of free fire.
        holding = hold;
    };
    auto won = [] {
        return UINaviInGame::Instance()->popupVictory &&
               UINaviInGame::Instance()->popupVictory->gameObject()->activeInHierarchy();
    };
    while (!won()) {
        host.Step();
        // Until the new wave has started, frames still count towards the previous one. Before the
        // first wave the index stays at -1 and nothing is recorded.
        if (LevelBehavioursMatch().currentWaveIndex != wave && WaveController::Instance()->waveStarted) {
            wave = LevelBehavioursMatch().currentWaveIndex;
            for (auto& body : LevelBehavioursMatch().enemies)
                if (body && body->GetComponent<Barrier>())
                    ++marks[static_cast<size_t>(wave)].liveNodes;
        }
        if (wave < 0)
            continue;
        LevelBehavioursWaveMarks& m = marks[static_cast<size_t>(wave)];
        // Each step counts as a sixtieth of a second, so the 90-second limit is reached after
        // about 5400 frames.
        m.seconds += 1.0 / 60;
        ASSERT_LT(m.seconds, kLevelBehavioursWaveLimit) << "wave " << wave << " never ended";
        // Only net growth counts: going from 4 bullets to 7 adds 3, and falling from 7 to 5 adds
        // nothing. A bullet that appears as another vanishes goes unseen, so shots is a lower
        // bound.
        size_t bullets = LevelBehavioursMatch().enemyBullets.size();
        if (bullets > lastBullets)
            m.shots += static_cast<int>(bullets - lastBullets);
        lastBullets = bullets;
        for (auto& body : LevelBehavioursMatch().enemies) {
            if (!body)
                continue;
            const BaseEnemy* id = body.get();
            m.hoarder = m.hoarder || body->enemyName == "Hoarder";
            // Counts changes, not frames: false, true, true, false gives one rise and one fall. A
            // body that leaves the enemy list in mid-action is no longer visited and adds no fall,
            // so lungesEnded needs a stalker still listed after its lunge.
            auto edge = [&](std::map<const BaseEnemy*, bool>& seen, bool now, int& rises, int* falls) {
                bool before = seen[id];
                if (now && !before)
                    ++rises;
                if (!now && before && falls)
                    ++*falls;
                seen[id] = now;
            };
            if (auto* dive = body->GetComponent<Dive>())
                edge(diving, dive->isDiving, m.divesStarted, nullptr);
            if (auto* stalk = body->GetComponent<Stalk>())
                edge(stalking, stalk->stalking, m.lunges, &m.lungesEnded);
            if (auto* shooter = body->GetComponent<Shooter>())
                edge(shooting, shooter->shooting, m.volleyAttacks, nullptr);
            if (auto* diver = body->GetComponent<Diver>())
                edge(plunging, diver->isChargeDiving, m.divePasses, nullptr);
        }
        // The pilot would shoot most bodies before they show what they do: once a formation has
        // formed, the guns rest until its mark has shown (or for a while at most).
        bool formed = WaveController::Instance()->waveAtPhaseTwo;
        // Waves 3 and 5 count as shown from the start, so the guns never rest there.
        bool shown = (wave == 0 && m.shots >= 3) || (wave == 1 && diveEnds.ends >= 2 && diveShot) ||
                     (wave == 2 && m.lungesEnded > 0) || (wave == 4 && wallShot) || wave == 3 || wave == 5;
        // Waves 2 and 4 hold fire at once, without waiting for phase two. The 25-second cap leaves
        // the pilot 65 of the 90 seconds to clear the wave.
        holdFire(!shown && (formed || wave == 2 || wave == 4) && m.seconds < 25);
        if (wave == 4 && !wallShot && m.seconds > 1) {
            wallShot = true;
            testsupport::ScreenshotImage image(LevelBehavioursShot(host, "barrier_wall.png"));
            ASSERT_TRUE(image.ok());
            int plain = 0, hard = 0, lasers = 0;
            for (GameObject* object : GameObject::All()) {
                // Keeps only active grandchildren of the obstacle container, that is, the members
                // of a group placed in it. The parent is tested first because its own parent is
                // read next.
                if (!object || !object->activeInHierarchy() || object->transform()->parent() == nullptr ||
                    object->transform()->parent()->parent() !=
                        WaveController::Instance()->obstacleContainer.get())
                    continue;
                Vector3 at = Camera::main()->WorldToScreenPoint(object->transform()->position());
                if (object->name() == "Barrier") {
                    ++plain;
                    EXPECT_GT(image.Count({at.x - 25, at.y - 25, 50, 50}, {120, 144, 156}), 300)
                        << "a steel-grey node";
                } else if (object->name() == "BarrierHard") {
                    ++hard;
                    EXPECT_GT(image.Count({at.x - 25, at.y - 25, 50, 50}, {55, 71, 79}), 300)
                        << "the dark hard node";
                } else if (object->name() == "BarrierLazer") {
                    ++lasers;
                    EXPECT_GT(image.Count({at.x - 30, at.y - 10, 60, 20}, {255, 23, 68}), 100)
                        << "the red laser";
                }
            }
            // The colour checks run only for objects that were found, so without these exact
            // counts an empty field would pass.
            EXPECT_EQ(plain, 2);
            EXPECT_EQ(hard, 1);
            EXPECT_EQ(lasers, 1);
        }
        // Waits for a seeking diver between heights 0 and -3, then takes a single picture. The
        // flag also feeds the hold-fire rule, which keeps the guns quiet until the picture exists.
        if (wave == 1 && !diveShot) {
            for (auto& body : LevelBehavioursMatch().enemies)
                if (auto* dive = body ? body->GetComponent<Dive>() : nullptr;
                    dive && dive->isSeeking && body->myTransform()->position().y < 0 &&
                    body->myTransform()->position().y > -3) {
                    diveShot = true;
                    testsupport::ScreenshotImage image(LevelBehavioursShot(host, "dive.png"));
                    ASSERT_TRUE(image.ok());
                    Vector3 at = Camera::main()->WorldToScreenPoint(body->myTransform()->position());
                    Rect around{at.x - 40, at.y - 40, 80, 80};
                    // Pixels of two warm shades are added together, and more than 60 of the 6400
                    // in the square must match.
                    int warm = image.Count(around, {255, 112, 67}) + image.Count(around, {244, 81, 30});
                    EXPECT_GT(warm, 60) << "a warm worker low in the middle of its dive";
                    break;
                }
        }
    }
    // Fails the test if either moment never came, as its picture checks would then have been
    // skipped silently.
    EXPECT_TRUE(wallShot && diveShot);

    EXPECT_GT(marks[0].shots, 0) << "the workers shoot under the mass-shoot script";
    EXPECT_GT(marks[1].divesStarted, 0) << "the dive wave dives";
    // Starts come from polling and ends from events, so this ties the two paths together. Only
    // waves 0 and 1 are summed: an end posted for a dive begun in a later wave would break the
    // equality.
    EXPECT_EQ(diveEnds.ends, marks[0].divesStarted + marks[1].divesStarted) << "one end for every dive";
    EXPECT_EQ(diveEnds.backInPlace, diveEnds.alive) << "every diver that lived came back to its slot";
    EXPECT_GT(marks[2].lunges, 0);
    EXPECT_GT(marks[2].lungesEnded, 0) << "stalkers free again after a lunge";
    EXPECT_GT(marks[3].volleyAttacks, 0) << "Shooters on their own loop";
    EXPECT_GT(marks[3].divePasses, 0) << "Divers on their own loop";
    // The picture showed three nodes, two plain and one hard, yet only two were among the live
    // enemies.
    EXPECT_EQ(marks[4].liveNodes, 2) << "the two plain nodes count as live enemies, the hard one not";
    EXPECT_GT(marks[5].seconds, 0);
    // The mark is one flag per wave, so the sum is the number of waves in which a hoarder was
    // seen.
    int hoarders = 0;
    for (const LevelBehavioursWaveMarks& m : marks)
        hoarders += m.hoarder;
    EXPECT_EQ(hoarders, 1) << "one hoarder in the level";
    // Searches all game objects, since the hard node is not in the enemy list and would be missed
    // there.
    int nodesLeft = 0;
    for (GameObject* object : GameObject::All())
        if (object && object->activeInHierarchy() && object->GetComponent<Barrier>())
            ++nodesLeft;
    EXPECT_EQ(nodesLeft, 0) << "the hard node is cleared with its wave";
}
