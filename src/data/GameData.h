#pragma once

#include "data/ContentJson.h"
#include "data/DifficultScaling.h"
#include "data/FormulaType.h"
#include "data/SaveLoad.h"

#include "engine/object/Component.h"

#include <string_view>
#include <vector>

// The registry that every subsystem asks for game data, a component of the first scene. The first
// instance becomes GameData::Instance() and survives every scene change; a later copy (a scene that
// carries its own) destroys its object when it wakes. It holds the content tables, the balance asset and the
// boss scaling table. Lookups hand out the registry's own records: a consumer that needs a private copy of an
// enemy makes one with the Enemy copy constructor.
class GameData : public engine::Component {
public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static GameData* Instance();

    void Awake() override;
    void OnDestroy() override;

    FormulaType formulaType = FormulaType::HighInflation; // the start-up sets LowInflation
    FormulaType upgradeType = FormulaType::Low;
    LevelTable levels;
    ContentTable<Formation> formations;
    ContentTable<Enemy> enemies;
    ContentTable<Path> paths;
    ContentTable<DropItem> dropItems;
    ContentTable<ShipData> ships; // by ship id, ShipData::IdOf
    ContentNode bossScalings = ContentNode::array();
    DifficultScaling difficultScaling;
    bool dataLoaded = false;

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

    // The level numbers in table order.
    std::vector<int> GetLevels() const;

    // The first boss scaling entry named bossName; a content error when there is none.
    const ContentNode& GetBossScaling(std::string_view bossName) const;
    // The stem's value at boss difficulty d: its "_min" value at minBossDifficult, its "_max" value at
    // maxBossDifficult, linear (and beyond, unclamped) in d. A missing key is a content error.
    float GetBossScalingStat(const ContentNode& entry, std::string_view stem, float d) const;
};
