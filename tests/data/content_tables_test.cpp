/*
 * Exercises the text form of the content tables in both directions: JSON literals become records,
 * records are written back as JSON, and whole files are loaded, saved, merged and deleted. Plain
 * tests pass text in or read the current asset root, while the ContentFiles tests point that root
 * at a temporary copy before SaveLoad writes anything. Faults are judged by message, with ErrorOf
 * turning a ContentError into text that must contain the pieces a case lists. The asset root is
 * shared by the whole process, so each temporary copy has to put the previous root back.
 */
#include "data/GameData.h"
#include "data/content/SaveLoad.h"

#include "engine/io/ContentError.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/RegistryScene.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <locale>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {
ContentNode Parse(const char* text) {
    return ContentNode::parse(text);
}

// Returns an empty string when the action does not throw, so callers must assert that the message
// is not empty before searching it. Only ContentError is caught; any other exception leaves this
// function and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "";
}

// A copy of the shipped assets in a temporary folder, so that writers and broken files touch nothing
// real.
class TempAssets {
public:
    // The current root is remembered before SetRoot replaces it, and it is also the source of the
    // copy. An instance made while another is alive therefore copies the outer one's folder,
    // including changes already made there.
    TempAssets() : original_(engine::Resources::Root()) {
        // The process id separates test processes running side by side, and the counter separates
        // instances within one process.
        root_ = fs::temp_directory_path() /
                ("content_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(root_);
        fs::copy(original_ / "Data", root_ / "Data", fs::copy_options::recursive);
        engine::Resources::SetRoot(root_);
    }
    // The root goes back before the folder is removed, so it never names a deleted folder. Nested
    // instances must end in reverse order, as scopes do, or the wrong root would be restored. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempAssets() {
        engine::Resources::SetRoot(original_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path File(const std::string& name) const { return root_ / "Data" / name; }
    // A file that cannot be read yields the text "<missing>", which makes a comparison fail with a
    // readable value instead of an empty optional.
    std::string Read(const std::string& name) const {
        return engine::ReadFile(File(name)).value_or("<missing>");
    }
    void Write(const std::string& name, const std::string& text) const {
        engine::WriteFileAtomic(File(name), text);
    }

private:
    static inline int counter_ = 0;
    fs::path original_;
    fs::path root_;
};
} // namespace

TEST(ContentTables, EveryShippedTableRoundTripsKeyForKeyInOrder) {
    // Pairs a file with a function that loads its table and writes every record back. The loads
    // run when the loop below calls write, not when the array is built.
    struct Table {
        const char* file;
        std::function<ContentNode()> write;
    };
    // A generic lambda, since each table holds another record type. Starting from an explicit
    // array makes an empty table come out as [] rather than null.
    auto all = [](const auto& table) {
        ContentNode out = ContentNode::array();
        for (const auto& [key, record] : table)
            out.push_back(record->ToJsonNode());
        return out;
    };
    const Table tables[] = {
        {"levels.txt", [&] { return all(SaveLoad::LoadLevel()); }},
        {"formations.txt", [&] { return all(SaveLoad::LoadFormation()); }},
        {"enemies.txt", [&] { return all(SaveLoad::LoadEnemy()); }},
        {"paths.txt", [&] { return all(SaveLoad::LoadPath()); }},
        {"dropitems.txt", [&] { return all(SaveLoad::LoadDropItem()); }},
        {"ships.txt", [&] { return all(SaveLoad::LoadShip(false)); }},
        {"mobsets.txt", [&] { return all(SaveLoad::LoadMobSet()); }},
    };
    for (const auto& table : tables) {
        // This side is parsed from the raw file text and never passes through the record types, so
        // a key that a reader ignores or a writer forgets shows up as a difference.
        ContentNode original = ContentNode::parse(SaveLoad::LoadJSON("/Data/", table.file));
        ContentNode written = table.write();
        // Ordered objects compare key by key in order, and 1.0 equals 1.
        EXPECT_EQ(written, original) << table.file;
    }
}

TEST(ContentTables, WriterRoundsSlotGridAndEntryPointsButNotObstaclePoints) {
    // 0.0625 and 0.1875 are exact in binary, so in thousandths they are true halves: 62.5 goes to
    // 62 and 187.5 to 188. 0.0004 and 2.9996 round to whole numbers and print without a fraction.
    // The obstacle points under "oa" must keep 0.12345 as it was read.
    Formation formation(Parse(R"({"n":"F","el":[{"ph":"3","ep":[[0.12345,2],[0.0625,0.1875]]}],
        "mt":[["0.0",[1.23456,-0.25]]],
        "ea":[{"stp":[0.0004,1],"spp":[1,2.9996]}],
        "oa":[{"lp":[0.12345,1],"on":[{"ni":1,"lp":[0.12345,0.5]}]}]})"));
    ContentNode node = formation.ToJsonNode();
    EXPECT_EQ(node["el"][0]["ep"].dump(), "[[0.123,2],[0.062,0.188]]") << "halves go to the even neighbour";
    EXPECT_EQ(node["el"][0]["ph"], "3") << "the placeholder is written as a text";
    EXPECT_EQ(node["mt"].dump(), R"([["0.0",[1.235,-0.25]]])");
    EXPECT_EQ(node["ea"][0]["stp"].dump(), "[0,1]");
    EXPECT_EQ(node["ea"][0]["spp"].dump(), "[1,3]");
    EXPECT_EQ(node["oa"][0]["lp"].dump(), "[0.12345,1]");
    EXPECT_EQ(node["oa"][0]["on"][0]["lp"].dump(), "[0.12345,0.5]");

    // Path points are not rounded either. "ea" and "pt" are absent from the input yet written as
    // 0, so the output can have more keys than the text it came from.
    Path path(Parse(R"({"n":"P","pth":[[0.1,0.12345]]})"));
    EXPECT_EQ(path.ToJsonNode().dump(), R"({"n":"P","pth":[[0.1,0.12345]],"ea":0,"pt":0})");
}

TEST(ContentTables, NumbersAreWrittenWithADotWhateverTheLocale) {
    // The std::locale built from this facet takes ownership of it, so the bare new below needs no
    // delete.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // C++ streams follow the global std::locale and printf-style functions follow setlocale, so
    // both are switched to catch a writer that uses either one.
    std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a string before the locale changes.
    std::string savedC = std::setlocale(LC_ALL, nullptr);
    // A comma-decimal C locale too, where the machine has one.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EnemySlot slot;
    slot.enemyPath = {{1.5f, -0.25f, 0}};
    slot.spawnDelay = 0.75f;
    // The text must be produced while the comma locales are active. Both are restored before the
    // checks, so a failure here does not leave later tests with commas.
    std::string text = slot.GetJsonObject().dump();
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(savedGlobal);
    EXPECT_NE(text.find("[1.5,-0.25]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"sd\":0.75"), std::string::npos) << text;
}

TEST(ContentTables, BooleanFormsAreFixedPerKey) {
    struct Case {
        const char* wave;
        bool timeLimiting, swap;
    };
    // "tl" is on when its number, cut to an int, equals 1: 1.7 becomes 1 and counts, 2 does not,
    // and the literal true is not accepted as a number. "sw" works the other way round: true is on
    // and the number 1 reads as off.
    for (auto [text, timeLimiting, swap] :
         {Case{R"({"tl":1,"sw":true})", true, true}, Case{R"({"tl":true,"sw":1})", false, false},
          Case{R"({"tl":2})", false, false}, Case{R"({"tl":1.7})", true, false},
          Case{R"({})", false, false}}) {
        LevelWave wave(Parse(text));
        EXPECT_EQ(wave.timeLimiting, timeLimiting) << text;
        EXPECT_EQ(wave.swap, swap) << text;
    }
    LevelWave wave;
    wave.timeLimiting = true;
    wave.swap = true;
    // Each flag is written in the form its own reader accepts. Writing true for "tl" or 1 for "sw"
    // would read back as false.
    ContentNode written = wave.ToJsonNode();
    EXPECT_EQ(written["tl"].dump(), "1");
    EXPECT_EQ(written["sw"].dump(), "true");
    EXPECT_EQ(written["b"].dump(), "[]") << "bindings are always written";
}

TEST(ContentTables, MissingKeysReadAsTheirDefaults) {
    // A key missing from stored text does not take the value a newly built object has. Without
    // "har" a stored level gets 0, while Level() starts at 10, so changing one default must not
    // change the other.
    Level stored(Parse(R"({"ln":3,"lw":[{"fn":"F"}],"di":[{"id":"gun","uc":1,"dr":0.5}]})"));
    EXPECT_EQ(stored.hoarderAppearRatePerWave, 0) << "a stored level without har";
    EXPECT_EQ(Level().hoarderAppearRatePerWave, 10) << "a new level";
    EXPECT_TRUE(stored.levelWaves[0].enemyBinds.empty());
    EXPECT_TRUE(stored.levelDropItems[0].useCustom);
    EXPECT_FLOAT_EQ(stored.levelDropItems[0].dropRate, 0.5f);

    // An enemy whose "e" equals its own name is at the end of its chain and cannot evolve. A
    // missing "dp" reads as 0, although a new Enemy starts at 1.
    Enemy enemy(Parse(R"({"n":"Worker1","e":"Worker1"})"));
    EXPECT_EQ(enemy.difficultPoint, 0);
    EXPECT_FALSE(enemy.developing);
    EXPECT_FALSE(enemy.EvolveAble());
    EXPECT_TRUE(Enemy(Parse(R"({"n":"Worker1","e":"Worker2"})")).EvolveAble());
    EXPECT_EQ(Enemy().difficultPoint, 1);

    // The text lists two damage stages, yet index 3 can be read and holds 0, so the stages beyond
    // the stored list are filled in. A missing rarity factor reads as 1, not 0.
    ShipData ship(Parse(R"({"id":"Ship01","sd":[{"cbd":5},{"cbd":6}]})"));
    EXPECT_FLOAT_EQ(ship.rarityMod, 1);
    EXPECT_FLOAT_EQ(ship.shipBaseDamages[1].cannonBaseDamage, 6);
    EXPECT_FLOAT_EQ(ship.shipBaseDamages[3].cannonBaseDamage, 0);

    // The placeholder may be a number as well as a text, and a point with one coordinate is
    // completed with zeros, so [1.5] becomes (1.5, 0, 0).
    EnemySlot slot = EnemySlot::JsonToEnemySlot(Parse(R"({"ph":2,"ei":"","ep":[[1.5]]})"));
    EXPECT_EQ(slot.entryId, "-1");
    EXPECT_EQ(slot.spawnCheckPointId, 0);
    EXPECT_EQ(slot.enemyPath[0], engine::Vector3(1.5f, 0, 0));

    ObstacleObject group(Parse(R"({"on":[{"ni":4,"on":"Barrier"}]})"));
    EXPECT_FLOAT_EQ(group.floatSpeed, 1);
    const auto& node = group.obstacleNodes[0];
    EXPECT_TRUE(node.looping);
    EXPECT_FLOAT_EQ(node.offset, 2);
    EXPECT_EQ(node.moveDirection, engine::Vector2(1, 0));
    EXPECT_FLOAT_EQ(node.moveSpeed, 1);
    EXPECT_EQ(node.armCount, 1);
    // The reader has filled in defaults such as offset 2, but the writer must leave these keys
    // out. Otherwise a node stored without them would gain keys on every save and no longer
    // round-trip.
    ContentNode written = node.ToJsonNode();
    for (const char* key : {"ac", "sa", "l", "os", "md", "ms"})
        EXPECT_FALSE(written.contains(key)) << key;
}

TEST(ContentTables, CheckPointDelaysBelongToFloatingFormationsOnly) {
    // With "ft" 1 the reader already drops the delays, so nothing is left in memory to write. The
    // same text with "ft" 2 keeps both values and writes them back.
    Formation free(Parse(R"({"ft":1,"sp":[1,2]})"));
    EXPECT_TRUE(free.spawnCheckPoints.empty());
    EXPECT_FALSE(free.ToJsonNode().contains("sp"));
    Formation floating(Parse(R"({"ft":2,"sp":[1,2]})"));
    EXPECT_EQ(floating.spawnCheckPoints, (std::vector<float>{1, 2}));
    EXPECT_EQ(floating.ToJsonNode()["sp"].dump(), "[1,2]");
}

TEST(ContentTables, CopiesOwnTheirLists) {
    EnemySlot source = EnemySlot::JsonToEnemySlot(Parse(R"({"ph":"1","ep":[[0,1],[2,3]]})"));
    // If the two slots shared one list, removing a point from the copy would leave the source with
    // 1 point instead of 2.
    EnemySlot copy = EnemySlot::Copy(source);
    copy.enemyPath.pop_back();
    EXPECT_EQ(source.enemyPath.size(), 2u);

    // A new MobSet is not empty: key 0 is already bound to Worker1 and key 37 to Stalker. Set on
    // the clone replaces its binding for key 0 and must leave the original alone.
    MobSet set;
    MobSet clone = MobSet::Clone(set);
    clone.enemyBinds.Set(0, "Crab");
    EXPECT_EQ(set.enemyBinds.at(0), "Worker1");
    EXPECT_EQ(set.enemyBinds.at(37), "Stalker");
}

TEST(ContentTables, KeysAndRepeats) {
    EXPECT_TRUE(SaveLoad::LoadLevel("[]").empty());
    EXPECT_FALSE(SaveLoad::LoadLevel("").empty()) << "the empty text reads the file";

    // A repeated enemy name is tolerated and the later record is dropped, so hp stays 1. Levels
    // differ: a repeated "ln" is an error, as the cases in
    // ContentErrorsNameTheFileTheRecordAndTheKey show.
    auto enemies = SaveLoad::LoadEnemy(R"([{"n":"Worker1","hp":1},{"n":"Worker1","hp":2}])");
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_FLOAT_EQ(enemies.at("Worker1")->baseHP, 1) << "the first record wins";

    // The flag picks the key: false files ships under "id", true under "sn". Both ships here are
    // named Valiant, so by name only Ship01, the first, remains.
    const char* ships = R"([{"id":"Ship01","sn":"Valiant"},{"id":"Ship02","sn":"Valiant"}])";
    EXPECT_TRUE(SaveLoad::LoadShip(false, ships).ContainsKey("Ship02"));
    auto byName = SaveLoad::LoadShip(true, ships);
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName.at("Valiant")->shipId, "Ship01");
}

TEST(ContentTables, ContentErrorsNameTheFileTheRecordAndTheKey) {
    // load passes its text directly, yet the message must still name the file that the table
    // normally comes from. Only the listed pieces are compared, so the rest of the wording may
    // change.
    struct Case {
        std::function<void()> load;
        std::vector<std::string> mentions;
    };
    // Positions in messages count from 0, so the second of two levels with "ln" 1 is record 1.
    // Repeated keys inside a pair list, such as two "0.0" entries under "mt", are faults as well.
    // -3e9 is below the smallest 32-bit int, -2147483648.
    const Case cases[] = {
        {[] { SaveLoad::LoadLevel(R"([{"ln":1},{"ln":1}])"); }, {"Data/levels.txt", "record 1", "\"ln\""}},
        {[] { SaveLoad::LoadFormation(R"([{"n":"F","el":[{"ph":"x"}]}])"); },
         {"Data/formations.txt", "\"F\"", "slot 0", "\"ph\""}},
        {[] { SaveLoad::LoadFormation(R"([{"n":"G","el":[{}]}])"); }, {"Data/formations.txt", "\"ph\""}},
        {[] { SaveLoad::LoadFormation(R"([{"n":"F","mt":[["0.0",[0,0]],["0.0",[1,1]]]}])"); },
         {"Data/formations.txt", "\"mt\"", "0.0"}},
        {[] { SaveLoad::LoadLevel(R"([{"ln":7,"lw":[{"b":[[0,"A"],[0,"B"]]}]}])"); },
         {"Data/levels.txt", "7", "wave 0", "\"b\""}},
        {[] { SaveLoad::LoadPath(R"({"n":"P"})"); }, {"Data/paths.txt", "array"}},
        {[] { SaveLoad::LoadDropItem("[{"); }, {"Data/dropitems.txt"}},
        // Numbers no int holds (converting them is undefined) are faults, whatever their form.
        {[] { SaveLoad::LoadEnemy(R"([{"n":"E","et":1e30}])"); },
         {"Data/enemies.txt", "\"E\"", "\"et\"", "1e+30"}},
        {[] { SaveLoad::LoadEnemy(R"([{"n":"E","dp":"9e99"}])"); }, {"Data/enemies.txt", "\"dp\""}},
        {[] { SaveLoad::LoadEnemy(R"([{"n":"E","bh":[1,-3e9]}])"); }, {"Data/enemies.txt", "\"bh\""}},
        {[] { SaveLoad::LoadFormation(R"([{"n":"F","el":[{"ph":1e30}]}])"); },
         {"Data/formations.txt", "\"F\"", "\"ph\""}},
        // Every record is an object holding its key.
        {[] { SaveLoad::LoadShip(false, "[1,2,3]"); }, {"Data/ships.txt", "record 0", "not a JSON object"}},
        {[] { SaveLoad::LoadLevel(R"([{"ln":1},[{"ln":2}]])"); }, {"Data/levels.txt", "record 1", "object"}},
        {[] { SaveLoad::LoadShip(false, R"([{"x":1}])"); }, {"Data/ships.txt", "record 0", "\"id\" missing"}},
        {[] { SaveLoad::LoadShip(true, R"([{"id":"Ship01"}])"); }, {"Data/ships.txt", "\"sn\" missing"}},
        {[] { SaveLoad::LoadEnemy("[" + std::string(100000, '[') + std::string(100000, ']') + "]"); },
         {"Data/enemies.txt", "nested deeper"}},
    };
    for (const auto& c : cases) {
        std::string message = ErrorOf(c.load);
        // Stops at the first case that did not throw; searching an empty message would only add
        // misleading failures.
        ASSERT_FALSE(message.empty());
        for (const auto& mention : c.mentions)
            EXPECT_NE(message.find(mention), std::string::npos) << message << " lacks " << mention;
    }
}

// Members are destroyed in reverse order, so assets, declared last, restores the root before the
// host goes away.
class ContentFiles : public ::testing::Test {
protected:
    // Creates the registry without loading it, which lets a test damage files first and then call
    // LoadData itself.
    GameData* MakeRegistry() { return testsupport::RegistryInEmptyScene(host); }
    engine::testing::TestHost host;
    TempAssets assets;
};

TEST_F(ContentFiles, FaultsInTheShippedPackStopTheLoadNamingFileAndKey) {
    // damage receives the whole text of the file and returns the broken version. A null damage
    // means the file is deleted instead.
    struct Case {
        const char* file;
        std::function<std::string(std::string)> damage;
        std::vector<std::string> mentions;
    };
    // Only the first occurrence is replaced, which is what places a fault in a particular record,
    // such as wave 0 of level 1. If the piece is no longer in the shipped text, the EXPECT names
    // it and text.replace then throws for the bad position. from and to are captured by value
    // because the returned lambda outlives this call.
    auto replace = [](std::string from, std::string to) {
        return [from, to](std::string text) {
            auto at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            return text.replace(at, from.size(), to);
        };
    };
    const Case cases[] = {
        {"paths.txt", nullptr, {"paths.txt", "missing"}},
        {"levels.txt",
         replace(R"("fn":"F_Line5")", R"("fn":"F_Nowhere")"),
         {"levels.txt", "level 1 wave 0", "\"fn\"", "F_Nowhere"}},
        {"levels.txt",
         replace(R"([0,"Worker1"])", R"([0,"Nobody"])"),
         {"levels.txt", "level 1", "\"b\"", "Nobody"}},
        {"levels.txt",
         replace(R"("id":"gun")", R"("id":"laser")"),
         {"levels.txt", "drop item", "\"id\"", "laser"}},
        {"enemies.txt", replace(R"("e":"Worker3")", R"("e":"Worker1")"), {"enemies.txt", "\"e\"", "evolve"}},
        // Weights below 1 count as 0 in the drop pick: such a level would never drop anything.
        {"dropitems.txt",
         [](std::string text) {
             // Turns "dr":50 into "dr":0.50 for every whole-number weight. The damage is in the
             // drop items, but the message names levels.txt because the fault is a level left with
             // nothing to drop.
             return std::regex_replace(text, std::regex(R"("dr":(\d+))"), R"("dr":0.$1)");
         },
         {"levels.txt", "level 1", "\"dr\"", "below 1"}},
        // A wave ends when its last body leaves: one with no body would never end.
        {"levels.txt",
         replace(R"("b":[[0,"Worker1"]],"wt":0)", R"("b":[[0,"Empty"]],"wt":0)"),
         {"levels.txt", "level 1 wave 0", "\"b\"", "gets an enemy"}},
        {"levels.txt",
         replace(R"([[0,"Diptera"]],"wt":2)", R"([[0,"Worker1"]],"wt":2)"),
         {"levels.txt", "level 1 wave 5", "\"wt\"", "boss"}},
        {"formations.txt",
         replace(
             R"("ep":[[-4.2,7.6],[-1.5,1.0],[-0.9,3.6],[-1.8,4.6]],"sd":0.0,"ms":6.0,"pt":1,"si":"0.0","et":0)",
             R"("ep":[[-4.2,7.6]],"sd":0.0,"ms":6.0,"pt":1,"si":"0.0","et":1)"),
         {"formations.txt", "F_Line5", "\"ep\"", "at least 2 points"}},
        // A laser pair names two nodes of its own group, as "id.id".
        {"formations.txt",
         replace(R"("pn":["0.1"])", R"("pn":["0.7"])"),
         {"formations.txt", "F_BarrierWall", "obstacle 0", "\"pn\"", "\"0.7\""}},
        {"formations.txt",
         replace(R"("pn":["0.1"])", R"("pn":["0-1"])"),
         {"formations.txt", "F_BarrierWall", "obstacle 0", "\"pn\"", "\"0-1\""}},
        {"DifficultScaling.json", nullptr, {"DifficultScaling.json", "missing"}},
        {"DifficultScaling.json",
         replace(R"("bulletSpeed": 2.5)", R"("bulletSpeed": "fast")"),
         {"DifficultScaling.json", "bulletSpeed"}},
        // The tables the game plays from must hold records.
        {"levels.txt", [](std::string) { return ""; }, {"levels.txt", "no records"}},
        {"levels.txt", [](std::string) { return "[]"; }, {"levels.txt", "no records"}},
        {"ships.txt", [](std::string) { return "[]"; }, {"ships.txt", "no records"}},
    };
    for (const auto& c : cases) {
        // Copied from the fixture's undamaged folder, which is the current root here, and removed
        // at the end of the pass, so one case's damage cannot reach the next.
        TempAssets fresh;
        if (c.damage)
            fresh.Write(c.file, c.damage(fresh.Read(c.file)));
        else
            fs::remove(fresh.File(c.file));
        // A new registry for each case, since the previous one may still hold tables that it
        // loaded before reaching its fault.
        GameData* data = MakeRegistry();
        std::string message = ErrorOf([&] { data->LoadData(); });
        ASSERT_FALSE(message.empty()) << c.file;
        for (const auto& mention : c.mentions)
            EXPECT_NE(message.find(mention), std::string::npos) << message << " lacks " << mention;
    }
}

TEST_F(ContentFiles, SaveLevelReplacesByNumberAndWritesInAscendingOrder) {
    // Only the number and one count are set. Saving replaces the stored level 2 as a whole, so its
    // old waves must be gone afterwards rather than merged in.
    auto level = std::make_shared<Level>();
    level->levelNumber = 2;
    level->hoarderCount = 9;
    auto extra = std::make_shared<Level>();
    extra->levelNumber = 5;
    // Level 5 is passed before level 2, so the order of the argument cannot pass for the order of
    // the file.
    ASSERT_TRUE(SaveLoad::SaveLevel({extra, level}));
    auto levels = SaveLoad::LoadLevel();
    EXPECT_EQ(levels.at(2)->hoarderCount, 9);
    EXPECT_TRUE(levels.at(2)->levelWaves.empty());
    std::vector<int> numbers;
    for (const auto& [number, record] : levels)
        numbers.push_back(number);
    // The shipped table starts with level 1 and ends with -100, so finding -102 first proves that
    // saving sorts the existing levels too, not just the two passed in.
    std::vector<int> ascending{-102, -101, -100};
    for (int n = 1; n <= 96; ++n)
        ascending.push_back(n);
    ascending.insert(ascending.end(), {1002, 1003});
    EXPECT_EQ(numbers, ascending);
    std::string text = assets.Read("levels.txt");
    EXPECT_EQ(text.back(), '\n');
    // find gives the first newline; when that is also the last character, the file holds a single
    // line.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "compact: one line";
}

TEST_F(ContentFiles, MergeKeepsFileOrderAndAppendsNewRecords) {
    // LoadEnemy returns a temporary table, so Crab is copied within the same expression, before
    // the table is destroyed.
    auto crab = std::make_shared<Enemy>(*SaveLoad::LoadEnemy().at("Crab"));
    crab->baseHP = 5;
    auto fresh = std::make_shared<Enemy>();
    fresh->enemyName = "Newcomer";
    fresh->evolveTo = "Newcomer";
    // The new enemy is passed first but must end up last, while Crab keeps its place. Unlike
    // SaveLevel, this merge does not sort.
    ASSERT_TRUE(SaveLoad::SaveEnemy({fresh, crab}));
    auto enemies = SaveLoad::LoadEnemy();
    EXPECT_FLOAT_EQ(enemies.at("Crab")->baseHP, 5);
    EXPECT_EQ(enemies.begin()->first, "Worker1");
    EXPECT_EQ((enemies.end() - 1)->first, "Newcomer");
}

TEST_F(ContentFiles, DeletesAndListWriters) {
    std::string before = assets.Read("formations.txt");
    // Equal text alone would not reveal a rewrite with the same bytes, so the time stamp is
    // compared too. Deleting an unknown name counts as success and writes nothing.
    auto stamp = fs::last_write_time(assets.File("formations.txt"));
    EXPECT_TRUE(SaveLoad::DeleteFormation("NoSuchFormation"));
    EXPECT_EQ(assets.Read("formations.txt"), before);
    EXPECT_EQ(fs::last_write_time(assets.File("formations.txt")), stamp) << "untouched";

    // The ship is found by its name, not its id: "Corsair" removes the record filed under Ship09.
    EXPECT_TRUE(SaveLoad::DeleteShip("Corsair"));
    EXPECT_FALSE(SaveLoad::LoadShip(false).ContainsKey("Ship09"));

    // SavePath takes the complete list and replaces the file, so an empty list clears the table;
    // SaveEnemy, by contrast, keeps the records it is not given.
    EXPECT_TRUE(SaveLoad::SavePath({}));
    EXPECT_EQ(assets.Read("paths.txt"), "[]\n");
}
