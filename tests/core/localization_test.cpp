/*
 * Checks how texts are looked up, filled in and switched between languages, first with small
 * hand-made tables and then with the real ones. The stored "Language" number picks the table, so a
 * test sets it before the manager starts. The fixtures change state shared by the whole process,
 * the device language and the resource root, and put it back when they end. The last test gathers
 * the keys that the sources and configs name, compares them with the English table, and then
 * compares English with the other languages.
 */
#include "core/ItemName.h"
#include "core/LanguageSetting.h"
#include "core/LocalizationKey.h"
#include "core/LocalizationManager.h"

#include "engine/io/ContentError.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Localization::LocalizationManager;

namespace {

struct LocalizationTest : ::testing::Test {
    engine::testing::TestHost host;
    // Read before a test changes it and written back by the destructor, since the setting would
    // otherwise reach the next test.
    std::string systemLanguage = engine::Device::SystemLanguage();
    LocalizationTest() {
        engine::SceneManager::Register("LocalizationScene", [] {});
        host.LoadScene("LocalizationScene");
    }
    ~LocalizationTest() override { engine::Device::SetSystemLanguage(systemLanguage); }
    // The manager as start-up makes it, after the frame in which it starts.
    LocalizationManager* Started() {
        LocalizationManager* manager = LocalizationManager::Instance();
        // The manager has chosen its language and loaded its table by the end of this step, so
        // "Language" and the resource root must be set before this method is called.
        host.Step();
        return manager;
    }
};

// A stand-in assets folder with one hand-made table, for the lookup rules.
struct FixtureTable : LocalizationTest {
    // Captured by the initialiser before the constructor body replaces the root. The new root lies
    // under the data path of the base's host, which is built before these members.
    std::filesystem::path oldRoot = engine::Resources::Root();
    std::filesystem::path root = host.dataPath() / "assets";
    // In a raw string the JSON parser sees the backslashes as written: the doubled one yields a
    // backslash and an n, the single one a real line break. Both spellings must come out of a
    // lookup as a line break. The key "twice" has two rows with different sizes, to show that text
    // and size come from the same row.
    explicit FixtureTable(const std::string& english = R"({"items": [
        {"key": "two_lines", "value": "first\\nsecond"},
        {"key": "real_break", "value": "first\nsecond"},
        {"key": "twice", "value": "first row", "FontSize": "40"},
        {"key": "twice", "value": "second row", "FontSize": "12"},
        {"key": "wave", "value": "Wave {0} of {1}"}
    ]})") {
        std::filesystem::create_directories(root / "Data/Localization");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the root is switched to it.
        std::ofstream(root / "Data/Localization/English.json") << english;
        engine::Resources::SetRoot(root);
    }
    ~FixtureTable() override { engine::Resources::SetRoot(oldRoot); }
};

TEST_F(FixtureTable, LookupsFollowTheTableRowsAndAMissingKeyIsEmpty) {
    engine::SettingsStore::SetInt("Language", 0);
    LocalizationManager* manager = Started();
    ASSERT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->gameObject()->name(), "LocalizationManager");

    EXPECT_EQ(manager->GetLocalizedValue("two_lines"), "first\nsecond");
    EXPECT_EQ(manager->GetLocalizedValue("real_break"), "first\nsecond");
    EXPECT_EQ(manager->GetLocalizedValue("twice"), "first row") << "the first row of a key wins";
    EXPECT_EQ(manager->FindItem("twice")->FontSize, "40");
    EXPECT_EQ(manager->GetLocalizedValue("wave", 3, "ten"), "Wave 3 of ten");

    EXPECT_EQ(manager->GetLocalizedValue("no_such_key"), "");
    // Arguments make no difference to a missing key. The text alone can't tell it from a key whose
    // text is empty; LocalizedTextHasKey and FindItem can.
    EXPECT_EQ(manager->GetLocalizedValue("no_such_key", 1, 2), "");
    EXPECT_FALSE(manager->LocalizedTextHasKey("no_such_key"));
    EXPECT_EQ(manager->FindItem("no_such_key"), nullptr);
}

TEST_F(LocalizationTest, FillingPlaceholdersNeverThrowsAndKeepsStrayBracesReadable) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // The arguments are a and b, so only the indices 0 and 1 can be filled. {2} has no argument,
    // and the twenty-digit number is too large for a 64-bit integer; both stay as written. Doubled
    // braces stand for single ones, so {{0}} comes out as {0} and is not filled.
    const Case cases[] = {
        {"{0}/{1}", "a/b"},
        {"{1} before {0}", "b before a"},
        {"{0} and {0}", "a and a"},
        {"missing {2}", "missing {2}"},
        {"stray { brace", "stray { brace"},
        {"stray } brace", "stray } brace"},
        {"open {0", "open {0"},
        {"named {x}", "named {x}"},
        {"escaped {{0}}", "escaped {0}"},
        {"huge {99999999999999999999}", "huge {99999999999999999999}"},
        {"{", "{"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::Format(c.pattern, {"a", "b"}), c.expected) << c.pattern;
    EXPECT_EQ(LocalizationManager::Format("only {0} and {1}", {"one"}), "only one and {1}");
    // The float becomes "2.5" without trailing zeros and the int "10"; joined they read "2.510".
    EXPECT_EQ(LocalizationManager::ArgumentText(2.5f) + LocalizationManager::ArgumentText(10), "2.510");
}

TEST_F(LocalizationTest, TheDeviceLanguageDecidesOnlyOnTheFirstStart) {
    struct Case {
        const char* device;
        int stored;       // -1: nothing stored before the start
        int expectStored; // what "Language" holds afterwards
        const char* yes;  // btn_yes in the table that was loaded
    };
    const Case cases[] = {
        {"German", -1, 0, "Yes"},
        {"Vietnamese", -1, 1, "Có"},
        {"Japanese", -1, 4, "Yes"}, // no Japanese table yet: English is shown
        {"Vietnamese", 0, 0, "Yes"},
        {"English", 1, 1, "Có"},
        {"English", 3, 3, "Yes"},
        {"Vietnamese", 42, 42, "Yes"}, // a number that names no language reads as English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.stored));
        // Each row needs settings of its own: the German row leaves 0 stored, and with that still
        // there the next row would no longer be a first start and would not ask the device.
        engine::testing::TestHost fresh;
        engine::SceneManager::LoadSceneNow("LocalizationScene");
        engine::Device::SetSystemLanguage(c.device);
        // The device language and the stored number must both be in place before the manager is
        // made, because its start decides by them.
        if (c.stored != -1)
            engine::SettingsStore::SetInt("Language", c.stored);
        LocalizationManager* manager = LocalizationManager::Instance();
        fresh.Step();
        // The stored number and the table shown may differ: Japanese keeps its 4 and the unknown
        // 42 stays 42, while both show English texts.
        EXPECT_EQ(LocalizationManager::GetLanguage(), c.expectStored);
        EXPECT_EQ(manager->GetLocalizedValue(LocalizationKey::btn_yes), c.yes);
    }
}

TEST_F(LocalizationTest, ChangingLanguageStoresItReloadsAndNotifies) {
    engine::SettingsStore::SetInt("Language", 0);
    LocalizationManager* manager = Started();
    int notices = 0;
    // The token is what Remove takes later; after that, a reload must leave the count at 1.
    int token = manager->OnLanguageSettingChangeEvent.Add([&] {
        ++notices;
        EXPECT_TRUE(manager->LocalizedTextHasKey("btn_no")) << "listeners hear after the table is in";
    });
    manager->ChangeLaguage(static_cast<int>(Localization::LanguageSetting::Vietnamese));
    EXPECT_EQ(engine::SettingsStore::GetInt("Language"), 1);
    EXPECT_EQ(manager->GetLocalizedValue(LocalizationKey::btn_no), "Không");
    EXPECT_EQ(notices, 1);

    manager->OnLanguageSettingChangeEvent.Remove(token);
    manager->ReloadLanguageData();
    EXPECT_EQ(notices, 1);

    manager->LoadLocalizedText("");
    EXPECT_TRUE(manager->LocalizedText().empty());
    EXPECT_TRUE(manager->GetIsReady()) << "an empty name still lets the start-up go on";
}

TEST(LocalizationTables, ABrokenTableIsAContentErrorNamingTheFile) {
    // In turn: "items" is not an array, the root is not an object, a key is not a string, and a
    // row is not an object.
    for (const char* table :
         {"{\"items\": 3}", "[1, 2]", "{\"items\": [{\"key\": 5}]}", "{\"items\": [1]}"}) {
        // A fixture built by hand for each table, so that its destructor restores the resource
        // root before the next one is made. TestBody is pure virtual in the test base class and
        // needs a body before the struct can be created; nothing calls it.
        struct Broken : FixtureTable {
            explicit Broken(const char* t) : FixtureTable(t) {}
            void TestBody() override {}
        } fixture(table);
        engine::SettingsStore::SetInt("Language", 0);
        // No step follows, so the load under test is the explicit call inside the try block and
        // not the one at the manager's start.
        LocalizationManager* manager = LocalizationManager::Instance();
        try {
            manager->LoadLocalizedText("English");
            ADD_FAILURE() << "no error for " << table;
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("Data/Localization/English"), std::string::npos);
        }
    }
}

// Every key that code or content asks for must have an English text, and every language must
// carry the same keys as English, or a screen shows an empty label.
std::set<std::string> TableKeys(const std::string& language) {
    // A language without a table gives an empty set and no error, which the caller takes as a
    // language to skip. A row without a key adds an empty string, and repeated keys fold into one.
    auto table = engine::Resources::LoadJson("Data/Localization/" + language);
    std::set<std::string> keys;
    if (table)
        for (const auto& row : (*table)["items"])
            keys.insert(row.value("key", ""));
    return keys;
}

// Joins three sources: the declared key names, the names made from the goods, and literals found
// by reading sources and configs as plain text. The exclusions apply to the literals alone.
std::set<std::string> KeysAskedFor() {
    // Texts that look like keys but name objects or settings, not texts.
    static const std::set<std::string> notTexts = {
        "tut_unlock", "tut_evolve_ship",
        // The object names of the save-comparison dialog's figures.
        "txt_maxcampaignlevel", "txt_shipunlocked", "txt_upgradelevel", "txt_gold", "txt_crystal",
        "lbl_lastsync",
        // The try button's coming-soon notice.
        "lb_comming_soon",
        // The start of the packs' names, followed by each product's name (the shop's test reads them).
        "txt_pack_"};
    // Matches a complete quoted literal and captures it without its quotes, so "txt_gold" counts
    // but "my txt_gold" does not. A key put together at run time can't be found this way. The raw
    // string needs its own delimiter because the pattern contains a closing parenthesis followed
    // by a quote.
    const std::regex literal(R"re("((?:txt|btn|lbl|lb)_[A-Za-z0-9_]+)")re");
    std::set<std::string> keys(kLocalizationKeyNames.begin(), kLocalizationKeyNames.end());
    // Every good is named on its cells by a key made from its member.
    for (int item = 0; item < kItemNameCount; ++item)
        keys.insert(ItemNameKey(static_cast<ITEM_NAME>(item)));
    // The sources are looked for beside the assets folder, so this needs the real resource root
    // and not a fixture's.
    const std::filesystem::path sourceRoot = engine::Resources::Root().parent_path();
    auto scan = [&](const std::filesystem::path& folder, std::initializer_list<const char*> extensions) {
        if (!std::filesystem::exists(folder))
            return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
                continue;
            // A file that can't be read counts as empty. The text is held in a named variable
            // because the regex iterator refers into it for the whole loop.
            std::string text = engine::ReadFile(entry.path()).value_or("");
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                if (!notTexts.contains((*it)[1]))
                    keys.insert((*it)[1]);
        }
    };
    scan(sourceRoot / "src", {".h", ".cpp"});
    scan(engine::Resources::Root() / "Data" / "Configs", {".json", ".txt"});
    return keys;
}

TEST(LocalizationTables, EnglishHasEveryKeyThatIsAskedForAndEveryLanguageTheSameKeys) {
    engine::testing::TestHost host;
    const std::set<std::string> english = TableKeys("English");
    ASSERT_FALSE(english.empty());

    std::vector<std::string> missing;
    for (const std::string& key : KeysAskedFor())
        if (!english.contains(key))
            missing.push_back(key);
    // All missing keys go into one message, so a single run names every text that has to be added.
    std::ostringstream list;
    for (const std::string& key : missing)
        list << "\n  " << key;
    EXPECT_TRUE(missing.empty()) << "keys asked for that the English table lacks:" << list.str();

    int languages = 0;
    for (std::string_view name : Localization::kLanguageNames) {
        std::set<std::string> keys = TableKeys(std::string(name));
        // An empty set means there is no table to compare, as with Japanese, so the language is
        // passed over and not counted.
        if (keys.empty())
            continue;
        ++languages;
        // The sets must be equal, so a key that English lacks fails just as one that is missing
        // here.
        EXPECT_EQ(keys, english) << name << " differs from English";
    }
    // Since languages without a table are skipped, the loop could pass with English compared only
    // to itself; this count rules that out.
    EXPECT_GE(languages, 2) << "changing language needs a second table";
}

} // namespace
