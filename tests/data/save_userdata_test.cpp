/*
 * Checks the small key-value map that is stored as JSON text in ud.txt: how it loads, marks a
 * first start, converts values and is cleared. The tests share the fixture's map and write files
 * directly through SaveLoad when they need a particular content on disk. Reads take a default, and
 * much of the checking is about when that default is returned.
 */
#include "save_fixture.h"

#include "data/content/SaveLoad.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>

TEST_F(SaveFixture, UserDataMapMarksTheFirstStart) {
    std::string folder = Static::strPathSavedData();
    userData.Load(folder);
    EXPECT_EQ(userData.Text(), "{\"isfirsttimeinit\":1}");
    ASSERT_TRUE(userData.Save(folder));
    EXPECT_EQ(SaveLoad::LoadText(folder, "ud.txt"), "{\"isfirsttimeinit\":1}") << "written plain";

    UserDataMap next;
    next.Load(folder);
    // The file says 1, yet loading it turns the flag to 0. The default of 5 shows that the 0 was
    // stored and not a fallback.
    EXPECT_EQ(next.GetNodeIntValue("isfirsttimeinit", 5), 0);

    ASSERT_TRUE(SaveLoad::SaveText(folder, "ud.txt", Static::Encrypt("{\"gold\":7,\"isfirsttimeinit\":1}")));
    next.Load(folder);
    EXPECT_EQ(next.Text(), "{\"gold\":7,\"isfirsttimeinit\":0}")
        << "a scrambled map loads, its key keeps its place";
}

TEST_F(SaveFixture, DamagedUserDataStartsFreshAndIsKeptAside) {
    std::string folder = Static::strPathSavedData();
    // The text is cut off after the colon, so it is not valid JSON.
    ASSERT_TRUE(SaveLoad::SaveText(folder, "ud.txt", "{\"gold\":"));
    userData.Load(folder);
    EXPECT_EQ(userData.GetNodeIntValue("isfirsttimeinit", 0), 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "ud.txt.damaged"));
    EXPECT_TRUE(Logged("ud.txt"));
}

TEST_F(SaveFixture, UserDataValuesReadByTheirPresence) {
    userData.AddValue("zero", 0);
    userData.AddValue("off", false);
    userData.AddValue("blank", "");
    userData.AddValue("nothing", nullptr);
    userData.AddValue("power", 2.5);
    userData.AddValue("name", "SHIELD");
    userData.AddValue("count", "12");
    EXPECT_EQ(userData.GetNodeIntValue("zero", 9), 0) << "a stored 0 is present";
    // False, an empty string and null read as if absent and give the default, although NodeHasKey
    // still finds the null.
    EXPECT_EQ(userData.GetNodeIntValue("off", 9), 9);
    EXPECT_EQ(userData.GetNodeStringValue("blank", "dflt"), "dflt");
    EXPECT_EQ(userData.GetNodeIntValue("nothing", 9), 9);
    EXPECT_TRUE(userData.NodeHasKey("nothing"));
    EXPECT_FALSE(userData.NodeHasKey("missing"));
    EXPECT_TRUE(userData.GetNode("missing").is_null());
    EXPECT_FLOAT_EQ(userData.GetNodeFloatValue("power", 0), 2.5f);
    // Text that holds a number is converted, while "SHIELD" has none and gives the default.
    EXPECT_EQ(userData.GetNodeIntValue("count", 0), 12);
    EXPECT_EQ(userData.GetNodeIntValue("name", -1), -1);
    userData.AddValue("huge", 1e30);
    EXPECT_EQ(userData.GetNodeIntValue("huge", 7), 7) << "no int holds it";
    // The fraction is dropped, so 2.5 reads as 2.
    EXPECT_EQ(userData.GetNodeIntValue("power", 0), 2);
    EXPECT_TRUE(userData.GetNodeBoolValue("name", false));
    userData.AddValue("zero", 4);
    // Position 1 is right after the opening brace: "zero" was added first and stays there when its
    // value changes.
    EXPECT_EQ(userData.Text().find("\"zero\":4"), 1u) << "setting a key keeps its place";

    EXPECT_EQ(UserDataMap::FillTemplate(DataKeeper::kKeyShipLevel, "@?@", "CRYO"), "ship_CRYO_level");
    EXPECT_EQ(UserDataMap::FillTemplate(DataKeeper::kKeyLevelPlayed, "@id@", "42"),
              "zun_campaign_times_played_lv_42");

    std::string folder = Static::strPathSavedData();
    ASSERT_TRUE(userData.Clear(folder));
    EXPECT_EQ(userData.Text(), "{}");
    EXPECT_EQ(SaveLoad::ReadText(folder, "ud.txt").state, SaveLoad::SavedText::State::Read);
}
