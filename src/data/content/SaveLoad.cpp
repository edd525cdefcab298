/*
 * Moves content tables and player saves between files and memory. Content readers pass through
 * ReadTable, which checks the JSON, builds a record per element and enters it under its key; the
 * writers turn records back into one JSON array and end in SaveJSONString. Merging saves and
 * deletes first load the current file, so they can throw ContentError as well as return false.
 * Player saves take a separate route: the text is framed by Nrbf, and ReadText sorts read failures
 * into states that LoadPlayerFile acts on.
 */
#include "data/content/SaveLoad.h"

#include "engine/formats/Nrbf.h"
#include "engine/formats/ParseJson.h"
#include "engine/io/ContentError.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
// The leading slash is needed: TableFile, LoadJSON and SaveJSONString each drop the first
// character, so "Data/" would turn into "ata/".
constexpr std::string_view kDataPath = "/Data/";

// Gives the name used in error messages, such as "Data/levels.txt" for "levels.txt".
std::string TableFile(std::string_view fileName) {
    return std::string(kDataPath.substr(1)) + std::string(fileName);
}

// How a reader treats a key it has already seen.
enum class Repeat { Error, FirstWins };

// Guarantees its callers an array holding only objects, so they can look up keys without checking
// node types. Parser exceptions are turned into ContentError to give callers one error type that
// names the file.
ContentNode ParseTable(const std::string& text, std::string_view fileName) {
    ContentNode table;
    try {
        table = engine::ParseJson<ContentNode>(text);
    } catch (const nlohmann::json::exception& e) {
        throw engine::ContentError(fmt::format("{}: not JSON: {}", TableFile(fileName), e.what()));
    }
    if (!table.is_array())
        throw engine::ContentError(fmt::format("{}: not a JSON array", TableFile(fileName)));
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i].is_object())
            throw engine::ContentError(
                fmt::format("{}: record {}: not a JSON object", TableFile(fileName), i));
    return table;
}

// Names a record by its key as JSON text, so a string value keeps its quotes: "n" "Tanker", but
// "ln" 12 for a number.
std::string DescribeKey(const ContentNode& record, const char* keyField) {
    return fmt::format("\"{}\" {}", keyField, ContentJson::Get(record, keyField).dump());
}

// The shared reading steps: the file when no text is given, then one record per element, entered
// under its key. keyOf gives a built record's key; keyField names that key in a record object.
template <typename Key, typename Record, typename KeyOf>
ContentDictionary<Key, std::shared_ptr<Record>> ReadTable(std::string json, std::string_view fileName,
                                                          const char* keyField, Repeat repeat, KeyOf keyOf) {
    // json is taken by value so that the file's text can replace an empty argument.
    if (json.empty())
        json = SaveLoad::LoadJSON(kDataPath, fileName);
    ContentDictionary<Key, std::shared_ptr<Record>> table(TableFile(fileName));
    // Still empty means that the file itself holds no text; that counts as a table without
    // records, not as a JSON error.
    if (json.empty())
        return table;
    ContentNode records = ParseTable(json, fileName);
    for (size_t i = 0; i < records.size(); ++i) {
        const ContentNode& node = records[i];
        // Checked before the record is built, so that the message names the missing key and the
        // record's position, which counts from 0.
        if (!node.contains(keyField))
            throw engine::ContentError(
                fmt::format("{}: record {}: key \"{}\" missing", TableFile(fileName), i, keyField));
        std::shared_ptr<Record> record;
        try {
            record = std::make_shared<Record>(node);
        } catch (const engine::ContentError& e) {
            // Adds file, position and key to a fault raised inside the record's constructor,
            // giving for example: Data/levels.txt: record 3 ("ln" 12): followed by the original
            // message. Other exception types pass through unchanged.
            throw engine::ContentError(fmt::format("{}: record {} ({}): {}", TableFile(fileName), i,
                                                   DescribeKey(node, keyField), e.what()));
        }
        // The key comes from the built record, not from the node, so the table's key and the
        // record's own field agree.
        Key key = keyOf(*record);
        // TryAdd stands first so that it runs in both modes. With FirstWins a refused record is
        // dropped silently, but it has already been built, so a damaged duplicate still raises an
        // error.
        if (!table.TryAdd(key, record) && repeat == Repeat::Error)
            throw engine::ContentError(fmt::format("{}: record {}: key \"{}\": {} repeated",
                                                   TableFile(fileName), i, keyField,
                                                   ContentJson::Get(node, keyField).dump()));
    }
    return table;
}

// Writes the records in the table's iteration order. Each pointer is dereferenced, so the table
// must not hold null records.
template <typename Table, typename Serialize>
bool WriteTable(const Table& table, std::string_view fileName, Serialize serialize) {
    ContentNode records = ContentNode::array();
    for (const auto& [key, record] : table)
        records.push_back(serialize(*record));
    return SaveLoad::SaveJSONString(kDataPath, fileName, records.dump());
}

// Matches on the key a record has now. A formation renamed from "A" to "B" is therefore added as
// "B" while the file's "A" stays; removing "A" takes a separate DeleteFormation.
template <typename Table, typename Record, typename KeyOf>
void Merge(Table& table, const std::vector<std::shared_ptr<Record>>& records, KeyOf keyOf) {
    for (const auto& record : records)
        table.Set(keyOf(*record), record);
}

// Works on its own copy of the table and writes the file only when something was removed.
template <typename Table, typename Key, typename Serialize>
bool DeleteFromTable(Table table, const Key& key, std::string_view fileName, Serialize serialize) {
    if (!table.Remove(key))
        return true;
    return WriteTable(table, fileName, serialize);
}

// These take the key from a built record. Each must read the same field as the JSON key name
// passed beside it to ReadTable, or error messages would name a different key from the one that
// collided. They return copies, so a key does not depend on the record staying alive.
auto LevelKey = [](const Level& level) { return level.levelNumber; };
auto FormationKey = [](const Formation& formation) { return formation.formationName; };
auto EnemyKey = [](const Enemy& enemy) { return enemy.enemyName; };
auto PathKey = [](const Path& path) { return path.name; };
auto DropItemKey = [](const DropItem& item) { return item.itemId; };
auto MobSetKey = [](const MobSet& set) { return set.setName; };
auto LineKey = [](const LineUp& line) { return line.lineName; };
// Ships have two keys over one file: the name for editing and the id for the game.
auto ShipNameKey = [](const ShipData& ship) { return ship.shipName; };
auto ShipIdKey = [](const ShipData& ship) { return ship.shipId; };

// Generic, so that one lambda serves each record type with a ToJsonNode.
auto Serialize = [](const auto& record) { return record.ToJsonNode(); };

// Writes exactly the given records in the given order, without looking at their keys or at the
// file's present content.
template <typename Record>
bool WriteList(const std::vector<std::shared_ptr<Record>>& records, std::string_view fileName) {
    ContentNode nodes = ContentNode::array();
    for (const auto& record : records)
        nodes.push_back(record->ToJsonNode());
    return SaveLoad::SaveJSONString(kDataPath, fileName, nodes.dump());
}
} // namespace

std::string SaveLoad::LoadJSON(std::string_view path, std::string_view fileName) {
    std::string name(fileName);
    // Only one trailing ".txt" is cut; the length test keeps the subtraction from wrapping around
    // on shorter names.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
        name.resize(name.size() - 4);
    // The test for an empty path matters because substr(1) on an empty view throws
    // std::out_of_range.
    std::string asset = std::string(path.substr(path.empty() ? 0 : 1)) + name;
    auto text = engine::Resources::LoadText(asset);
    if (!text)
        throw engine::ContentError(
            fmt::format("{}: file missing", engine::Resources::PathOf(asset).string()));
    return *text;
}

LevelTable SaveLoad::LoadLevel(const std::string& json) {
    return ReadTable<int, Level>(json, "levels.txt", "ln", Repeat::Error, LevelKey);
}

ContentTable<Formation> SaveLoad::LoadFormation(const std::string& json) {
    return ReadTable<std::string, Formation>(json, "formations.txt", "n", Repeat::Error, FormationKey);
}

ContentTable<Enemy> SaveLoad::LoadEnemy(const std::string& json) {
    return ReadTable<std::string, Enemy>(json, "enemies.txt", "n", Repeat::FirstWins, EnemyKey);
}

ContentTable<Path> SaveLoad::LoadPath(const std::string& json) {
    return ReadTable<std::string, Path>(json, "paths.txt", "n", Repeat::Error, PathKey);
}

ContentTable<DropItem> SaveLoad::LoadDropItem(const std::string& json) {
    return ReadTable<std::string, DropItem>(json, "dropitems.txt", "id", Repeat::Error, DropItemKey);
}

// The choice also decides which field is mandatory: a record without "sn" fails the editing load,
// one without "id" fails the game's load.
ContentTable<ShipData> SaveLoad::LoadShip(bool editorLoad, const std::string& json) {
    if (editorLoad)
        return ReadTable<std::string, ShipData>(json, "ships.txt", "sn", Repeat::FirstWins, ShipNameKey);
    return ReadTable<std::string, ShipData>(json, "ships.txt", "id", Repeat::Error, ShipIdKey);
}

ContentTable<MobSet> SaveLoad::LoadMobSet(const std::string& json) {
    return ReadTable<std::string, MobSet>(json, "mobsets.txt", "n", Repeat::Error, MobSetKey);
}

// Takes no text, so it reads the file each time.
ContentTable<LineUp> SaveLoad::LoadCustomLine() {
    return ReadTable<std::string, LineUp>("", "customline.txt", "n", Repeat::Error, LineKey);
}

// Returns raw records after checking only that they are objects in an array; "boss_name" is not
// checked here. An empty file gives an empty array, which callers can loop over as usual.
ContentNode SaveLoad::GetBossScaling() {
    std::string json = LoadJSON(kDataPath, "bossscaling.txt");
    if (json.empty())
        return ContentNode::array();
    return ParseTable(json, "bossscaling.txt");
}

bool SaveLoad::SaveLevel(const std::vector<std::shared_ptr<Level>>& levels) {
    auto table = LoadLevel();
    Merge(table, levels, LevelKey);
    // The merged table puts new levels after the old ones, so the records are copied to a list for
    // sorting. Levels 1 and 3 in the file plus a saved 2 are written as 1, 2, 3.
    std::vector<std::shared_ptr<Level>> sorted;
    for (const auto& [number, level] : table)
        sorted.push_back(level);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->levelNumber < b->levelNumber; });
    return WriteList(sorted, "levels.txt");
}

bool SaveLoad::SaveFormation(const std::vector<std::shared_ptr<Formation>>& formations) {
    auto table = LoadFormation();
    Merge(table, formations, FormationKey);
    return WriteTable(table, "formations.txt", Serialize);
}

// The load keeps the first record of a repeated name, so the rewritten file holds one record per
// enemy name.
bool SaveLoad::SaveEnemy(const std::vector<std::shared_ptr<Enemy>>& enemies) {
    auto table = LoadEnemy();
    Merge(table, enemies, EnemyKey);
    return WriteTable(table, "enemies.txt", Serialize);
}

bool SaveLoad::SaveMobSet(const std::vector<std::shared_ptr<MobSet>>& mobSets) {
    auto table = LoadMobSet();
    Merge(table, mobSets, MobSetKey);
    return WriteTable(table, "mobsets.txt", Serialize);
}

bool SaveLoad::SaveShip(const std::vector<std::shared_ptr<ShipData>>& ships, bool editorSave) {
    // Merging by the key the table was loaded with keeps one record per ship in both loads.
    auto table = LoadShip(editorSave);
    if (editorSave)
        Merge(table, ships, ShipNameKey);
    else
        Merge(table, ships, ShipIdKey);
    return WriteTable(table, "ships.txt", Serialize);
}

// Replaces the whole file, as SaveDropItem and SaveCustomLine do: pass the complete list, since a
// path left out is gone afterwards. Names must be distinct, because LoadPath raises an error on a
// repeated one.
bool SaveLoad::SavePath(const std::vector<std::shared_ptr<Path>>& paths) {
    return WriteList(paths, "paths.txt");
}

bool SaveLoad::SaveDropItem(const std::vector<std::shared_ptr<DropItem>>& dropItems) {
    return WriteList(dropItems, "dropitems.txt");
}

bool SaveLoad::SaveCustomLine(const std::vector<std::shared_ptr<LineUp>>& lines) {
    return WriteList(lines, "customline.txt");
}

bool SaveLoad::DeleteLevel(int levelNumber) {
    return DeleteFromTable(LoadLevel(), levelNumber, "levels.txt", Serialize);
}
bool SaveLoad::DeleteFormation(const std::string& name) {
    return DeleteFromTable(LoadFormation(), name, "formations.txt", Serialize);
}
bool SaveLoad::DeleteEnemy(const std::string& name) {
    return DeleteFromTable(LoadEnemy(), name, "enemies.txt", Serialize);
}
bool SaveLoad::DeleteMobSet(const std::string& name) {
    return DeleteFromTable(LoadMobSet(), name, "mobsets.txt", Serialize);
}
// Loads by name because the caller passes a shipName; the table keyed by id would not find it.
bool SaveLoad::DeleteShip(const std::string& shipName) {
    return DeleteFromTable(LoadShip(true), shipName, "ships.txt", Serialize);
}
bool SaveLoad::DeleteCustomLine(const std::string& name) {
    return DeleteFromTable(LoadCustomLine(), name, "customline.txt", Serialize);
}

// Unlike LoadJSON this keeps the ".txt", since it addresses a file below the resource root and not
// an asset name.
bool SaveLoad::SaveJSONString(std::string_view path, std::string_view fileName, std::string_view json) {
    auto file =
        engine::Resources::Root() / (std::string(path.substr(path.empty() ? 0 : 1)) + std::string(fileName));
    std::string error;
    if (!engine::WriteFileAtomic(file, std::string(json) + "\n", &error)) {
        engine::Log::Error("Cannot write {}: {}", file.string(), error);
        return false;
    }
    return true;
}

// folder and fileName are joined as plain text, so folder must end with a separator: "saves" and
// "a.dat" would give "savesa.dat".
bool SaveLoad::SaveText(const std::string& folder, const std::string& fileName, const std::string& text,
                        std::string* error) {
    return engine::WriteFileAtomic(std::filesystem::path(folder + fileName), engine::Nrbf::WriteString(text),
                                   error);
}

bool SaveLoad::SaveTexts(const std::string& folder, const std::vector<NamedText>& texts, std::string* error) {
    std::vector<std::string> framed;
    // Reserving the full count keeps the framed strings from moving as the vector grows, so a
    // reference to an earlier one stays valid until WriteFilesTogether has run.
    framed.reserve(texts.size());
    std::vector<engine::FileToWrite> files;
    for (const NamedText& text : texts) {
        framed.push_back(engine::Nrbf::WriteString(text.text));
        files.push_back({text.fileName, framed.back()});
    }
    return engine::WriteFilesTogether(std::filesystem::path(folder), files, error);
}

// Folds each failure into "", so a caller that must tell a damaged file from a missing one needs
// ReadText.
std::string SaveLoad::LoadText(const std::string& folder, const std::string& fileName) {
    SavedText saved = ReadText(folder, fileName);
    return saved.state == SavedText::State::Read ? saved.text : std::string();
}

SaveLoad::SavedText SaveLoad::ReadText(const std::string& folder, const std::string& fileName) {
    SavedText result;
    std::filesystem::path file(folder + fileName);
    // The size limit applies before any decoding, so an oversized file is reported without being
    // parsed.
    engine::FileContents bytes = engine::ReadFileAtMost(file, engine::kMaxPlayerFileBytes);
    switch (bytes.state) {
    // result already has the state Missing. The folder is created for a later save, and a failure
    // to do so is ignored here because ec takes the error instead of an exception.
    case engine::FileContents::State::Missing: {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(folder), ec);
        return result;
    }
    // Kept apart from Damaged: the content was never seen, so LoadPlayerFile must not move the
    // file aside as if it were bad.
    case engine::FileContents::State::Unreadable:
        result.state = SavedText::State::Unreadable;
        result.error = bytes.error;
        return result;
    // Counts as Damaged, which makes LoadPlayerFile set the file aside.
    case engine::FileContents::State::TooLarge:
        result.state = SavedText::State::Damaged;
        result.error = bytes.error;
        return result;
    case engine::FileContents::State::Read:
        break;
    }
    // Framing is checked here, but not what the text means; that is left to the use callback of
    // LoadPlayerFile.
    std::optional<std::string> text = engine::Nrbf::ReadString(bytes.bytes);
    if (!text) {
        result.state = SavedText::State::Damaged;
        result.error = file.string() + " does not hold a saved text";
        return result;
    }
    result.state = SavedText::State::Read;
    result.text = std::move(*text);
    return result;
}

SaveLoad::PlayerFile SaveLoad::LoadPlayerFile(const std::string& folder, const std::string& fileName,
                                              const std::function<void(const std::string& text)>& use) {
    SavedText saved = ReadText(folder, fileName);
    // Holds the reason from ReadText for now; a refusal by use replaces it below, so both kinds of
    // damage share one log line.
    std::string damage = saved.error;
    switch (saved.state) {
    case SavedText::State::Missing:
        return PlayerFile::Fresh;
    case SavedText::State::Unreadable:
        // Returns before the set-aside step. The caller has to remember this result and hold back
        // its saves, as nothing here blocks a later write.
        engine::Log::Error("{}; it is left as it is and not saved over in this run", saved.error);
        return PlayerFile::Unreadable;
    case SavedText::State::Read:
        if (saved.text.empty())
            return PlayerFile::Fresh;
        // Exceptions derived from std::exception count as a refusal of the text. use may have
        // changed some state before it threw, so the caller should reset that state when the
        // result is not Loaded.
        try {
            use(saved.text);
            return PlayerFile::Loaded;
        } catch (const std::exception& e) {
            damage = folder + fileName + ": " + e.what();
        }
        // Reached only after use threw; from here a refused text is handled like a file that could
        // not be decoded.
        break;
    case SavedText::State::Damaged:
        break;
    }
    // The player's only copy of this data: keep it where the next save cannot overwrite it.
    engine::Log::Error("{}; it is kept as {}.damaged and a fresh one replaces it", damage, fileName);
    std::string error;
    if (!engine::SetDamagedFileAside(folder + fileName, &error))
        engine::Log::Error("{}", error);
    return PlayerFile::SetAside;
}
