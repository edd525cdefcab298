/*
 * Puts a DataKeeper through its whole circle: records are filled or planted, written as the
 * documents "00" to "05", and read back by a second keeper whose getters show what survived. The
 * constructor's first argument picks the start: false loads the folder, giving a fresh record
 * where a document is missing or damaged, while true leaves the records empty until they are made
 * or set. Later tests bring in damaged files, a failing write, cloud texts and numbers out of
 * range. Keepers in one test share the folder, so the order of saving and loading matters.
 */
#include "save_fixture.h"

#include "data/content/SaveLoad.h"
#include "data/save/SaveJson.h"
#include "engine/formats/Nrbf.h"
#include "engine/io/ContentError.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

using Json = SaveJson::Json;

namespace {

// A keeper whose six records hold something in every kind of field.
void FillEverything(DataKeeper& keeper) {
    // The amounts differ from those of a new save, so a field that is dropped on the way shows up
    // as a difference.
    keeper.AddGold(1234);
    keeper.AddCrystal(56);
    keeper.AddItem("DAMEGE_BUFF", 4);
    keeper.AddBoosterShield(2);
    keeper.AddBoosterGun(3);
    keeper.AddFreeRevive(1);
    keeper.AddBuffTime("GOLD_BOOST", 1.5f);
    // Ship 2 is unlocked first so that the upgrade on the next line has a ship to work on.
    keeper.UnlockShip(2, SHIP_NAME::REDTAIL);
    keeper.UpgradeShip(2);
    keeper.PlayLevel(1);
    keeper.UpdateLevelProgress(1, true, 3);
    keeper.UseLootBox(7);
    keeper.SaveHighestEndlessPassedWave(12);
    keeper.Purchase("pack.starter", 4.5f, 0.99f, 30);
    keeper.PurchaseDailyGiftPack("pack.daily", 30);
    keeper.CountFinishQuest("daily", "KILLER");
    keeper.SetFirstTimeProgression("UNLOCK_SHOP");
    keeper.NumEndlessRewardReceived();
    keeper.SaveEndlessRewardTimeReceived(2);
    keeper.AddFriendFB("friend-1");
    keeper.AddGiftCodeReceved("GIFT1");
    // The quotes inside the name have to be escaped in the JSON text and restored on reading.
    keeper.SetPlayerFbName("Ann \"Ace\"");
    keeper.ChangeEnableTutorial(true);
    keeper.AddTutorialSuccess(TutorialData::UpgradeShip);
    keeper.AddNewShipUnlocked(2);
    keeper.EarnTrainingCard(9);
    keeper.GunUpgradeLevelUp(2);
}

} // namespace

TEST_F(SaveFixture, AllSixDocumentsRoundTripThroughTheFiles) {
    DataKeeper keeper(true, Services());
    // The keeper was built with true and has no records yet; they must exist before they can be
    // filled.
    keeper.NewData();
    FillEverything(keeper);
    ASSERT_TRUE(keeper.SaveAllData());
    for (const char* file : {"00", "01", "02", "03", "04", "05"}) {
        // LoadText takes off the file's framing but not the scrambling. An opening brace here
        // would mean that the JSON was written in the clear.
        std::string text = SaveLoad::LoadText(DocumentFolder(), file);
        EXPECT_EQ(text.find('{'), std::string::npos) << file << " is written scrambled";
    }

    // This keeper gets its records from the disk alone, so the comparisons set the files against
    // the first keeper's memory.
    DataKeeper loaded(false, Services());
    EXPECT_EQ(loaded.playerData, keeper.playerData);
    EXPECT_EQ(loaded.playerShip, keeper.playerShip);
    EXPECT_EQ(loaded.playerProgress, keeper.playerProgress);
    EXPECT_EQ(loaded.playerInapp, keeper.playerInapp);
    EXPECT_EQ(loaded.trackingData, keeper.trackingData);
    EXPECT_EQ(loaded.pilotTraining, keeper.pilotTraining);
    EXPECT_FALSE(Logged("Error")) << "nothing was damaged";
}

TEST_F(SaveFixture, NewSaveHoldsItsStartingValues) {
    // The folder is still empty, so loading finds no documents and makes fresh ones.
    DataKeeper keeper(false, Services());
    EXPECT_EQ(keeper.Gold(), 100);
    EXPECT_EQ(keeper.Crystal(), 8);
    EXPECT_EQ(keeper.GetNumberSupplyBox(), 1);
    ASSERT_EQ(keeper.playerData->itemInfos.size(), 4u);
    EXPECT_EQ(keeper.playerData->itemInfos[0], (ItemInfo{"VALIANT_PIECES", 3}));
    EXPECT_EQ(keeper.playerData->itemInfos[3], (ItemInfo{"FIZARD_PIECES", 1}));
    ASSERT_EQ(keeper.GetShipCount(), 1);
    // The fixture's base power is 120.7. Its level formula would give 100 for ship 0 at level 1,
    // so 120 also shows which of the two services was asked.
    EXPECT_EQ(keeper.GetListShips()[0].power, 120) << "the base ship power, truncated";
    EXPECT_EQ(keeper.GetListShips()[0].level, 1);
    EXPECT_EQ(keeper.GetCurrentLevelUnlockProgression(), 1);
    EXPECT_EQ(keeper.GetSetShipIdCurrentEvolveRarePack(1000), -1);
    EXPECT_EQ(keeper.GetGunUpgradeLevel(), 0);

    Json tracking = Json::parse(keeper.GetTrackingJson());
    // The key is checked first because operator[] on a non-const Json inserts a null for a missing
    // key, and the next check would then pass without it.
    ASSERT_TRUE(tracking["endlessRewardTracking"].contains("rewards"));
    EXPECT_TRUE(tracking["endlessRewardTracking"]["rewards"].is_null());
    EXPECT_TRUE(tracking.contains("__FB_FRIENDS__"));
    EXPECT_EQ(Json::parse(keeper.GetPlayerShipJson())["ships"][0]["shipName"], 0)
        << "enumerations as numbers";
    EXPECT_EQ(Json::parse(keeper.GetPilotTrainingJson())["gunUpgrade"], Json::parse("[0,0,0]"));
}

TEST_F(SaveFixture, JsonKeysFollowTheFieldOrderCompactly) {
    DataKeeper keeper(true, Services());
    // Makes just this one record; the other five stay empty.
    keeper.NewPlayerData();
    // Comparing raw text rather than parsed JSON pins the key order and the absence of spaces.
    EXPECT_EQ(
        keeper.GetPlayerDataJson(),
        "{\"gold\":100,\"crystal\":8,\"totalStar\":0,\"firstReviveFree\":false,\"booster\":"
        "{\"shieldBoosterCount\":0,\"overloadBoosterCount\":0,\"gunBoosterCount\":0},\"numberFreeRevive\":0,"
        "\"numberFreeSupplyBox\":1,\"buffInfos\":[],\"itemInfos\":[{\"itemName\":\"VALIANT_PIECES\","
        "\"quantity\":3},{\"itemName\":\"SPITFIRE_PIECES\",\"quantity\":2},{\"itemName\":\"REDTAIL_PIECES\","
        "\"quantity\":1},{\"itemName\":\"FIZARD_PIECES\",\"quantity\":1}]}");
    // No record was made here, yet the tracking text still lists its full set of keys. The parsed
    // result needs a name because items() below only refers to it.
    Json tracking = Json::parse(DataKeeper(true, Services()).GetTrackingJson());
    std::vector<std::string> keys;
    for (auto& [key, value] : tracking.items())
        keys.push_back(key);
    // Stops the test on a shorter list, where keys[7] or keys[41] would read past the end.
    ASSERT_EQ(keys.size(), 46u);
    // Sorted keys would put "__FB_FRIENDS__" ahead of "questCounts", as '_' comes before
    // lower-case letters. This order therefore shows that the Json type keeps keys as they were
    // inserted.
    EXPECT_EQ(keys.front(), "questCounts");
    EXPECT_EQ(keys[7], "sumPurchasedIAP");
    EXPECT_EQ(keys[41], "__FB_FRIENDS__");
    EXPECT_EQ(keys.back(), "enableTutorial");
}

TEST_F(SaveFixture, MissingKeysKeepTheConstructedValues) {
    // Hand-edited plain documents load too.
    ASSERT_TRUE(SaveLoad::SaveText(DocumentFolder(), "00", "{\"totalStar\":2,\"unknownKey\":5}"));
    ASSERT_TRUE(SaveLoad::SaveText(DocumentFolder(), "04", "{\"tutorialStep\":3}"));
    // Covers both ways a list can be absent: "gunUpgrade" is null and "wealth" has no key at all.
    // Each ends as an empty optional, not as the three zeros of a new save.
    ASSERT_TRUE(SaveLoad::SaveText(DocumentFolder(), "05", "{\"shield\":[1,0,0],\"gunUpgrade\":null}"));
    DataKeeper keeper(false, Services());
    // A document that exists but lacks a key keeps the constructed value, here 500 gold and 10
    // crystal. The new-save amounts of 100 and 8, and its four items, belong to a missing
    // document.
    EXPECT_EQ(keeper.Gold(), 500);
    EXPECT_EQ(keeper.Crystal(), 10);
    EXPECT_EQ(keeper.playerData->totalStar, 2);
    EXPECT_TRUE(keeper.playerData->itemInfos.empty());
    EXPECT_EQ(keeper.GetCurrentLevelUnlockProgression(), 0);
    EXPECT_EQ(keeper.GetTutorialStep(), 3);
    EXPECT_EQ(keeper.GetSetShipIdCurrentEvolveEpicPack(1000), -1);
    EXPECT_FALSE(keeper.pilotTraining->gunUpgrade.has_value());
    EXPECT_FALSE(keeper.pilotTraining->wealth.has_value());
    EXPECT_EQ(keeper.GetShieldLevel(), 1);
    EXPECT_EQ(keeper.GetGunUpgradeLevel(), 0) << "an absent training has learned nothing";
}

TEST_F(SaveFixture, DamagedDocumentIsKeptAsideAndTheOthersLoad) {
    DataKeeper first(false, Services());
    // Brings the gold to 500, so the 100 expected later can come neither from the old document nor
    // from the constructed default, which is 500 as well.
    first.AddGold(400);
    first.UnlockShip(1, SHIP_NAME::SPITFIRE);
    ASSERT_TRUE(first.SaveAllData());

    std::string folder = DocumentFolder();
    std::string cut = *engine::ReadFile(folder + "00");
    // Half a stream has lost its end byte and no longer matches its length prefix, so this
    // document fails at the framing.
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(engine::WriteFileAtomic(folder + "00", cut));
    // Framing and scrambling are whole here; the fault is a number where a list belongs, which
    // shows when the record is read from the JSON.
    ASSERT_TRUE(SaveLoad::SaveText(folder, "02", Static::Encrypt("{\"levelProgress\":5}")));
    // Starts like a scrambled number list but has no number in third place, so this one fails at
    // unscrambling.
    ASSERT_TRUE(SaveLoad::SaveText(folder, "03", "1,2,x"));

    DataKeeper second(false, Services());
    EXPECT_EQ(second.Gold(), 100) << "a fresh record replaces the damaged one";
    EXPECT_EQ(second.GetShipCount(), 2) << "the other documents load as usual";
    EXPECT_TRUE(second.playerProgress->levelProgress.empty());
    EXPECT_TRUE(Logged("00")) << "the error names the file";
    EXPECT_TRUE(Logged("02"));
    EXPECT_TRUE(Logged("03"));
    // The copy set aside holds the damaged bytes exactly, not a rewritten form of them.
    EXPECT_EQ(engine::ReadFile(folder + "00.damaged"), cut);
    EXPECT_TRUE(std::filesystem::exists(folder + "02.damaged"));
    EXPECT_FALSE(std::filesystem::exists(folder + "01.damaged"));

    ASSERT_TRUE(second.SaveAllData());
    EXPECT_EQ(engine::ReadFile(folder + "00.damaged"), cut) << "the next save leaves the kept copy alone";
}

// The documents of one save change together: gold paid in "00" for an upgrade kept in "01" must not be
// kept without it.
TEST_F(SaveFixture, AFailedWriteLeavesTheWholeSaveAsItWas) {
    DataKeeper keeper(false, Services());
    // Puts a complete set on disk, the state that the failed save must leave behind.
    ASSERT_TRUE(keeper.SaveAllData());
    // The three changes belong to different documents: gold to "00", the selected ship to "02" and
    // the card to "05".
    keeper.AddGold(50);
    keeper.SetCurrentSelectedShipId(4);
    keeper.EarnTrainingCard(3);
    // A file-size limit that the larger documents pass makes their writes fail (as a full disk would).
    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &own), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns the error "File too large" instead.
    auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = own;
    // Lowers the soft limit alone. With the hard limit untouched, the process may raise it again
    // afterwards without special rights.
    limited.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked after the limit is lifted, so that the limit cannot also cut
    // off output of the test run itself.
    bool saved = keeper.SaveAllData();
    ::setrlimit(RLIMIT_FSIZE, &own);
    std::signal(SIGXFSZ, signal);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Logged("File too large"));

    // A document under 512 bytes could have been written by itself, so the small ones are checked
    // for old values too.
    DataKeeper loaded(false, Services());
    EXPECT_EQ(loaded.Gold(), 100);
    EXPECT_EQ(loaded.TrainingCardAmount(), 0);
    EXPECT_EQ(loaded.CurrentSelectedShipId(), 0);
    // The changes are still in the keeper's memory, so saving again without the limit is enough.
    ASSERT_TRUE(keeper.SaveAllData()) << "the next save writes the whole set";
    EXPECT_EQ(DataKeeper(false, Services()).CurrentSelectedShipId(), 4);
}

TEST_F(SaveFixture, CloudFormsReplaceRecordsAsTheLoaderDoes) {
    DataKeeper source(false, Services());
    source.AddCrystal(7);
    source.UpdateLevelProgress(3, true, 2);

    DataKeeper restored(true, Services());
    EXPECT_FALSE(restored.playerData.has_value());
    restored.SetPlayerDataFromJson(source.GetPlayerDataJson());
    // The scrambled form is accepted just like the plain text given for the player data above.
    restored.SetPlayerProgressFromJson(Static::Encrypt(source.GetPlayerProgressJson()));
    restored.SetPlayerShipFromJson("");
    restored.SetTrackingFromJson("not json at all");
    // Valid JSON, but a list where the record needs an object; it is logged like the text that
    // does not parse.
    restored.SetPlayerInappFromJson("[]");
    restored.SetPilotTrainingFromJson(source.GetPilotTrainingJson());
    EXPECT_EQ(restored.playerData, source.playerData);
    EXPECT_EQ(restored.playerProgress, source.playerProgress);
    EXPECT_EQ(restored.GetShipCount(), 1) << "\"\" gives a fresh record";
    EXPECT_EQ(restored.GetCurrentLevelUnlockProgression(), 1);
    EXPECT_TRUE(Logged("SetTrackingFromJson"));
    EXPECT_TRUE(Logged("SetPlayerInappFromJson"));
}

// A number that no whole-number field can hold (a float's conversion is undefined, a whole number's
// wraps: 4294967291 would be -5 gold) makes the document damaged, in a file and in a cloud copy alike; a
// float within range reads cut to its whole part as before.
TEST_F(SaveFixture, NumbersBeyondAWholeNumberFieldGiveAFreshRecord) {
    std::string folder = DocumentFolder();
    // Each value misses the 32-bit range in its own way: a float above 2147483647, 2^32 - 5, a
    // number over 32 bits, one below the smallest, and 2^64 - 1, which is -1 if taken as signed.
    for (const char* gold : {"3e9", "4294967291", "99999999999", "-2147483649", "18446744073709551615"}) {
        SCOPED_TRACE(gold);
        ASSERT_TRUE(
            SaveLoad::SaveText(folder, "00", Static::Encrypt(std::string("{\"gold\":") + gold + "}")));
        // 4294967297 is 2^32 + 1 and would wrap to 1, a believable level, so nothing but a range
        // check can notice it.
        ASSERT_TRUE(SaveLoad::SaveText(folder, "05", "{\"gunUpgrade\":[1,1,4294967297]}"));
        DataKeeper loaded(false, Services());
        EXPECT_EQ(loaded.Gold(), 100);
        EXPECT_EQ(loaded.pilotTraining->gunUpgrade, (std::vector<int>{0, 0, 0}))
            << "lists of whole numbers too";
        EXPECT_TRUE(std::filesystem::exists(folder + "00.damaged"));
        EXPECT_TRUE(std::filesystem::exists(folder + "05.damaged"));
    }
    ASSERT_TRUE(SaveLoad::SaveText(folder, "00", Static::Encrypt("{\"gold\":2147483647}")));
    EXPECT_EQ(DataKeeper(false, Services()).Gold(), 2147483647) << "the largest that fits still reads";

    DataKeeper restored(true, Services());
    restored.SetPlayerDataFromJson("{\"gold\":-1e30}");
    EXPECT_EQ(restored.Gold(), 100);
    EXPECT_TRUE(Logged("SetPlayerDataFromJson"));
    restored.SetPlayerDataFromJson("{\"gold\":250.75}");
    EXPECT_EQ(restored.Gold(), 250);
}

// A stored time is 32 bits from a file: one before 1970 reads as never set, and every difference to now
// is taken without wrapping (the smallest one made the daily quests never refresh again).
TEST_F(SaveFixture, StoredTimesBefore1970ReadAsNeverSet) {
    // With the clock at 1700000000, now minus -2147483648 is 3847483648. In 32 bits that wraps to
    // -447483648, which looks as if no time had passed.
    ASSERT_TRUE(SaveLoad::SaveText(DocumentFolder(), "04",
                                   Static::Encrypt(R"({"dailyQuestCreateTime":-2147483648,)"
                                                   R"("weeklyQuestCreateTime":-2147483648,)"
                                                   R"("lastWatchAdsTime":-2147483648,)"
                                                   R"("supplyShopCreateTime":-2147483648,)"
                                                   R"("subscriptionStartTime":-2147483648,)"
                                                   R"("subscriptionEndTime":-2147483647})")));
    DataKeeper keeper(false, Services());
    EXPECT_TRUE(keeper.IsRefreshDailyQuest());
    EXPECT_TRUE(keeper.IsRefreshWeekyQuest());
    // A time never set counts as 0, so the difference is the whole pinned clock value.
    EXPECT_EQ(keeper.TimesSinceLastWatchAdsQuest(), 1700000000);
    EXPECT_TRUE(keeper.IsRefreshSupplyShop());
    EXPECT_TRUE(keeper.IsActiveSubscription());
    EXPECT_EQ(keeper.NumberDayBonusSubscriptionPack(), 0);
}

TEST_F(SaveFixture, EmptyKeeperWritesOnlyTheRecordsItHolds) {
    DataKeeper saved(false, Services());
    saved.AddGold(1);
    ASSERT_TRUE(saved.SaveAllData());
    DataKeeper empty(true, Services());
    // The ship record is now the one record this keeper holds, and its save must leave the gold in
    // "00" alone.
    empty.SetPlayerShipFromJson("");
    ASSERT_TRUE(empty.SaveAllData());
    // 100 from the new save plus 1. Had the empty keeper written a fresh "00", this would be 100.
    EXPECT_EQ(DataKeeper(false, Services()).Gold(), 101);
}

TEST_F(SaveFixture, FirstStartMarksTheSettingAndDeveloperFlagBuildsTheDeveloperSave) {
    userData.Load(Static::strPathSavedData());
    ASSERT_EQ(userData.GetNodeIntValue("isfirsttimeinit", 0), 1);
    // The flag is static and outlives the test; TearDown clears it.
    Static::useCheatData = true;
    // The developer save reads resource texts, which a bare test data folder does not ship.
    EXPECT_THROW({ DataKeeper keeper(false, Services()); }, engine::ContentError);
    // The setting stands at 1 although the constructor threw, so it was stored before the
    // exception left.
    EXPECT_EQ(engine::SettingsStore::GetInt("cloned", 0), 1);
}
