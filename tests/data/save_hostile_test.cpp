// The player's save files as an attacker or a failing disk leaves them: the game keeps running, the
// intact files stay as they were and every damaged copy is kept.
#include "save_fixture.h"

#include "data/content/SaveLoad.h"
#include "economy/SupplyKeeper.h"
#include "engine/formats/Nrbf.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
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
        if (asRoot) {
            fs::remove(target);
            fs::create_directories(fs::path(target) / "inside");
        } else {
            fs::permissions(target, fs::perms::none);
        }
        PlayOnce();
        EXPECT_TRUE(Logged("cannot read " + target));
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
        {"01", R"({"ships":[{"shipId":9,"shipName":0,"power":1,"evolve":0,"level":1}]})"},
        {"01", R"({"ships":[{"shipId":0,"shipName":-3,"power":1,"evolve":0,"level":1}]})"},
        {"01", R"({"ships":[{"shipId":0,"shipName":0,"power":1,"evolve":0,"level":61}]})"},
        {"02", R"({"currentSelectedShipId":9})"},
        {"00", R"({"itemInfos":[{"itemName":"VALIANT_PIECES","quantity":-5}]})"},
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
