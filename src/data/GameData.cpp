/*
 * Keeps one process-wide registry and fills it in stages: configuration and user-data map, then
 * content tables, then balance data, then the save keeper and the quest store. The keeper does not
 * know the registry; it receives a set of callbacks that read the registry's tables and post
 * events. Saving on quit and on pause goes through that keeper, while the user-data map has its
 * own save and clear. Boss lookups search the loaded scaling table and throw a content error when
 * an entry or number is missing.
 */
#include "data/GameData.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "data/config/UIConfig.h"
#include "data/content/ContentCheck.h"
#include "data/content/Formula.h"

#include "engine/io/ContentError.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <any>
#include <limits>

namespace {
GameData* gameDataInstance = nullptr;
constexpr const char* kDifficultScalingAsset = "Data/DifficultScaling";
} // namespace

// The table starts as an empty array, so a boss lookup before loading ends in the content error
// instead of dereferencing null.
GameData::GameData() : bossScalings(std::make_unique<ContentNode>(ContentNode::array())) {}
GameData::~GameData() = default;

void GameData::Awake() {
    // A later copy must return before the lines below, or it would take over the instance and the
    // name hook just as its object is being destroyed.
    if (gameDataInstance && gameDataInstance != this) {
        engine::Destroy(gameObject());
        return;
    }
    gameDataInstance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The hook finds the registry and keeper at each call, so it follows a replaced keeper;
    // without either it gives an empty name.
    Static::playerFbName = [] {
        GameData* data = Instance();
        return data && data->dataKeeper ? data->dataKeeper->GetPlayerFbName() : std::string();
    };
}

void GameData::OnDestroy() {
    // A destroyed duplicate also comes through here and must leave the real instance and its hook
    // in place.
    if (gameDataInstance == this) {
        gameDataInstance = nullptr;
        Static::playerFbName = nullptr;
    }
}

GameData* GameData::Instance() {
    return gameDataInstance;
}

DataKeeper* GameData::Keeper() {
    return gameDataInstance ? gameDataInstance->dataKeeper.get() : nullptr;
}

void GameData::OnApplicationQuit() {
    if (Instance() == this && dataKeeper && !dataKeeper->SaveAllData())
        engine::Application::ReportSaveFailure();
}

void GameData::OnApplicationPause(bool paused) {
    // A failed save is reported only on quit; here the result is dropped.
    if (paused && Instance() == this && dataKeeper && !(advertShowing && advertShowing()))
        dataKeeper->SaveAllData();
}

// The keeper comes last because its level and ship checks accept everything while the tables are
// empty; loaded first, the tables give it real limits.
void GameData::LoadAll() {
    Init();
    LoadLevelData();
    LoadDifficultScaling();
    InitDataQuest();
}

void GameData::Init() {
    UIConfig::Instance().Init();
    // Interrupted writes are settled before the map is read from the same folder.
    engine::FinishInterruptedWrites(Static::strPathSavedData());
    userData.Load(Static::strPathSavedData());
}

void GameData::InitDataQuest() {
    // The new keeper is built before the old one is released. Pointers obtained earlier from
    // Keeper() dangle after this.
    dataKeeper = std::make_unique<DataKeeper>(false, KeeperServices());
    InitQuest();
}

void GameData::InitQuest() {
    if (questStoreLoader)
        questStoreLoader(*this);
}

void GameData::InitBlankData() {
    dataKeeper = std::make_unique<DataKeeper>(true, KeeperServices());
}

DataKeeper::Services GameData::KeeperServices() {
    DataKeeper::Services services;
    // The map is declared before the keeper in the class, so it is destroyed after it and this
    // pointer stays valid for the keeper's whole life.
    services.userData = &userData;
    services.shipPower = [this](int shipId, int level, int evolve) {
        return Formula::GetShipPower(level, evolve, ships.at(ShipData::IdOf(shipId))->rarityMod);
    };
    services.baseShipPower = [this] { return difficultScaling.baseShipPower; };
    // Before the level table is read there is nothing to check a row against.
    services.isLevel = [this](int level) { return levels.empty() || levels.ContainsKey(level); };
    // Likewise before the upgrade table is read.
    services.shipMaxLevel = [](int shipId) {
        // An empty table means no cap, the largest int; a loaded table without this ship gives -1.
        const UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
        if (upgrades.GetSumShip() == 0)
            return std::numeric_limits<int>::max();
        const UpgradeShip* row = upgrades.GetShipConfig(shipId);
        return row ? row->max_level : -1;
    };
    // The bus is looked up at each post: the registry outlives scenes, and each scene has its own bus.
    services.pilotInfoChanged = [] {
        EventDispatcher::Instance()->PostEvent(EventID::SET_INFO_PILOT, std::any());
    };
    services.tutorialStateChanged = [] {
        EventDispatcher::Instance()->PostEvent(EventID::UPDATE_STATE_TUTORIAL, std::any());
    };
    return services;
}

bool GameData::SaveUserData() {
    std::string error;
    if (userData.Save(Static::strPathSavedData(), &error))
        return true;
    engine::Log::Error("SaveUserData Error: {}", error);
    return false;
}

void GameData::ClearUserData() {
    // The settings are deleted first, and stay deleted even if writing the emptied map then fails.
    engine::SettingsStore::DeleteAll();
    std::string error;
    if (!userData.Clear(Static::strPathSavedData(), &error))
        engine::Log::Error("SaveUserData Error: {}", error);
}

void GameData::LoadLevelData() {
    dropItems = SaveLoad::LoadDropItem();
    levels = SaveLoad::LoadLevel();
    formations = SaveLoad::LoadFormation();
    enemies = SaveLoad::LoadEnemy();
    paths = SaveLoad::LoadPath();
    ships = SaveLoad::LoadShip(false);
    dataLoaded = true;
    ContentCheck::CheckTables(*this);
}

void GameData::LoadDifficultScaling() {
    difficultScaling = DifficultScaling::FromJson(engine::Resources::RequireJson(kDifficultScalingAsset),
                                                  std::string(kDifficultScalingAsset) + ".json");
    *bossScalings = SaveLoad::GetBossScaling();
    dataLoaded = true;
    ContentCheck::CheckBalance(*this);
}

void GameData::LoadData() {
    if (dataLoaded)
        return;
    LoadLevelData();
    LoadDifficultScaling();
}

void GameData::AddValue(std::string_view key, UserDataMap::Json value) {
    userData.AddValue(key, std::move(value));
}

std::vector<int> GameData::GetLevels() const {
    std::vector<int> numbers;
    for (const auto& [number, level] : levels)
        numbers.push_back(number);
    return numbers;
}

// The reference points into the held table, so it must not be kept across another
// LoadDifficultScaling.
const ContentNode& GameData::GetBossScaling(std::string_view bossName) const {
    for (const auto& entry : *bossScalings)
        if (ContentJson::Text(entry, "boss_name") == bossName)
            return entry;
    throw engine::ContentError(
        fmt::format("Data/bossscaling.txt: no entry with \"boss_name\" \"{}\"", bossName));
}

// The stem is joined with each ending: "hp" would read "hp_min" and "hp_max".
float GameData::GetBossScalingStat(const ContentNode& entry, std::string_view stem, float d) const {
    auto value = [&](const char* end) {
        std::string key = std::string(stem) + end;
        const auto& number = ContentJson::Get(entry, key);
        // A value that is present but not a number, such as a text, ends in the same "missing"
        // error.
        if (!number.is_number())
            throw engine::ContentError(fmt::format("Data/bossscaling.txt: entry \"{}\": key \"{}\" missing",
                                                   ContentJson::Text(entry, "boss_name"), key));
        return ContentJson::AsFloat(number);
    };
    return Static::DifficultStatCalculate(d, difficultScaling.minBossDifficult,
                                          difficultScaling.maxBossDifficult, value("_min"), value("_max"));
}
