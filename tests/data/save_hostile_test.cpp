// The player's save files as an attacker or a failing disk leaves them: the game keeps running, the
// intact files stay as they were and every damaged copy is kept.
#include "save_fixture.h"

#include "data/content/SaveLoad.h"
#include "economy/SupplyKeeper.h"
#include "engine/formats/Md5.h"
#include "engine/formats/Nrbf.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The six documents' bytes, by name.
std::map<std::string, std::optional<std::string>> DocumentBytes(const std::string& folder) {
    std::map<std::string, std::optional<std::string>> bytes;
    for (const char* name : {"00", "01", "02", "03", "04", "05"})
        bytes[name] = engine::ReadFile(folder + name);
    return bytes;
}

std::string RecordLine(const std::string& name, const std::string& bytes) {
    return name + " " + std::to_string(bytes.size()) + " " + engine::Md5::HexDigest(bytes) + "\n";
}

class HostileFiles : public SaveFixture {
protected:
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const char* name : {"00", "01", "02", "03", "04", "05"})
            files.push_back(DocumentFolder() + name);
        files.push_back(Static::strPathSavedData() + UserDataMap::kFileName);
        files.push_back(Static::strPathSavedData() + SupplyKeeper::kFileName);
        return files;
    }
    // A start and a leave: every file read, every file written.
    void PlayOnce() {
        userData = UserDataMap();
        userData.Load(Static::strPathSavedData());
        DataKeeper keeper(false, Services());
        SupplyKeeper shop;
        shop.LoadSupplyShop();
        keeper.SaveAllData();
        userData.Save(Static::strPathSavedData());
        shop.SaveSupplyShopData();
    }
    // What each file holds, unscrambled (every save scrambles anew).
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> texts;
        for (const std::string& file : Files()) {
            fs::path path(file);
            std::string text =
                SaveLoad::LoadText(path.parent_path().string() + "/", path.filename().string());
            texts[file] = text.empty() ? text : Static::Decrypt(text);
        }
        return texts;
    }
    void ExpectOthersAsBefore(const std::string& target, std::map<std::string, std::string> before) {
        auto now = Snapshot();
        for (const std::string& file : Files()) {
            if (file != target) {
                EXPECT_EQ(now[file], before[file]) << file;
            }
        }
    }
    // A save that differs from a fresh one in every file.
    void PlayerSave() {
        fs::remove_all(fs::path(DocumentFolder()).parent_path().parent_path());
        PlayOnce();
        DataKeeper keeper(false, Services());
        keeper.AddGold(400);
        keeper.UnlockShip(1, SHIP_NAME::SPITFIRE);
        keeper.UpdateLevelProgress(3, true, 2);
        keeper.Purchase("pack", 1, 2, 0);
        keeper.CountPurchasedIAP();
        keeper.EarnTrainingCard(9);
        userData.AddValue("marker", 7);
        keeper.SaveAllData();
        userData.Save(Static::strPathSavedData());
        PlayOnce();
    }
};
} // namespace

TEST_F(HostileFiles, ADamagedFileIsSetAsideEveryTimeAndTheRestLoads) {
    const std::string damages[] = {
        engine::Nrbf::WriteString("{\"gold\":" + std::string(100000, '[') + std::string(100000, ']') + "}"),
        std::string(engine::kMaxPlayerFileBytes + 1, '{'),
        engine::Nrbf::WriteString("[1,2,3]"),
    };
    for (const std::string& target : Files()) {
        SCOPED_TRACE(target);
        PlayerSave();
        auto before = Snapshot();
        for (const std::string& damage : damages) {
            ASSERT_TRUE(engine::WriteFileAtomic(target, damage));
            PlayOnce();
        }
        EXPECT_EQ(engine::ReadFile(target + ".damaged"), damages[2]);
        EXPECT_EQ(engine::ReadFile(target + ".damaged.1"), damages[1]);
        EXPECT_EQ(engine::ReadFile(target + ".damaged.2"), damages[0]) << "the first copy is still kept";
        EXPECT_TRUE(fs::exists(target)) << "a fresh file replaced it";
        ExpectOthersAsBefore(target, before);
    }
}

TEST_F(HostileFiles, AFileThatCannotBeReadIsLeftAsItIsAndNotSavedOver) {
    for (const std::string& target : Files()) {
        SCOPED_TRACE(target);
        PlayerSave();
        auto before = Snapshot();
        // A folder in the file's place reads as an error for root too; a mode-000 file only for others.
        const bool asRoot = ::geteuid() == 0;
        std::optional<std::string> bytes = engine::ReadFile(target);
        auto documents = DocumentBytes(DocumentFolder());
        if (asRoot) {
            fs::remove(target);
            fs::create_directories(fs::path(target) / "inside");
        } else {
            fs::permissions(target, fs::perms::none);
        }
        PlayOnce();
        EXPECT_TRUE(Logged("cannot read " + target));
        // The documents are one set: written without one of them, it would mix two runs.
        if (target.starts_with(DocumentFolder())) {
            for (const auto& [name, kept] : DocumentBytes(DocumentFolder())) {
                if (DocumentFolder() + name != target) {
                    EXPECT_EQ(kept, documents[name]) << name << " was written without " << target;
                }
            }
        }
        EXPECT_FALSE(fs::exists(target + ".damaged"));
        if (asRoot) {
            EXPECT_TRUE(fs::exists(fs::path(target) / "inside"));
            fs::remove_all(target);
        } else {
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(engine::ReadFile(target), bytes) << "not saved over";
        }
        ExpectOthersAsBefore(target, before);
    }
}

// A stored number that indexes a table or counts something held, outside its range: the document is
// damaged when it is read (kept aside, a fresh one in its place), so nothing fails later where the number
// is used (an evolve of 4 aborted every level start).
TEST_F(HostileFiles, IndicesAndCountsOutsideTheirTablesMakeTheDocumentDamaged) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"01", R"({"ships":[{"shipId":0,"shipName":0,"power":1,"evolve":4,"level":1}]})"},
        {"01", R"({"ships":[{"shipId":0,"shipName":0,"power":1,"evolve":-1,"level":1}]})"},
        {"01", R"({"ships":[{"shipId":0,"shipName":0,"power":1,"evolve":99,"level":1}]})"},
        {"01", R"({"ships":[{"shipId":8,"shipName":0,"power":1,"evolve":0,"level":1}]})"},
        {"01", R"({"ships":[{"shipId":0,"shipName":-3,"power":1,"evolve":0,"level":1}]})"},
        {"01", R"({"ships":[{"shipId":0,"shipName":0,"power":1,"evolve":0,"level":-1}]})"},
        {"02", R"({"currentSelectedShipId":8})"},
        {"00", R"({"booster":{"shieldBoosterCount":-1}})"},
        {"05", R"({"gunUpgrade":[1,0,0,0,0,0]})"},
        {"05", R"({"wealth":[2,0,0]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        fs::remove_all(fs::path(DocumentFolder()).parent_path().parent_path());
        ASSERT_TRUE(SaveLoad::SaveText(DocumentFolder(), c.file, Static::Encrypt(c.text)));
        DataKeeper keeper(false, Services());
        EXPECT_TRUE(fs::exists(DocumentFolder() + c.file + ".damaged"));
        EXPECT_EQ(keeper.GetShipCount(), 1);
        EXPECT_EQ(keeper.GetShipEvolve(0), 0);
        EXPECT_EQ(keeper.CurrentSelectedShipId(), 0);
        EXPECT_EQ(keeper.GetGunUpgradeLevel(), 0);
        EXPECT_EQ(keeper.BoosterShieldCount(), 0);
    }
}

// Commit records and temporaries as an attacker or a broken disk leaves them, met by the start: an
// interrupted set is finished only when every temporary is a whole document (and, in a record with
// sizes and digests, the one recorded); otherwise the six documents stay byte for byte as they were,
// nothing outside the folder is read or written, and the folder is tidy for the next save.
TEST_F(HostileFiles, TheStartFinishesOnlyAWholeSetAndNeverReachesOutsideTheFolder) {
    const fs::path outsideFolder = engine::MakeTemporaryFolder("starlane-outside-");
    const fs::path outside = outsideFolder / "mine";
    const std::string folder = DocumentFolder();
    auto temporary = [&](const std::string& name, long token) {
        return folder + name + ".tmp." + std::to_string(token);
    };
    auto record = [&](const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomic(folder + engine::kCommitRecordName, text));
    };
    const std::vector<std::string> names = {"00", "01", "02", "03", "04", "05"};
    std::map<std::string, std::optional<std::string>> earlier; // a whole save before the last one
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool finished = false;
        std::string logged = "";
    };
    const Case cases[] = {
        {"an earlier record whose temporaries are whole documents",
         [&] {
             for (const std::string& name : names)
                 ASSERT_TRUE(engine::WriteFileAtomic(temporary(name, 4242), *earlier[name]));
             record("4242\n00\n01\n02\n03\n04\n05\n");
         },
         true, "finished an interrupted save of 6 files"},
        {"a temporary cut short",
         [&] {
             ASSERT_TRUE(engine::WriteFileAtomic(temporary("00", 4242), earlier["00"]->substr(0, 60)));
             record("4242\n00\n");
         },
         false, "is not a whole file of its kind"},
        {"six random temporaries named for a live process",
         [&] {
             std::string list = std::to_string(::getpid()) + "\n";
             for (const std::string& name : names) {
                 ASSERT_TRUE(engine::WriteFileAtomic(temporary(name, ::getpid()), std::string(900, '\x93')));
                 list += name + "\n";
             }
             record(list);
         },
         false, "is not a whole file of its kind"},
        {"whole documents that are not the ones recorded",
         [&] {
             std::string list = "4242\n";
             for (const std::string& name : names) {
                 ASSERT_TRUE(engine::WriteFileAtomic(temporary(name, 4242), *earlier[name]));
                 list += RecordLine(name, *earlier[name] + " ");
             }
             record(list);
         },
         false, "is not the file recorded"},
        {"temporaries that are links to a file outside",
         [&] {
             for (const char* name : {"00", "01"})
                 fs::create_symlink(outside, temporary(name, 4242));
             record("4242\n00\n01\n");
         },
         false, "a link, which is not followed"},
        {"a record naming a temporary that is missing",
         [&] { record("4242\n00\n" + RecordLine("01", "gone")); }, false, "is not the file recorded"},
        {"dangling links named like temporaries, no record",
         [&] {
             fs::create_symlink(outsideFolder / "made", temporary("00", ::getpid()));
             fs::create_symlink(outsideFolder / "made", temporary("04", 17));
         }},
        {"a record that is a folder",
         [&] { fs::create_directories(folder + engine::kCommitRecordName + "/inside"); }, false,
         "kept as commit.damaged"},
        {"a record that is a pipe",
         [&] { ASSERT_EQ(::mkfifo((folder + engine::kCommitRecordName).c_str(), 0644), 0); }, false,
         "kept as commit.damaged"},
        {"a record linked to /dev/zero",
         [&] { fs::create_symlink("/dev/zero", folder + engine::kCommitRecordName); }, false,
         "kept as commit.damaged"},
        {"a record larger than a record can be",
         [&] { record("4242\n" + std::string(engine::kMaxCommitRecordBytes, '0') + "\n"); }, false,
         "kept as commit.damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSave();
        earlier = DocumentBytes(folder);
        {
            DataKeeper keeper(false, Services());
            keeper.AddGold(1000);
            keeper.SaveAllData();
        }
        auto before = DocumentBytes(folder);
        ASSERT_TRUE(engine::WriteFileAtomic(outside, "the tester's own"));
        c.plant();
        logged.clear();
        DataKeeper keeper(false, Services());
        EXPECT_EQ(DocumentBytes(folder), c.finished ? earlier : before);
        EXPECT_EQ(engine::ReadFile(outside), "the tester's own");
        EXPECT_FALSE(fs::exists(outsideFolder / "made"));
        EXPECT_TRUE(c.logged.empty() || Logged(c.logged)) << c.logged;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            EXPECT_TRUE(fs::is_regular_file(entry.symlink_status()) || name == "commit.damaged") << name;
            EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
            EXPECT_NE(name, engine::kCommitRecordName);
        }
        EXPECT_TRUE(keeper.SaveAllData()) << "nothing is left in the way of the next save";
        fs::remove_all(folder + "commit.damaged");
    }
    fs::remove_all(outsideFolder);
}

// A link planted while the game runs, under the name its next temporary would take: the save takes
// another name, and the file the link points to is neither truncated nor written.
TEST_F(HostileFiles, ALinkPlantedWhileTheGameRunsIsNotWrittenThrough) {
    const fs::path outsideFolder = engine::MakeTemporaryFolder("starlane-outside-");
    const fs::path outside = outsideFolder / "mine";
    ASSERT_TRUE(engine::WriteFileAtomic(outside, "the tester's own"));
    PlayerSave();
    DataKeeper keeper(false, Services());
    for (const std::string& file : Files())
        fs::create_symlink(outside, file + ".tmp." + std::to_string(::getpid()));
    keeper.AddGold(5);
    EXPECT_TRUE(keeper.SaveAllData());
    EXPECT_TRUE(userData.Save(Static::strPathSavedData()));
    EXPECT_EQ(engine::ReadFile(outside), "the tester's own");
    for (const std::string& file : Files()) {
        if (fs::exists(file)) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
        }
    }
    EXPECT_EQ(DataKeeper(false, Services()).Gold(), keeper.Gold());
    fs::remove_all(outsideFolder);
}

// Numbers outside what play makes but harmless where they are used (play itself takes item
// quantities below 0): the document is the player's and loads as it is, and is saved back so.
TEST_F(HostileFiles, OddCountsThatIndexNothingAreKeptAsStored) {
    struct Case {
        const char* file;
        const char* text;
        std::function<int(DataKeeper&)> read;
        int stored;
    };
    const Case cases[] = {
        {"00", R"({"gold":-1000})", [](DataKeeper& k) { return k.Gold(); }, -1000},
        {"00", R"({"crystal":-5})", [](DataKeeper& k) { return k.Crystal(); }, -5},
        {"00", R"({"numberFreeRevive":-3})", [](DataKeeper& k) { return k.GetNumberFreeRevive(); }, -3},
        {"00", R"({"totalStar":-7})", [](DataKeeper& k) { return k.playerData->totalStar; }, -7},
        {"00", R"({"itemInfos":[{"itemName":"VALIANT_PIECES","quantity":-5}]})",
         [](DataKeeper& k) { return k.GetItemQuantity("VALIANT_PIECES"); }, -5},
        {"02", R"({"levelProgress":[{"level":1,"star":-1}]})",
         [](DataKeeper& k) { return k.GetStarRatingByLevel(1); }, -1},
        {"02", R"({"levelProgress":[{"level":1,"winTimes":-5}]})",
         [](DataKeeper& k) { return k.GetLevelWinTime(1); }, -5},
        {"02", R"({"lastPlayedLevel":-1})", [](DataKeeper& k) { return k.LastPlayedLevel(); }, -1},
        {"02", R"({"lastPlayedLevel":500})", [](DataKeeper& k) { return k.LastPlayedLevel(); }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        fs::remove_all(fs::path(DocumentFolder()).parent_path().parent_path());
        ASSERT_TRUE(SaveLoad::SaveText(DocumentFolder(), c.file, Static::Encrypt(c.text)));
        {
            DataKeeper keeper(false, Services());
            EXPECT_EQ(c.read(keeper), c.stored);
            EXPECT_TRUE(keeper.SaveAllData());
        }
        DataKeeper again(false, Services());
        EXPECT_EQ(c.read(again), c.stored);
        EXPECT_FALSE(fs::exists(DocumentFolder() + c.file + ".damaged"));
    }
}
