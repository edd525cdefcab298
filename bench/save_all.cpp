/*
 * Times writing a well-filled save to disk, reading it back, and the two together. The three
 * benchmarks share one routine and differ only in the step they pass it. That routine redirects
 * the data path to a temporary folder, fills a keeper and saves it once, and only then enters the
 * timed loop. Reads go through a new keeper in each pass, so they start from the files and not
 * from state already in memory.
 */
#include "core/Static.h"
#include "data/save/DataKeeper.h"
#include "data/save/UserDataMap.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// A save as full as a long-played game makes it: every ship, every level, many buffs, items, quests,
// purchases, friends and tutorials.
void FillFullSave(DataKeeper& keeper) {
    for (int ship = 1; ship < 8; ++ship) {
        keeper.UnlockShip(ship, static_cast<SHIP_NAME>(ship));
        for (int level = 0; level < 30; ++level)
            keeper.UpgradeShip(ship);
        keeper.EvolveShip(ship);
    }
    for (int level = 1; level <= 96; ++level) {
        keeper.PlayLevel(level);
        // The last argument cycles through 2, 3, 1 as the level rises: level 1 gives 2, level 3
        // gives 1.
        keeper.UpdateLevelProgress(level, true, 1 + level % 3);
    }
    for (int item = 0; item < kItemNameCount; ++item)
        keeper.AddItem(ToString(static_cast<ITEM_NAME>(item)), 99);
    for (const char* buff : {"GOLD_BOOST", "HERO_GALAXY", "BRAVE_PILOT"})
        keeper.AddBuffTime(buff, 24);
    for (int quest = 0; quest < 60; ++quest)
        keeper.CountFinishQuest("daily", "QUEST_" + std::to_string(quest));
    for (int product = 0; product < 20; ++product)
        keeper.Purchase("product." + std::to_string(product), 100, 4.99f, 30);
    for (int f = 0; f < 200; ++f)
        keeper.AddFriendFB("1000000000" + std::to_string(f));
    for (int box = 0; box < 50; ++box)
        keeper.UseLootBox(box);
    for (int t = 0; t < 11; ++t)
        keeper.AddTutorialSuccess(static_cast<TutorialData>(t));
    keeper.NumEndlessRewardReceived();
    keeper.EarnTrainingCard(50);
    keeper.GunUpgradeLevelUp(1);
}

enum class Step { SaveAndRead, SaveOnly, ReadOnly };

void RunSaveBench(benchmark::State& state, Step step) {
    engine::Log::SetQuiet(true);
    std::filesystem::path root = engine::MakeTemporaryFolder("starlane-bench-");
    // Set before the keeper is built and saved, so that the bench works in its own folder.
    engine::Device::SetPersistentDataPath(root / "files");

    UserDataMap userData;
    DataKeeper::Services services;
    // The services point at a local of this function, which is declared before the keepers and so
    // outlives them.
    services.userData = &userData;
    // Grows with level and evolution: level 30 at evolution 1 gives 350 * 30 * 2 = 21000.
    services.shipPower = [](int, int level, int evolve) { return 350.0f * level * (1 + evolve); };
    services.baseShipPower = [] { return 350.0f; };
    DataKeeper keeper(false, services);
    FillFullSave(keeper);
    // Saved once outside the timing, so that the read-only run has files to load.
    keeper.SaveAllData();

    for (auto _ : state) {
        if (step != Step::ReadOnly && !keeper.SaveAllData())
            state.SkipWithError("save failed");
        if (step != Step::SaveOnly) {
            // Building the keeper is part of the measured read.
            DataKeeper loaded(true, services);
            loaded.LoadData();
            benchmark::DoNotOptimize(loaded.playerData);
        }
    }
    size_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Static::strPathSavedRData()))
        bytes += entry.file_size();
    state.counters["file_bytes"] = static_cast<double>(bytes);
    // With an error code, a failed removal does not throw and the measured result stands.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace

void BM_SaveAllDataAndReadBack(benchmark::State& state) {
    RunSaveBench(state, Step::SaveAndRead);
}
void BM_SaveAllData(benchmark::State& state) {
    RunSaveBench(state, Step::SaveOnly);
}
void BM_ReadSixDocuments(benchmark::State& state) {
    RunSaveBench(state, Step::ReadOnly);
}

BENCHMARK(BM_SaveAllDataAndReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSixDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
