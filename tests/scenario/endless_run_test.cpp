// An endless run played by the scripted pilot from its start wave through a mini-boss and a boss wave,
// with the music and the background change between them, then ended by a death with no revive left.
// The bodies still to come in the game (bosses, mini-boss, elites, meteors) fly as stand-ins.
#include "core/InGameSound.h"
#include "core/SoundManager.h"
#include "data/GameData.h"
#include "data/content/Formula.h"
#include "data/content/ShipData.h"
#include "match/EndlessController.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "ships/craft/ShipController.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupGameOverEndless.h"
#include "ui/ingame/PopupMenuInGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/gui/Text.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/testing/TestHost.h"

#include "support/EndlessScene.h"
#include "support/LevelScene.h"
#include "support/ScreenshotImage.h"
#include "support/ScriptedPilot.h"
#include "support/TapByName.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {
EndlessController* TheRun() {
    return dynamic_cast<EndlessController*>(GameController::Instance());
}

bool Playing(SoundManager::Clip clip) {
    for (const auto& source : SoundManager::Instance()->MusicSources())
        if (source && source->clip == clip && source->isPlaying())
            return true;
    return false;
}

// Keeps the ship unbeatable (a test cheat) while the pilot clears waves.
void Shielded() {
    if (EndlessController* run = TheRun())
        if (ShipController* ship = run->PlayerShip())
            ship->invulnerable = true;
}

int StartWave() {
    const ShipInfo& ship = UIPlayerInfor::Instance()->CurrentChosenShip();
    float rarity = GameData::Instance()->ships.at(ShipData::IdOf(ship.shipId))->rarityMod;
    return Formula::GetEndlessStartWaveNumber(ship.level, ship.evolve, rarity);
}

// The run's end counts the wave it reached everywhere: the popup, the stored best, the analytics' end
// and what the leaderboard is sent.
void ExpectTheRunEndedAt(int wave) {
    PopupGameOverEndless& popup = *UINaviInGame::Instance()->popupGameOverEndless;
    EXPECT_EQ(popup.curWavePass, wave);
    EXPECT_NE(popup.lb_wave->text().find(std::to_string(wave)), std::string::npos) << popup.lb_wave->text();
    EXPECT_EQ(GameData::Instance()->dataKeeper->GetHighestEndlessPassedWave(), wave);
    EXPECT_EQ(AnalyticDataCollector::Instance().endlessDeadPoint, wave);
    LeaderboardStatic::SetMyDataLeaderboard();
    EXPECT_EQ(LeaderboardStatic::myUserProfile.endless, wave);
}
} // namespace

TEST(EndlessPlay, APilotedRunGoesThroughAMiniBossAndABossThenEndsWithTheShip) {
    testsupport::StandInBodies standIns;
    engine::testing::TestHost host{21};
    testsupport::OpenEndless(host);
    EndlessController& run = *TheRun();
    ASSERT_EQ(run.realWave, 1);
    ScriptedPilot* pilot = ScriptedPilot::Fly();
    InGameSound& sound = *InGameSound::Instance();

    // Through the mini-boss wave (5) to the boss wave (10): the boss music plays with it alone.
    for (int wave = 2; wave <= 11; ++wave) {
        SCOPED_TRACE(wave);
        WaveType ended = run.currentGameWave.waveType;
        bool timing = run.waveTiming;
        bool alive = !run.enemies.empty();
        double endedAt = 0, emptiedAt = 0;
        bool swept = false;
        ASSERT_TRUE(host.StepUntil(
            [&] {
                Shielded();
                swept = swept || run.switchBG->activeSelf();
                if (timing && !run.waveTiming)
                    endedAt = engine::Time::time();
                timing = run.waveTiming;
                if (alive && run.enemies.empty())
                    emptiedAt = engine::Time::time();
                alive = !run.enemies.empty();
                return run.realWave == wave;
            },
            // A real boss fought by the pilot takes minutes.
            wave == 11 ? 600 : 240))
            << "wave " << run.realWave << " (" << run.currentGameWave.formationName << ") not cleared";
        double wait = engine::Time::time() - endedAt;
        double plain = 0.05 + run.nextWaveDelay;
        // A boss stops the wave clock when it dies but leaves only when its death has played.
        if (ended == WaveType::Boss || ended == WaveType::MiniBoss)
            EXPECT_NEAR(engine::Time::time() - emptiedAt, plain + 1.0 + 1.16, 0.1)
                << "the background changes first";
        else
            EXPECT_NEAR(wait, plain, 0.1);
        EXPECT_EQ(swept, ended == WaveType::Boss || ended == WaveType::MiniBoss)
            << "the band sweeps the backdrop while the map changes, and only then";
        EXPECT_FALSE(run.switchBG->activeSelf()) << "and is gone when the next wave comes";
        EXPECT_EQ(run.currentGameWave.waveType == WaveType::Boss, wave == 10);
        EXPECT_EQ(Playing(sound.ClipOf(InGameSound::Event::BossSoundTrack)), wave == 10)
            << "the boss soundtrack";
        EXPECT_EQ(Playing(sound.soundTrackIngame), wave != 10) << "the normal soundtrack, mini-boss included";
    }
    EXPECT_FALSE(run.lastWaveWasBoss);
    EXPECT_EQ(GameData::Instance()->dataKeeper->GetWeeklyTotalPassedEndless(), 10)
        << "every wave end counts for the quests, the boss's too";

    // A death with no revive left ends the run with its game-over popup.
    UINaviInGame& navi = *UINaviInGame::Instance();
    navi.reviveCount = 0;
    pilot->mode = ScriptedPilot::Mode::Ram;
    bool ended = host.StepUntil(
        [&] {
            if (ShipController* ship = run.PlayerShip())
                ship->invulnerable = false;
            return navi.popupGameOverEndless && navi.popupGameOverEndless->gameObject()->activeInHierarchy();
        },
        120);
    ASSERT_TRUE(ended) << "the ramming pilot never died";
    EXPECT_TRUE(run.GameOver());
    EXPECT_EQ(run.CurrentWaveNumber(), StartWave() + 10);
    ExpectTheRunEndedAt(run.CurrentWaveNumber());
    // Ten waves past the start: the first two milestones are paid and marked.
    host.EnableDrawing();
    host.StepSeconds(5.5);
    auto file = host.dataPath() / "endless_game_over.png";
    ASSERT_TRUE(host.Screenshot(file));
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    engine::Rect rewards{60, 400, 600, 300}; // screen pixels from the bottom left
    EXPECT_GT(shot.Count(rewards, {0xff, 0xd5, 0x4f}), 8000) << "the run's gold and the first milestone's";
    EXPECT_GT(shot.Count(rewards, {0xe0, 0x40, 0xfb}), 2000) << "the second milestone's crystals (a diamond)";
    EXPECT_TRUE(navi.popupGameOverEndless->objNewRecord->activeInHierarchy());
    const auto& flags = GameData::Instance()->dataKeeper->EndlessRewardReceived();
    ASSERT_TRUE(flags);
    EXPECT_NE((*flags)[0], 0);
    EXPECT_NE((*flags)[1], 0);
    EXPECT_EQ((*flags)[2], 0);
    EXPECT_EQ(navi.popupGameOverEndless->listViewReward->transform()->childCount(),
              (run.collectedGold > 0 ? 1 : 0) + 2);
    std::cout << "stand-in bodies: " << standIns.Names().size() << "; wave " << run.CurrentWaveNumber()
              << " after " << engine::Time::time() << " s of game time\n";
}

TEST(EndlessPlay, TheFirstWaveShowsTheShipTheWaveAndItsNumber) {
    testsupport::StandInBodies standIns;
    engine::testing::TestHost host{21};
    testsupport::OpenEndless(host);
    EndlessController& run = *TheRun();
    ScriptedPilot::Fly();

    // The ship low on the screen, the wave above it.
    ASSERT_TRUE(host.StepUntil([&] { return run.enemies.size() >= 4; }, 20));
    host.StepSeconds(1.5);
    auto file = host.dataPath() / "endless.png";
    ASSERT_TRUE(host.Screenshot(file));
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    engine::Rect all{0, 0, static_cast<float>(shot.width()), static_cast<float>(shot.height())};
    engine::Rect lowerHalf{0, 0, all.width, all.height / 2};
    engine::Rect upperHalf{0, all.height / 2, all.width, all.height / 2};
    EXPECT_GT(shot.Count(lowerHalf, {79, 195, 247}), 200) << "the cyan ship low on the screen";
    int warm = 0;
    for (testsupport::Rgb creep : {testsupport::Rgb{255, 112, 67}, testsupport::Rgb{244, 81, 30},
                                   testsupport::Rgb{216, 67, 21}, testsupport::Rgb{255, 138, 101}})
        warm += shot.Count(upperHalf, creep);
    EXPECT_GT(warm, 200) << "warm creeps above it";
    EXPECT_LT(shot.Count(all, {0x5c, 0x6b, 0xc0}), 100) << "no band of the map change across the field";
}

// A run that opens with the rotating barriers and their lasers: the ship, untouched and open to hits,
// waits low on the field below their reach.
TEST(EndlessPlay, AnOpeningOfRotatingBarriersLeavesTheUntouchedShipFlying) {
    testsupport::StandInBodies standIns;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::testing::TestHost host{seed};
        testsupport::OpenEndless(host);
        EndlessController& run = *TheRun();
        if (run.currentGameWave.formationName != "O_Rotate")
            continue;
        SCOPED_TRACE(seed);
        ASSERT_TRUE(host.StepUntil([&] { return run.waveTiming; }, 10));
        host.StepSeconds(4);
        ShipController& ship = *run.PlayerShip();
        EXPECT_FALSE(ship.invulnerable);
        EXPECT_FALSE(ship.isDead) << "the barriers' lasers met the ship";
        return;
    }
    FAIL() << "no run of the first 60 seeds opens with the rotating barriers";
}

// The pause menu reads the wave being fought, and leaving from it ends the run there.
TEST(EndlessPlay, ThePauseMenuShowsTheWaveAndLeavingEndsTheRunAtIt) {
    testsupport::StandInBodies standIns;
    engine::testing::TestHost host{21};
    testsupport::OpenEndless(host);
    EndlessController& run = *TheRun();
    ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil(
        [&] {
            Shielded();
            return run.realWave == 3 && run.waveTiming;
        },
        240));
    const int wave = StartWave() + 2;
    ASSERT_EQ(run.CurrentWaveNumber(), wave);
    testsupport::LiftPilot(host);
    ASSERT_TRUE(testsupport::TapByName(host, "btnPause"));
    host.Step(2);
    UINaviInGame& navi = *UINaviInGame::Instance();
    ASSERT_TRUE(navi.popupMenu->activeInHierarchy());
    const std::string label = navi.popupMenu->GetComponent<PopupMenuInGame>()->level_infor->text();
    EXPECT_NE(label.find(std::to_string(wave)), std::string::npos) << label;
    ASSERT_TRUE(testsupport::TapByName(host, "btnMainMenu"));
    host.Step(2);
    ASSERT_TRUE(navi.popupGameOverEndless->gameObject()->activeInHierarchy());
    ExpectTheRunEndedAt(wave);
}
