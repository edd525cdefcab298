#pragma once

#include "data/content/ContentJson.h"
#include "data/content/DifficultScaling.h"
#include "data/content/FormulaType.h"
#include "data/content/SaveLoad.h"
#include "data/save/DataKeeper.h"
#include "data/save/UserDataMap.h"

#include "engine/object/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QuestKeeper;

// The registry that every subsystem asks for game data, a component of the first scene. The first
// instance becomes GameData::Instance() and survives every scene change; a later copy (a scene that
// carries its own) destroys its object when it wakes. It holds the content tables, the balance asset and the
// boss scaling table. Lookups hand out the registry's own records: a consumer that needs a private copy of an
// enemy makes one with the Enemy copy constructor.
class GameData : public engine::Component {
public:
    GameData();
    ~GameData() override;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static GameData* Instance();
    // The player's save keeper, or null before the registry or its keeper exists (a screen opened on
    // its own). Reach it through here each time: a cloud restore replaces it.
    static DataKeeper* Keeper();

    void Awake() override;
    void OnDestroy() override;
    // The player's data are saved when the game is left, and when it is paused unless an advert
    // (which pauses it) is showing.
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    FormulaType formulaType = FormulaType::HighInflation; // the start-up sets LowInflation
    FormulaType upgradeType = FormulaType::Low;
    LevelTable levels;
    ContentTable<Formation> formations;
    ContentTable<Enemy> enemies;
    ContentTable<Path> paths;
    ContentTable<DropItem> dropItems;
    ContentTable<ShipData> ships; // by ship id, ShipData::IdOf
    // Held apart so that the many units that read the registry need not compile the JSON library.
    std::unique_ptr<ContentNode> bossScalings;
    DifficultScaling difficultScaling;
    bool dataLoaded = false;
    // The user-data map "ud.txt" and the player's save. A cloud restore replaces the keeper, so it is
    // always reached through here.
    UserDataMap userData;
    std::unique_ptr<DataKeeper> dataKeeper;
    // The quest store; none until the quest system makes it. Shared so that this floor, which must
    // not know the quest system, can hold it without its definition.
    std::shared_ptr<QuestKeeper> questKeeper;
    // Whether an advert is showing right now (it pauses the game). The advert service lives above
    // this floor, so the start-up installs the question; unset, no advert is showing.
    static inline bool (*advertShowing)() = nullptr;

    // The start-up's one loading step, in this order. Each step is its own operation so that the
    // configuration hub, the user-data map and the save and quest keepers join the sequence here.
    void LoadAll();

    // Makes sure the registry exists; nothing more.
    void WakeUP() {}
    // Configuration hub and user-data map.
    void Init();
    // The six content tables, in load order, each replacing the one held before; then their
    // cross-references are checked.
    void LoadLevelData();
    // The balance asset "Data/DifficultScaling" and the boss scaling table.
    void LoadDifficultScaling();
    // Everything above once per process; a no-op afterwards, so scenes may call it on every entry.
    void LoadData();
    // Save keeper and quest keeper.
    void InitDataQuest();
    // A new quest store, pointed to before it loads the quest file (after a cloud restore, too).
    void InitQuest();
    // How the quest store is made and loaded: the quest system, which lives above this floor, installs it.
    static inline void (*questStoreLoader)(GameData&) = nullptr;
    // Replaces the save keeper by an empty one, for a cloud restore to fill.
    void InitBlankData();
    // What the save keeper needs of the registry: the map it mirrors into and the ship power formula.
    DataKeeper::Services KeeperServices();

    // The user-data map.
    void AddValue(std::string_view key, UserDataMap::Json value);
    int GetNodeIntValue(std::string_view key, int defaultValue) const {
        return userData.GetNodeIntValue(key, defaultValue);
    }
    std::string GetNodeStringValue(std::string_view key, std::string_view defaultValue) const {
        return userData.GetNodeStringValue(key, defaultValue);
    }
    float GetNodeFloatValue(std::string_view key, float defaultValue) const {
        return userData.GetNodeFloatValue(key, defaultValue);
    }
    bool GetNodeBoolValue(std::string_view key, bool defaultValue) const {
        return userData.GetNodeBoolValue(key, defaultValue);
    }
    const UserDataMap::Json& GetNode(std::string_view key) const { return userData.GetNode(key); }
    bool NodeHasKey(std::string_view key) const { return userData.NodeHasKey(key); }
    // Writes "ud.txt"; a failure is logged as "SaveUserData Error: " and the reason, and gives false.
    bool SaveUserData();
    // Deletes every key of the settings store, empties the map and writes "ud.txt" holding "".
    void ClearUserData();

    // The level numbers in table order.
    std::vector<int> GetLevels() const;

    // The first boss scaling entry named bossName; a content error when there is none.
    const ContentNode& GetBossScaling(std::string_view bossName) const;
    // The stem's value at boss difficulty d: its "_min" value at minBossDifficult, its "_max" value at
    // maxBossDifficult, linear (and beyond, unclamped) in d. A missing key is a content error.
    float GetBossScalingStat(const ContentNode& entry, std::string_view stem, float d) const;
};
