#include "save_fixture.h"

#include "data/content/SaveLoad.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Generation g is a save whose gold is 1000 + g in "00" and whose every other document carries g as
// well, so each document tells which save it came from.
void SaveGeneration(DataKeeper& keeper, int generation) {
    keeper.playerData->gold = 1000 + generation;
    keeper.playerShip->ships[0].power = generation;
    keeper.playerProgress->sessionCount = generation;
    keeper.playerInapp->inappDatas.assign(1 + generation % 5, InappData{"p", 1, 1, generation, 0});
    keeper.trackingData->tutorialStep = generation;
    keeper.trackingData->playerFbName = std::string(static_cast<size_t>(generation % 3000), 'n');
    keeper.pilotTraining->trainingCard = generation;
    keeper.SaveAllData();
}

// A save leaves something in the folder only while it is under way: its temporaries, its commit
// record once they are all down, and the documents it moved aside.
bool SaveUnderWay(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".tmp.") != std::string::npos || name.find(".old.") != std::string::npos ||
            name == engine::kCommitRecordName)
            return true;
    }
    return false;
}

// The kills are dealt into shares, each on a folder of its own with its own random moments, so that
// the shares run side by side.
constexpr int kShares = 4;
class KilledWhileSaving : public SaveFixture, public testing::WithParamInterface<int> {};

} // namespace

// A child saves in a loop and is killed at a random moment, over and over. After every kill the six
// documents must read back whole (no damage) and all from one save: the one before or a later one,
// never an older one, and never gold from one save with the ship of another.
TEST_P(KilledWhileSaving, LeavesTheSixDocumentsOfOneSave) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        DataKeeper keeper(false, Services());
        SaveGeneration(keeper, 0);
    }
    std::mt19937 random(12345 + GetParam());
    std::array<int, 6> seen{};
    int next = 1;
    int killedMidSave = 0;
    constexpr int kKills = 200 / kShares;
    for (int round = 0; round < kKills; ++round) {
        // The child says when its first save is down, so that a slow start (a loaded machine, the
        // sanitizers) cannot make every kill land before any save began.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(started[0]);
            DataKeeper keeper(false, Services());
            SaveGeneration(keeper, next);
            char one = 1;
            (void)!write(started[1], &one, 1);
            for (int g = next + 1;; ++g)
                SaveGeneration(keeper, g);
        }
        close(started[1]);
        char one = 0;
        ASSERT_EQ(read(started[0], &one, 1), 1) << "round " << round << ": the child never saved";
        close(started[0]);
        usleep(std::uniform_int_distribution<int>(0, 8000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        if (SaveUnderWay(DocumentFolder()))
            ++killedMidSave;
        std::vector<std::string> errors;
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
        DataKeeper after(false, Services());
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ASSERT_TRUE(errors.empty()) << "round " << round << ": " << errors.front();

        std::array<int, 6> now = {after.Gold() - 1000,
                                  after.playerShip->ships[0].power,
                                  after.playerProgress->sessionCount,
                                  after.playerInapp->inappDatas.front().purchaseTimes,
                                  after.trackingData->tutorialStep,
                                  after.pilotTraining->trainingCard};
        for (size_t doc = 0; doc < now.size(); ++doc)
            ASSERT_GE(now[doc], seen[doc]) << "round " << round << ": document 0" << doc << " went back";
        ASSERT_EQ(after.playerInapp->inappDatas.size(), static_cast<size_t>(1 + now[3] % 5));
        ASSERT_EQ(after.trackingData->playerFbName.size(), static_cast<size_t>(now[4] % 3000));
        ASSERT_EQ(*std::min_element(now.begin(), now.end()), *std::max_element(now.begin(), now.end()))
            << "round " << round << ": documents of different saves";
        EXPECT_FALSE(SaveUnderWay(DocumentFolder())) << "round " << round << ": the start tidied the folder";
        seen = now;
        next = now[0] + 1;
    }
    // Some kills must really land inside a save for the test to mean anything.
    EXPECT_GT(killedMidSave, 0);
}

INSTANTIATE_TEST_SUITE_P(SaveFixture, KilledWhileSaving, testing::Range(0, kShares),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Share" + std::to_string(info.param + 1) + "Of" + std::to_string(kShares);
                         });
