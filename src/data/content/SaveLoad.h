#pragma once

#include "data/content/ContentDictionary.h"
#include "data/content/ContentJson.h"
#include "data/content/DropItem.h"
#include "data/content/Enemy.h"
#include "data/content/Formation.h"
#include "data/content/Level.h"
#include "data/content/LineUp.h"
#include "data/content/MobSet.h"
#include "data/content/Path.h"
#include "data/content/ShipData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <typename T> using ContentTable = ContentDictionary<std::string, std::shared_ptr<T>>;
using LevelTable = ContentDictionary<int, std::shared_ptr<Level>>;

// Reads the content tables into dictionaries, and writes them back for the content-editing side.
// A reader given the empty text reads the table's file from "Data/". Content faults (a missing
// file, text that is not a JSON array of objects, a record without its key, a repeated key, a damaged
// record) raise engine::ContentError naming the file, the record and the key.
class SaveLoad {
public:
    // The text asset at path less its first character followed by fileName less ".txt":
    // ("/Data/", "levels.txt") reads "Data/levels". A missing file is a content error.
    static std::string LoadJSON(std::string_view path, std::string_view fileName);

    static LevelTable LoadLevel(const std::string& json = "");
    static ContentTable<Formation> LoadFormation(const std::string& json = "");
    // A repeated enemy name keeps the first record.
    static ContentTable<Enemy> LoadEnemy(const std::string& json = "");
    static ContentTable<Path> LoadPath(const std::string& json = "");
    static ContentTable<DropItem> LoadDropItem(const std::string& json = "");
    // Keyed by shipId for the game; by shipName for the editing side, where the first record wins.
    static ContentTable<ShipData> LoadShip(bool editorLoad, const std::string& json = "");
    static ContentTable<MobSet> LoadMobSet(const std::string& json = "");
    static ContentTable<LineUp> LoadCustomLine();
    // "bossscaling.txt" as parsed; the bosses pick their entries by "boss_name".
    static ContentNode GetBossScaling();

    // Writers of the editing side. The merging ones replace records with the same key in place and
    // add new ones after them; levels are written by ascending number. False when the file cannot
    // be written (the failure is logged).
    static bool SaveLevel(const std::vector<std::shared_ptr<Level>>& levels);
    static bool SaveFormation(const std::vector<std::shared_ptr<Formation>>& formations);
    static bool SaveEnemy(const std::vector<std::shared_ptr<Enemy>>& enemies);
    static bool SaveMobSet(const std::vector<std::shared_ptr<MobSet>>& mobSets);
    // Merges by shipName into the table loaded with LoadShip(editorSave).
    static bool SaveShip(const std::vector<std::shared_ptr<ShipData>>& ships, bool editorSave);
    static bool SavePath(const std::vector<std::shared_ptr<Path>>& paths);
    static bool SaveDropItem(const std::vector<std::shared_ptr<DropItem>>& dropItems);
    static bool SaveCustomLine(const std::vector<std::shared_ptr<LineUp>>& lines);

    // Each removes one record and writes the rest; an absent key leaves the file untouched (true).
    static bool DeleteLevel(int levelNumber);
    static bool DeleteFormation(const std::string& name);
    static bool DeleteEnemy(const std::string& name);
    static bool DeleteMobSet(const std::string& name);
    static bool DeleteShip(const std::string& shipName);
    static bool DeleteCustomLine(const std::string& name);

    // Writes json and one line end to the resource folder + path + fileName, replacing the file.
    static bool SaveJSONString(std::string_view path, std::string_view fileName, std::string_view json);

    // Save files. Each holds one text framed as a one-string binary serialization stream.
    // What a save file held when it was read: nothing (no file), its text, something that is not a
    // framed text (cut short, foreign, larger than engine::kMaxPlayerFileBytes), or nothing readable
    // (permissions, an I/O error: the bytes were never seen); `error` then says what.
    struct SavedText {
        enum class State { Missing, Read, Damaged, Unreadable };
        State state = State::Missing;
        std::string text;
        std::string error;
    };

    // Writes text as a framed save file to folder + fileName, creating the folder when needed. The
    // file is replaced atomically, so a crash leaves the old file or the new one. On failure returns
    // false with the reason in *error; the old file is left as it was.
    static bool SaveText(const std::string& folder, const std::string& fileName, const std::string& text,
                         std::string* error = nullptr);
    // Writes several framed save files of one folder so that they change together (see
    // engine::WriteFilesTogether): after a crash the folder holds either all of them or none.
    struct NamedText {
        std::string fileName;
        std::string text;
    };
    static bool SaveTexts(const std::string& folder, const std::vector<NamedText>& texts,
                          std::string* error = nullptr);
    // The text of a framed save file, or "" when the file is missing (the folder is then created) or
    // holds anything but a framed text.
    static std::string LoadText(const std::string& folder, const std::string& fileName);
    // LoadText with the difference between a missing, a damaged and an unreadable file kept.
    static SavedText ReadText(const std::string& folder, const std::string& fileName);

    // How reading one of the player's files ended.
    enum class PlayerFile { Fresh, Loaded, SetAside, Unreadable };
    // Reads a framed save file and hands a non-empty text to use, which throws when it cannot take it.
    // Fresh: no file or an empty text (use is not called). SetAside: the file was damaged (not framed,
    // too large, or refused by use); it is logged and kept aside (engine::SetDamagedFileAside) so that
    // the next save cannot destroy it. Unreadable: logged and left as it is; this run does not write
    // over it. The caller starts afresh in all but Loaded.
    static PlayerFile LoadPlayerFile(const std::string& folder, const std::string& fileName,
                                     const std::function<void(const std::string& text)>& use);
};
