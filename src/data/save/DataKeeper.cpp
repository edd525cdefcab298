#include "data/save/DataKeeper.h"

#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "data/save/UserDataMap.h"
#include "engine/io/ContentError.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace {

constexpr int kDay = 86400;
constexpr int kWeek = 604800;
constexpr int kSupplyShopPeriodShown = 14400;
constexpr int kSubscriptionPeriod = 2592000;
constexpr int kLastPlayableLevel = 97;
constexpr int kEndlessRewardCount = 6;
constexpr int kGiftCalendarLastDay = 14;
constexpr int kDeveloperTrainingCards = 1000;

// The documents store times as 32-bit local seconds.
int Now() {
    return static_cast<int>(Static::CurrentTimeInSecond());
}
int TodayMidnight() {
    return static_cast<int>(Static::LocalMidnightInSecond());
}

// A stored moment is 32 bits from a file, so it may hold anything: one before 1970 is taken as never
// set (0, what a new save holds). Differences are taken in 64 bits, where they cannot wrap.
int Moment(int stored) {
    return std::max(stored, 0);
}
int64_t SecondsSince(int stored) {
    return int64_t{Now()} - Moment(stored);
}
// To an expiry time, which may be negative on purpose (-1: never ends).
int64_t SecondsUntil(int stored) {
    return int64_t{stored} - Now();
}
int ToInt(int64_t seconds) {
    return static_cast<int>(
        std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Adds a signed amount to a count; taking more than is held is refused and changes nothing.
bool AddToCount(int& count, int value) {
    if (value < 0 && count < -static_cast<int64_t>(value))
        return false;
    count = engine::Mathf::SaturatingAdd(count, value);
    return true;
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

template <typename Row, typename Match> Row* FindRow(std::vector<Row>& rows, Match match) {
    auto it = std::find_if(rows.begin(), rows.end(), match);
    return it == rows.end() ? nullptr : &*it;
}

int RandomInt(int low, int highInclusive) {
    return Static::rng.Next(low, highInclusive + 1);
}

// An empty keeper's missing record is not written: that would replace the stored one by nothing.
template <typename Record>
void AddDocument(std::vector<SaveLoad::NamedText>& texts, const char* fileName,
                 const std::optional<Record>& record) {
    if (record)
        texts.push_back({fileName, Static::Encrypt(SaveJson::Json(*record).dump())});
}

bool SaveDocuments(const std::vector<SaveLoad::NamedText>& texts) {
    std::string folder = Static::strPathSavedRData();
    std::string error;
    if (SaveLoad::SaveTexts(folder, texts, &error))
        return true;
    engine::Log::Error("cannot save the documents in {}: {}", folder, error);
    return false;
}

} // namespace

DataKeeper::DataKeeper(bool justNew, Services services) : services_(std::move(services)) {
    if (justNew)
        return;
    bool firstStart =
        services_.userData && services_.userData->GetNodeIntValue(UserDataMap::kFirstTimeInitKey, 0) == 1;
    if (firstStart) {
        engine::SettingsStore::SetInt("cloned", 1);
        if (Static::useCheatData) {
            NewForTest();
            return;
        }
    }
    LoadData();
}

PlayerData& DataKeeper::PD() {
    return playerData ? *playerData : playerData.emplace();
}
PlayerShip& DataKeeper::PS() {
    return playerShip ? *playerShip : playerShip.emplace();
}
PlayerProgress& DataKeeper::PP() {
    return playerProgress ? *playerProgress : playerProgress.emplace();
}
PlayerInapp& DataKeeper::PI() {
    return playerInapp ? *playerInapp : playerInapp.emplace();
}
TrackingData& DataKeeper::TD() {
    return trackingData ? *trackingData : trackingData.emplace();
}
PilotTraining& DataKeeper::PT() {
    return pilotTraining ? *pilotTraining : pilotTraining.emplace();
}

// ---- Load and save ----

template <typename Record>
void DataKeeper::LoadDocument(const std::string& url, const char* fileName, std::optional<Record>& record,
                              void (DataKeeper::*fresh)()) {
    std::string folder = url.empty() ? Static::strPathSavedRData() : url;
    auto read = [&](const std::string& text) {
        record = SaveJson::Parse(Static::Decrypt(text)).get<Record>();
    };
    if (SaveLoad::LoadPlayerFile(folder, fileName, read) != SaveLoad::PlayerFile::Loaded)
        (this->*fresh)();
}

void DataKeeper::LoadData() {
    engine::FinishInterruptedWrites(Static::strPathSavedRData());
    LoadPlayerData("");
    LoadPlayerShip("");
    LoadPlayerProgress("");
    LoadPlayerInapp("");
    LoadTrackingData("");
    LoadPilotTraining("");
}

void DataKeeper::LoadPlayerData(const std::string& url) {
    LoadDocument(url, kPlayerDataFile, playerData, &DataKeeper::NewPlayerData);
}
void DataKeeper::LoadPlayerShip(const std::string& url) {
    LoadDocument(url, kPlayerShipFile, playerShip, &DataKeeper::NewPlayerShip);
}
void DataKeeper::LoadPlayerProgress(const std::string& url) {
    LoadDocument(url, kPlayerProgressFile, playerProgress, &DataKeeper::NewPlayerProgress);
    DropUnknownLevelRows();
}
void DataKeeper::LoadPlayerInapp(const std::string& url) {
    LoadDocument(url, kPlayerInappFile, playerInapp, &DataKeeper::NewPlayerInapp);
}
void DataKeeper::LoadTrackingData(const std::string& url) {
    LoadDocument(url, kTrackingDataFile, trackingData, &DataKeeper::NewTrackingData);
}
void DataKeeper::LoadPilotTraining(const std::string& url) {
    LoadDocument(url, kPilotTrainingFile, pilotTraining, &DataKeeper::NewPilotTraining);
}

template <typename Record>
bool DataKeeper::SaveDocument(const char* fileName, const std::optional<Record>& record) {
    std::vector<SaveLoad::NamedText> texts;
    AddDocument(texts, fileName, record);
    return SaveDocuments(texts);
}

bool DataKeeper::SaveAllData() {
    // One set: gold paid and the upgrade it bought live in different documents, and a crash between
    // two of them must not keep one without the other.
    std::vector<SaveLoad::NamedText> texts;
    AddDocument(texts, kPlayerDataFile, playerData);
    AddDocument(texts, kPlayerShipFile, playerShip);
    AddDocument(texts, kPlayerProgressFile, playerProgress);
    AddDocument(texts, kPlayerInappFile, playerInapp);
    AddDocument(texts, kTrackingDataFile, trackingData);
    AddDocument(texts, kPilotTrainingFile, pilotTraining);
    return SaveDocuments(texts);
}

bool DataKeeper::SavePlayerData1() {
    return SaveDocument(kPlayerDataFile, playerData);
}
bool DataKeeper::SavePlayerShip1() {
    return SaveDocument(kPlayerShipFile, playerShip);
}
bool DataKeeper::SavePlayerProgress1() {
    return SaveDocument(kPlayerProgressFile, playerProgress);
}
bool DataKeeper::SavePlayerInapp1() {
    return SaveDocument(kPlayerInappFile, playerInapp);
}
bool DataKeeper::SaveTrackingData1() {
    return SaveDocument(kTrackingDataFile, trackingData);
}
bool DataKeeper::SavePilotTraining1() {
    return SaveDocument(kPilotTrainingFile, pilotTraining);
}

void DataKeeper::NewData() {
    NewPlayerData();
    NewPlayerShip();
    NewPlayerProgress();
    NewPlayerInapp();
    NewTrackingData();
    NewPilotTraining();
}

void DataKeeper::ClearData() {
    NewData();
}

void DataKeeper::NewPlayerData() {
    playerData.emplace();
    playerData->gold = 100;
    playerData->crystal = 8;
    playerData->numberFreeSupplyBox = 1;
    if (Static::useCheatData) {
        playerData->crystal = RandomInt(200, 399);
        playerData->gold = 100 * RandomInt(10000, 39999);
        AddItem("VALIANT_PIECES", 10);
        for (const char* item : {"SPITFIRE_PIECES", "TEMPEST_PIECES", "PROXIMO_PIECES", "FIZARD_PIECES",
                                 "REDTAIL_PIECES", "CORVUS_PIECES", "CRYO_PIECES"})
            AddItem(item, 100);
        return;
    }
    AddItem("VALIANT_PIECES", 3);
    AddItem("SPITFIRE_PIECES", 2);
    AddItem("REDTAIL_PIECES", 1);
    AddItem("FIZARD_PIECES", 1);
}

void DataKeeper::NewPlayerShip() {
    playerShip.emplace();
    ShipInfo first;
    first.shipId = 0;
    first.shipName = SHIP_NAME::VALIANT;
    first.power = services_.baseShipPower ? static_cast<int>(services_.baseShipPower()) : 0;
    first.evolve = 0;
    first.level = 1;
    playerShip->ships.push_back(first);
}

void DataKeeper::NewPlayerProgress() {
    playerProgress.emplace();
}
void DataKeeper::NewPlayerInapp() {
    playerInapp.emplace();
}

void DataKeeper::NewTrackingData() {
    trackingData.emplace();
    trackingData->currentLevelUnlockProgression = 1;
}

void DataKeeper::NewPilotTraining() {
    pilotTraining.emplace();
    for (auto* ranks : {&pilotTraining->gunUpgrade, &pilotTraining->overload, &pilotTraining->shield,
                        &pilotTraining->missile, &pilotTraining->wealth})
        *ranks = std::vector<int>{0, 0, 0};
}

std::string DataKeeper::LoadForTest(const std::string& fileName) {
    std::string path = "SaveData/" + fileName;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        throw engine::ContentError("missing developer save " + engine::Resources::PathOf(path).string());
    return Static::Decrypt(*text);
}

void DataKeeper::NewForTest() {
    LoadPlayerData("");
    auto load = [this](const char* fileName, auto& record) {
        using Record = typename std::remove_reference_t<decltype(record)>::value_type;
        record = SaveJson::Parse(LoadForTest(fileName)).get<Record>();
    };
    load(kPlayerShipFile, playerShip);
    load(kPlayerProgressFile, playerProgress);
    load(kPlayerInappFile, playerInapp);
    load(kTrackingDataFile, trackingData);
    load(kPilotTrainingFile, pilotTraining);
    pilotTraining->trainingCard = kDeveloperTrainingCards;
    SaveAllData();
}

// ---- Cloud forms ----

template <typename Record>
void DataKeeper::SetFromText(const std::string& text, std::optional<Record>& record,
                             void (DataKeeper::*fresh)(), const char* what) {
    if (!text.empty()) {
        try {
            record = SaveJson::Parse(Static::Decrypt(text)).get<Record>();
            return;
        } catch (const std::exception& e) {
            engine::Log::Error("{}: {}", what, e.what());
        }
    }
    (this->*fresh)();
}

std::string DataKeeper::GetPlayerDataJson() {
    return SaveJson::Json(PD()).dump();
}
std::string DataKeeper::GetPlayerShipJson() {
    return SaveJson::Json(PS()).dump();
}
std::string DataKeeper::GetPlayerProgressJson() {
    return SaveJson::Json(PP()).dump();
}
std::string DataKeeper::GetPlayerInappJson() {
    return SaveJson::Json(PI()).dump();
}
std::string DataKeeper::GetTrackingJson() {
    return SaveJson::Json(TD()).dump();
}
std::string DataKeeper::GetPilotTrainingJson() {
    return SaveJson::Json(PT()).dump();
}

void DataKeeper::SetPlayerDataFromJson(const std::string& text) {
    SetFromText(text, playerData, &DataKeeper::NewPlayerData, "SetPlayerDataFromJson");
}
void DataKeeper::SetPlayerShipFromJson(const std::string& text) {
    SetFromText(text, playerShip, &DataKeeper::NewPlayerShip, "SetPlayerShipFromJson");
}
void DataKeeper::SetPlayerProgressFromJson(const std::string& text) {
    SetFromText(text, playerProgress, &DataKeeper::NewPlayerProgress, "SetPlayerProgressFromJson");
    DropUnknownLevelRows();
}
void DataKeeper::SetPlayerInappFromJson(const std::string& text) {
    SetFromText(text, playerInapp, &DataKeeper::NewPlayerInapp, "SetPlayerInappFromJson");
}
void DataKeeper::SetTrackingFromJson(const std::string& text) {
    SetFromText(text, trackingData, &DataKeeper::NewTrackingData, "SetTrackingFromJson");
}
void DataKeeper::SetPilotTrainingFromJson(const std::string& text) {
    SetFromText(text, pilotTraining, &DataKeeper::NewPilotTraining, "SetPilotTrainingFromJson");
}

// ---- Currencies ----

int DataKeeper::Gold() {
    return PD().gold;
}
int DataKeeper::Crystal() {
    return PD().crystal;
}

bool DataKeeper::AddGold(int value) {
    if (!AddToCount(PD().gold, value)) {
        engine::Log::Info("Not Enough Gold");
        return false;
    }
    FakePlayerDataInfo();
    return true;
}

bool DataKeeper::AddCrystal(int value) {
    if (!AddToCount(PD().crystal, value)) {
        engine::Log::Info("Not Enough Crystal");
        return false;
    }
    FakePlayerDataInfo();
    return true;
}

void DataKeeper::FakePlayerDataInfo() {
    if (!services_.userData)
        return;
    services_.userData->AddValue("crystal", PD().crystal);
    services_.userData->AddValue("gold", PD().gold);
}

// ---- Items ----

ItemInfo* DataKeeper::GetItemInfo(const std::string& itemName) {
    return FindRow(PD().itemInfos, [&](const ItemInfo& row) { return row.itemName == itemName; });
}

bool DataKeeper::AddItem(const std::string& itemName, int quantity) {
    ItemInfo* row = GetItemInfo(itemName);
    int held = row ? row->quantity : 0;
    if (quantity < 0 && held < -static_cast<int64_t>(quantity))
        return false;
    if (!row) {
        PD().itemInfos.push_back(ItemInfo{itemName, 0});
        row = &PD().itemInfos.back();
    }
    row->quantity = engine::Mathf::SaturatingAdd(row->quantity, quantity);
    return true;
}

bool DataKeeper::SetItemQuantity(const std::string& itemName, int quantity) {
    if (quantity < 0)
        return false;
    ItemInfo* row = GetItemInfo(itemName);
    if (!row) {
        PD().itemInfos.push_back(ItemInfo{itemName, 0});
        row = &PD().itemInfos.back();
    }
    row->quantity = quantity;
    return true;
}

int DataKeeper::GetItemQuantity(const std::string& itemName) {
    ItemInfo* row = GetItemInfo(itemName);
    return row ? row->quantity : 0;
}

int DataKeeper::GetNumberItemRemainSupplyShop(ITEM_NAME item) {
    switch (item) {
    case ITEM_NAME::CRYSTAL_SMALL_AMOUNT:
        return Crystal();
    case ITEM_NAME::GOLD_SMALL_AMOUNT:
        return Gold();
    case ITEM_NAME::DAMAGE_BOOST:
        return BoosterGunCount();
    case ITEM_NAME::SHIELD_BOOST:
        return BoosterShieldCount();
    case ITEM_NAME::OVERLOAD_BOOST:
        return BoosterOverloadCount();
    case ITEM_NAME::TRAINING_CARD:
        return TrainingCardAmount();
    case ITEM_NAME::FREE_REVIVE:
        return FreeRevive();
    case ITEM_NAME::SUPPLY_BOX:
        return GetNumberSupplyBox();
    default:
        return GetItemQuantity(ToString(item));
    }
}

// ---- Boosters ----

int DataKeeper::BoosterShieldCount() {
    return PD().booster.shieldBoosterCount;
}
int DataKeeper::BoosterOverloadCount() {
    return PD().booster.overloadBoosterCount;
}
int DataKeeper::BoosterGunCount() {
    return PD().booster.gunBoosterCount;
}
void DataKeeper::AddBoosterShield(int value) {
    PD().booster.shieldBoosterCount = engine::Mathf::SaturatingAdd(PD().booster.shieldBoosterCount, value);
}
void DataKeeper::AddBoosterOverload(int value) {
    PD().booster.overloadBoosterCount =
        engine::Mathf::SaturatingAdd(PD().booster.overloadBoosterCount, value);
}
void DataKeeper::AddBoosterGun(int value) {
    PD().booster.gunBoosterCount = engine::Mathf::SaturatingAdd(PD().booster.gunBoosterCount, value);
}
void DataKeeper::ConsumeShieldBooster(int value) {
    int& count = PD().booster.shieldBoosterCount;
    count = std::max(count - value, 0);
}
void DataKeeper::ConsumeOverloadBooster(int value) {
    int& count = PD().booster.overloadBoosterCount;
    count = std::max(count - value, 0);
}
void DataKeeper::ConsumeGunBooster(int value) {
    int& count = PD().booster.gunBoosterCount;
    count = std::max(count - value, 0);
}

// ---- Free revives and supply boxes ----

bool DataKeeper::AddFreeRevive(int value) {
    return AddToCount(PD().numberFreeRevive, value);
}
int DataKeeper::FreeRevive() {
    return PD().numberFreeRevive;
}
int DataKeeper::GetNumberFreeRevive() {
    return PD().numberFreeRevive;
}

bool DataKeeper::AddFreeSupplyBox(int value) {
    return AddToCount(PD().numberFreeSupplyBox, value);
}
int DataKeeper::GetNumberSupplyBox() {
    return PD().numberFreeSupplyBox;
}
bool DataKeeper::IsFirstReviveFree() {
    return PD().firstReviveFree;
}

// ---- Buffs ----

BuffInfo* DataKeeper::GetBuffInfo(const std::string& buffName) {
    return FindRow(PD().buffInfos, [&](const BuffInfo& row) { return row.buffName == buffName; });
}

void DataKeeper::AddBuffTime(const std::string& buffName, float hours) {
    BuffInfo* row = GetBuffInfo(buffName);
    if (!row) {
        BuffInfo fresh;
        fresh.buffName = buffName;
        PD().buffInfos.push_back(fresh);
        row = &PD().buffInfos.back();
    }
    int seconds = static_cast<int>(hours * 60.0f * 60.0f);
    int now = Now();
    if (row->expireTime < now) {
        row->startTime = now;
        row->expireTime = engine::Mathf::SaturatingAdd(now, seconds);
    } else {
        row->expireTime = engine::Mathf::SaturatingAdd(row->expireTime, seconds);
    }
    row->totalBuffTime = engine::Mathf::SaturatingAdd(row->totalBuffTime, seconds);
}

void DataKeeper::ResetBuff(const std::string& buffName) {
    BuffInfo* row = GetBuffInfo(buffName);
    if (!row) {
        BuffInfo fresh;
        fresh.buffName = buffName;
        PD().buffInfos.push_back(fresh);
        row = &PD().buffInfos.back();
    }
    row->startTime = 0;
    row->expireTime = 0;
    row->totalBuffTime = 0;
}

int DataKeeper::GetBuffRemainTime(const std::string& buffName) {
    BuffInfo* row = GetBuffInfo(buffName);
    if (!row)
        return 0;
    return ToInt(std::max<int64_t>(SecondsUntil(row->expireTime), 0));
}

float DataKeeper::GetBuffRemainHour(const std::string& buffName) {
    return static_cast<float>(GetBuffRemainTime(buffName)) / 60.0f / 60.0f;
}

float DataKeeper::GetBuffRemainPercentage(const std::string& buffName) {
    BuffInfo* row = GetBuffInfo(buffName);
    if (!row)
        return 0;
    int length = row->expireTime - row->startTime;
    // A cleared or zero-length buff has nothing left of its run.
    if (length <= 0)
        return 0;
    return static_cast<float>(GetBuffRemainTime(buffName)) / static_cast<float>(length);
}

// ---- Ships ----

int DataKeeper::ShipPower(int shipId, int level, int evolve) const {
    return services_.shipPower ? static_cast<int>(services_.shipPower(shipId, level, evolve)) : 0;
}

ShipInfo* DataKeeper::GetShipInfo(int shipId) {
    return FindRow(PS().ships, [&](const ShipInfo& ship) { return ship.shipId == shipId; });
}

ShipInfo* DataKeeper::GetShipInfo(SHIP_NAME shipName) {
    return FindRow(PS().ships, [&](const ShipInfo& ship) { return ship.shipName == shipName; });
}

ShipInfo DataKeeper::MakeShipInfo(int shipId, SHIP_NAME shipName) {
    ShipInfo ship;
    ship.shipId = shipId;
    ship.shipName = shipName;
    ship.evolve = 0;
    ship.level = 1;
    ship.power = ShipPower(shipId, 1, 0);
    return ship;
}

ShipInfo DataKeeper::UnlockShip(int shipId, SHIP_NAME shipName) {
    ShipInfo ship = MakeShipInfo(shipId, shipName);
    PS().ships.push_back(ship);
    FakeShipInfo(ship);
    return ship;
}

void DataKeeper::AddUnlockShip(int shipId, SHIP_NAME shipName) {
    if (!GetShipInfo(shipId))
        UnlockShip(shipId, shipName);
}

bool DataKeeper::UpgradeShip(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    if (!ship)
        return false;
    ship->level += 1;
    ship->power = ShipPower(shipId, ship->level, ship->evolve);
    FakeShipInfo(*ship);
    return true;
}

bool DataKeeper::EvolveShip(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    if (!ship)
        return false;
    ship->evolve += 1;
    ship->power = ShipPower(shipId, ship->level, ship->evolve);
    FakeShipInfo(*ship);
    return true;
}

int DataKeeper::GetShipCount() {
    return static_cast<int>(PS().ships.size());
}

int DataKeeper::GetTotalShipUpgradeLevels() {
    int total = 0;
    for (const ShipInfo& ship : PS().ships)
        total += ship.level;
    return total;
}

int DataKeeper::GetShipLevel(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    return ship ? ship->level : 0;
}

int DataKeeper::GetShipEvolve(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    return ship ? ship->evolve : 0;
}

std::vector<ShipInfo>& DataKeeper::GetListShips() {
    return PS().ships;
}

void DataKeeper::FakeShipInfo(const ShipInfo& ship) {
    if (!services_.userData)
        return;
    std::string name = ToString(ship.shipName);
    UserDataMap& map = *services_.userData;
    map.AddValue(UserDataMap::FillTemplate(kKeyShip, "@?@", name), name);
    map.AddValue(UserDataMap::FillTemplate(kKeyShipLevel, "@?@", name), ship.level);
    map.AddValue(UserDataMap::FillTemplate(kKeyShipEvolve, "@?@", name), ship.evolve);
    map.AddValue(UserDataMap::FillTemplate(kKeyShipPower, "@?@", name), ship.power);
}

int DataKeeper::CurrentSelectedShipId() {
    return PP().currentSelectedShipId;
}
void DataKeeper::SetCurrentSelectedShipId(int shipId) {
    PP().currentSelectedShipId = shipId;
}

// ---- New-ship badges ----

void DataKeeper::AddNewShipUnlocked(int idShip) {
    TD().listNewShipUnlock.push_back(idShip);
}

bool DataKeeper::IsNewShip(int idShip) {
    const auto& list = TD().listNewShipUnlock;
    return std::find(list.begin(), list.end(), idShip) != list.end();
}

void DataKeeper::RemoveNewShipUnlocked(int idShip) {
    auto& list = TD().listNewShipUnlock;
    auto it = std::find(list.begin(), list.end(), idShip);
    if (it != list.end())
        list.erase(it);
}

bool DataKeeper::IsHasNewShip() {
    return !TD().listNewShipUnlock.empty();
}
int DataKeeper::GetSumShipCanEvolve() {
    return TD().sumShipCanEvolve;
}
void DataKeeper::SetSumShipCanEvolve(int sum) {
    TD().sumShipCanEvolve = sum;
}

// ---- Campaign ----

LevelProgress* DataKeeper::GetLevelProgress(int level) {
    return FindRow(PP().levelProgress, [&](const LevelProgress& row) { return row.level == level; });
}

void DataKeeper::PlayLevel(int level) {
    if (LevelProgress* row = GetLevelProgress(level)) {
        row->totalPlayedTimes = engine::Mathf::SaturatingAdd(row->totalPlayedTimes, 1);
    } else {
        LevelProgress fresh;
        fresh.level = level;
        fresh.totalPlayedTimes = 1;
        PP().levelProgress.push_back(fresh);
    }
    PP().lastPlayedLevel = level;
}

namespace {
void CountStar(LevelProgress& row, int star) {
    if (star == 3)
        row.threeStarCount = engine::Mathf::SaturatingAdd(row.threeStarCount, 1);
    else if (star == 2)
        row.twoStarCount = engine::Mathf::SaturatingAdd(row.twoStarCount, 1);
    else if (star == 1)
        row.oneStarCount = engine::Mathf::SaturatingAdd(row.oneStarCount, 1);
}
} // namespace

void DataKeeper::UpdateLevelProgress(int level, bool result, int star) {
    LevelProgress* row = GetLevelProgress(level);
    if (row) {
        if (result)
            row->winTimes = engine::Mathf::SaturatingAdd(row->winTimes, 1);
        if (row->star < star)
            row->star = star;
        RecomputeTotalStar();
        CountStar(*row, star);
    } else {
        LevelProgress fresh;
        fresh.level = level;
        fresh.totalPlayedTimes = 1;
        fresh.winTimes = result ? 1 : 0;
        fresh.star = star;
        CountStar(fresh, star);
        PP().levelProgress.push_back(fresh);
        row = &PP().levelProgress.back();
        PD().totalStar += star;
    }
    FakePlayerProgress(*row);
}

void DataKeeper::DropUnknownLevelRows() {
    std::vector<LevelProgress>& rows = PP().levelProgress;
    std::unordered_set<int> seen;
    size_t before = rows.size();
    std::erase_if(rows, [&](const LevelProgress& row) {
        return (services_.isLevel && !services_.isLevel(row.level)) || !seen.insert(row.level).second;
    });
    if (rows.size() != before)
        engine::Log::Error("{}{}: dropped {} progress rows of levels the game does not have or repeated",
                           Static::strPathSavedRData(), kPlayerProgressFile, before - rows.size());
}

void DataKeeper::RecomputeTotalStar() {
    PD().totalStar = TotalStar();
}

int DataKeeper::GetMaxLevel() {
    int won = 0;
    for (const LevelProgress& row : PP().levelProgress)
        if (row.star > 0 && row.level > 0)
            ++won;
    return std::min(won + 1, kLastPlayableLevel);
}

bool DataKeeper::IsLevelPlayable(int level) {
    return GetMaxLevel() >= level;
}
int DataKeeper::LastPlayedLevel() {
    return PP().lastPlayedLevel;
}
int DataKeeper::LastPlayedLevelTotalPlayTimes() {
    return GetLevelPlayedTimes(PP().lastPlayedLevel);
}

int DataKeeper::GetLevelPlayedTimes(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return row ? row->totalPlayedTimes : 0;
}

int DataKeeper::GetStarRatingByLevel(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return row ? row->star : 0;
}

int DataKeeper::GetLevelWinTime(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return row ? row->winTimes : 0;
}

int DataKeeper::GetStarRatingCountByLevel(int level, int star) {
    LevelProgress* row = GetLevelProgress(level);
    if (!row)
        return 0;
    switch (star) {
    case 1:
        return row->oneStarCount;
    case 2:
        return row->twoStarCount;
    case 3:
        return row->threeStarCount;
    default:
        return 0;
    }
}

int DataKeeper::TotalStar() {
    int total = 0;
    for (const LevelProgress& row : PP().levelProgress)
        total += row.star;
    return total;
}

void DataKeeper::SetCountReviveLevel(int level) {
    if (LevelProgress* row = GetLevelProgress(level)) {
        row->totalRevive = engine::Mathf::SaturatingAdd(row->totalRevive, 1);
    } else {
        LevelProgress fresh;
        fresh.level = level;
        fresh.totalRevive = 1;
        PP().levelProgress.push_back(fresh);
    }
    PP().lastPlayedLevel = level;
}

bool DataKeeper::IsFirstReviveLevel(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return !row || row->totalRevive == 0;
}

void DataKeeper::FakePlayerProgress(const LevelProgress& row) {
    if (!services_.userData)
        return;
    std::string id = std::to_string(row.level);
    UserDataMap& map = *services_.userData;
    map.AddValue(UserDataMap::FillTemplate(kKeyLevelPlayed, "@id@", id), row.totalPlayedTimes);
    map.AddValue(UserDataMap::FillTemplate(kKeyLevelStar, "@id@", id), row.star);
    map.AddValue(UserDataMap::FillTemplate(kKeyLevelWin, "@id@", id), row.winTimes);
}

void DataKeeper::SetCurrentPlayProgress(int level) {
    auto& rows = PP().levelProgress;
    int count = static_cast<int>(rows.size());
    if (count < level) {
        for (int l = count + 1; l <= level; ++l) {
            LevelProgress row;
            row.level = l;
            row.totalPlayedTimes = 1;
            row.winTimes = 1;
            row.star = 2;
            row.twoStarCount = 1;
            rows.push_back(row);
        }
    } else {
        rows.resize(static_cast<size_t>(std::max(level, 0)));
    }
    PP().lastPlayedLevel = level;
    RecomputeTotalStar();
}

// ---- Endless ----

void DataKeeper::SaveHighestEndlessPassedWave(int wave) {
    PP().maxEndlessPassedWave = std::max(PP().maxEndlessPassedWave, wave);
}
int DataKeeper::GetHighestEndlessPassedWave() {
    return PP().maxEndlessPassedWave;
}
void DataKeeper::SaveWavePassEndless() {
    PP().weeklyPassedEndlessWaves = engine::Mathf::SaturatingAdd(PP().weeklyPassedEndlessWaves, 1);
}
int DataKeeper::GetWeeklyTotalPassedEndless() {
    return PP().weeklyPassedEndlessWaves;
}
void DataKeeper::ResetWeeklyPassedEndlessWaves() {
    PP().weeklyPassedEndlessWaves = 0;
}
std::optional<std::vector<int>>& DataKeeper::EndlessRewardReceived() {
    return TD().endlessRewardTracking.rewards;
}

int DataKeeper::NumEndlessRewardReceived() {
    EndlessRewardTracking& tracking = TD().endlessRewardTracking;
    // A stored day without its array (a hand-edited document) starts the day afresh like a new day does.
    if (tracking.rewards && SecondsSince(tracking.receivedRewardTime) <= kDay - 1) {
        const auto& rewards = *tracking.rewards;
        auto firstOpen = std::find(rewards.begin(), rewards.end(), 0);
        return static_cast<int>(firstOpen - rewards.begin());
    }
    tracking.rewards = std::vector<int>(kEndlessRewardCount, 0);
    tracking.receivedRewardTime = TodayMidnight();
    return 0;
}

void DataKeeper::SaveEndlessRewardTimeReceived(int numReward) {
    EndlessRewardTracking& tracking = TD().endlessRewardTracking;
    if (!tracking.rewards)
        return;
    auto& rewards = *tracking.rewards;
    int n = std::min(numReward, static_cast<int>(rewards.size()));
    if (n < 1 || rewards[n - 1] != 0)
        return;
    for (int i = 0; i < n; ++i)
        rewards[i] = i + 1;
    tracking.receivedRewardTime = TodayMidnight();
}

int DataKeeper::GetEndlessRewardReceivedTime() {
    return TD().endlessRewardTracking.receivedRewardTime;
}

// ---- Launch count and loot boxes ----

void DataKeeper::NewSession() {
    PP().sessionCount = engine::Mathf::SaturatingAdd(PP().sessionCount, 1);
}
int DataKeeper::GetSessionCount() {
    return PP().sessionCount;
}

bool DataKeeper::UseLootBox(int lootBoxId) {
    auto& used = PP().usedLootBoxIds;
    if (std::find(used.begin(), used.end(), lootBoxId) != used.end())
        return true;
    used.push_back(lootBoxId);
    return false;
}

// ---- Quest counts and refresh ----

void DataKeeper::CountFinishQuest(const std::string& questMode, const std::string& quest) {
    auto& rows = TD().questCounts;
    QuestCount* row =
        FindRow(rows, [&](const QuestCount& r) { return r.questMode == questMode && r.quest == quest; });
    if (!row) {
        rows.push_back(QuestCount{questMode, quest, 0});
        row = &rows.back();
    }
    row->count = engine::Mathf::SaturatingAdd(row->count, 1);
}

void DataKeeper::ResetCountFinishQuest(const std::string& questMode, const std::string& quest) {
    auto& rows = TD().questCounts;
    QuestCount* row =
        FindRow(rows, [&](const QuestCount& r) { return r.questMode == questMode && r.quest == quest; });
    if (!row) {
        rows.push_back(QuestCount{questMode, quest, 0});
        row = &rows.back();
    }
    row->count = 0;
}

int DataKeeper::GetFinishQuestCount(const std::string& questMode, const std::string& quest) {
    QuestCount* row = FindRow(
        TD().questCounts, [&](const QuestCount& r) { return r.questMode == questMode && r.quest == quest; });
    return row ? row->count : 0;
}

void DataKeeper::CreateNewDailyQuestTime() {
    TD().dailyQuestCreateTime = TodayMidnight();
}

bool DataKeeper::IsRefreshDailyQuest() {
    if (SecondsSince(TD().dailyQuestCreateTime) < kDay + 1)
        return false;
    TD().countSendGiftCode = 0;
    return true;
}

void DataKeeper::CreateNewWeeklyQuestTime() {
    TD().weeklyQuestCreateTime = TodayMidnight();
    PP().weeklyPassedEndlessWaves = 0;
}

bool DataKeeper::IsRefreshWeekyQuest() {
    return SecondsSince(TD().weeklyQuestCreateTime) > kWeek;
}

// ---- Tutorials ----

std::vector<TutorialData>& DataKeeper::GetTutorialQueue() {
    return TD().tutorialQueue;
}
std::vector<TutorialData>& DataKeeper::GetTutorialSuccess() {
    return TD().tutorialSuccess;
}

void DataKeeper::ChangeTutorialQueue(TutorialData tut, bool addQueue) {
    auto& queue = TD().tutorialQueue;
    auto it = std::find(queue.begin(), queue.end(), tut);
    if (addQueue && it == queue.end())
        queue.push_back(tut);
    if (!addQueue && it != queue.end())
        queue.erase(it);
}

void DataKeeper::AddTutorialSuccess(TutorialData tut) {
    TrackingData& data = TD();
    auto contains = [](const std::vector<TutorialData>& list, TutorialData t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    if (!contains(data.tutorialQueue, tut))
        data.tutorialQueue.push_back(tut);
    if (contains(data.tutorialSuccess, tut))
        return;
    data.tutorialSuccess.push_back(tut);
    if (contains(data.tutorialSuccess, TutorialData::BackToCampaign) ||
        contains(data.tutorialQueue, TutorialData::BackToCampaign))
        return;
    if (tut == TutorialData::SelectNewShip || tut == TutorialData::Booster ||
        tut == TutorialData::BackToCampaign)
        return;
    if (!data.enableTutorial)
        return;
    ChangeTutorialQueue(TutorialData::BackToCampaign, true);
    std::reverse(data.tutorialQueue.begin(), data.tutorialQueue.end());
    data.tutorialStep = 0;
    if (services_.tutorialStateChanged)
        services_.tutorialStateChanged();
}

bool DataKeeper::GetEnableTutorial() {
    return TD().enableTutorial;
}
void DataKeeper::ChangeEnableTutorial(bool enable) {
    TD().enableTutorial = enable;
}
int DataKeeper::GetTutorialStep() {
    return TD().tutorialStep;
}
void DataKeeper::SetTutorialStep(int value) {
    TD().tutorialStep = value;
}

// ---- Feature unlocks ----

void DataKeeper::SetCurrentLevelUnlock(int level) {
    int& current = TD().currentLevelUnlockProgression;
    if (level > current)
        current = level;
}
int DataKeeper::GetCurrentLevelUnlockProgression() {
    return TD().currentLevelUnlockProgression;
}

void DataKeeper::SetFirstTimeProgression(const std::string& progressName) {
    if (IsFirstTimeProgression(progressName))
        TD().progressionCounts.push_back(ProgressionCount{progressName, 1});
}

bool DataKeeper::IsFirstTimeProgression(const std::string& progressName) {
    return !FindRow(TD().progressionCounts,
                    [&](const ProgressionCount& row) { return row.progressionName == progressName; });
}

// ---- Daily gift ----

void DataKeeper::SaveCountReceiveDailiGift() {
    TD().dailyGiftProgress.curDay = engine::Mathf::SaturatingAdd(TD().dailyGiftProgress.curDay, 1);
}

int DataKeeper::GetCurDayDailyGift() {
    int& day = TD().dailyGiftProgress.curDay;
    if (day > kGiftCalendarLastDay)
        day = 0;
    return day;
}

// ---- Advert and notice timers ----

void DataKeeper::SetTimeWatchAdsQuest() {
    TD().lastWatchAdsTime = Now();
}
int DataKeeper::TimesSinceLastWatchAdsQuest() {
    return ToInt(SecondsSince(TD().lastWatchAdsTime));
}
void DataKeeper::SetTimeWatchAdsGacha() {
    TD().lastWatchAdsTimeGacha = Now();
}
int DataKeeper::TimesSinceLastWatchAdsGacha() {
    return ToInt(SecondsSince(TD().lastWatchAdsTimeGacha));
}
void DataKeeper::SetViewedNotiAdsSupplyBox() {
    TD().isViewedNotiAdsSupplyBox = true;
}
void DataKeeper::SetNotViewedNotiAdsSupplyBox() {
    TD().isViewedNotiAdsSupplyBox = false;
}
bool DataKeeper::IsViewedNotiAdsSupplyBox() {
    return TD().isViewedNotiAdsSupplyBox;
}

// ---- Supply-shop timer ----

void DataKeeper::CreateNewSupplyShopTime() {
    TD().supplyShopCreateTime = Now();
}

bool DataKeeper::IsRefreshSupplyShop() {
    int64_t since = SecondsSince(TD().supplyShopCreateTime);
    // Negative when the clock was set back.
    return since < 0 || since > Static::resetSupplyShopTime;
}

int DataKeeper::GetTimeRemainSupplyShopReset() {
    return ToInt(kSupplyShopPeriodShown - SecondsSince(TD().supplyShopCreateTime));
}

// ---- Gift codes, name and friends ----

std::string DataKeeper::GetListGiftCodeReceved() {
    return TD().listGiftCodeReceved;
}

void DataKeeper::AddGiftCodeReceved(const std::string& giftCode) {
    TD().listGiftCodeReceved = Trim(TD().listGiftCodeReceved + giftCode + ",");
}

void DataKeeper::RemoveGiftCodeReceved(const std::string& giftCode) {
    // Code by code: a code that merely ends another one ("ABC" in "XABC,") must not cut that one.
    std::string& list = TD().listGiftCodeReceved;
    std::string kept;
    size_t from = 0;
    while (from < list.size()) {
        size_t comma = list.find(',', from);
        size_t end = comma == std::string::npos ? list.size() : comma;
        std::string code = list.substr(from, end - from);
        if (!code.empty() && code != giftCode)
            kept += code + ",";
        from = end + 1;
    }
    list = Trim(kept);
}

int DataKeeper::GetCountSendGiftCode() {
    return TD().countSendGiftCode;
}

void DataKeeper::SetPlayerFbName(const std::string& playerName) {
    TD().playerFbName = playerName;
    if (services_.pilotInfoChanged)
        services_.pilotInfoChanged();
}

std::string DataKeeper::GetPlayerFbName() {
    return TD().playerFbName;
}
std::vector<std::string>& DataKeeper::GetListFriendsFB() {
    return TD().FB_FRIENDS;
}

void DataKeeper::AddFriendFB(const std::string& idFriend) {
    auto& friends = TD().FB_FRIENDS;
    if (std::find(friends.begin(), friends.end(), idFriend) == friends.end())
        friends.push_back(idFriend);
}

// ---- Rating prompt and first-win offer ----

int DataKeeper::SetGetLevelShowRating(int value) {
    if (value != 0)
        TD().levelShowRating = value;
    return TD().levelShowRating;
}

bool DataKeeper::SetGetStaterPack1stWinLevel(int value) {
    if (value == 1)
        TD().staterPack1stWinLevel = true;
    else if (value == 0)
        TD().staterPack1stWinLevel = false;
    return TD().staterPack1stWinLevel;
}

// ---- Pilot training ----

int DataKeeper::TrainingCardAmount() {
    return PT().trainingCard;
}

bool DataKeeper::EarnTrainingCard(int value) {
    return AddToCount(PT().trainingCard, value);
}

int DataKeeper::TrainingLevel(const std::optional<std::vector<int>>& ranks) {
    // A document that lacks the array has learned nothing of that training.
    if (!ranks)
        return 0;
    auto firstOpen = std::find(ranks->begin(), ranks->end(), 0);
    return firstOpen == ranks->end() ? 3 : static_cast<int>(firstOpen - ranks->begin());
}

bool DataKeeper::TrainingLevelUp(std::optional<std::vector<int>>& ranks, int cost) {
    int& cards = PT().trainingCard;
    if (cost > cards)
        return false;
    if (!ranks)
        ranks = std::vector<int>{0, 0, 0};
    auto firstOpen = std::find(ranks->begin(), ranks->end(), 0);
    // Paying for a training that has nothing left to learn would only lose cards.
    if (firstOpen == ranks->end())
        return false;
    *firstOpen = 1;
    cards -= cost;
    return true;
}

int DataKeeper::GetGunUpgradeLevel() {
    return TrainingLevel(PT().gunUpgrade);
}
int DataKeeper::GetOverloadLevel() {
    return TrainingLevel(PT().overload);
}
int DataKeeper::GetShieldLevel() {
    return TrainingLevel(PT().shield);
}
int DataKeeper::GetMissileLevel() {
    return TrainingLevel(PT().missile);
}
int DataKeeper::GetWealthLevel() {
    return TrainingLevel(PT().wealth);
}
bool DataKeeper::GunUpgradeLevelUp(int cost) {
    return TrainingLevelUp(PT().gunUpgrade, cost);
}
bool DataKeeper::OverloadLevelUp(int cost) {
    return TrainingLevelUp(PT().overload, cost);
}
bool DataKeeper::ShieldLevelUp(int cost) {
    return TrainingLevelUp(PT().shield, cost);
}
bool DataKeeper::MissileLevelUp(int cost) {
    return TrainingLevelUp(PT().missile, cost);
}
bool DataKeeper::WealthLevelUp(int cost) {
    return TrainingLevelUp(PT().wealth, cost);
}

// ---- Purchase records ----

InappData* DataKeeper::GetInappData(const std::string& productId) {
    return FindRow(PI().inappDatas, [&](const InappData& row) { return row.productId == productId; });
}

bool DataKeeper::IsProductPurchased(const std::string& productId) {
    return GetInappData(productId) != nullptr;
}

void DataKeeper::Purchase(const std::string& productId, float value, float price, float expireDays) {
    InappData* row = GetInappData(productId);
    if (!row) {
        PI().inappDatas.push_back(InappData{productId, 0, 0, 0, 0});
        row = &PI().inappDatas.back();
    }
    row->purchaseTimes = engine::Mathf::SaturatingAdd(row->purchaseTimes, 1);
    row->productValue += value;
    row->productCost += price;
    if (expireDays < 0) {
        row->expireTime = -1;
    } else if (expireDays == 0) {
        row->expireTime = 0;
    } else {
        int seconds = static_cast<int>(expireDays * 24 * 60 * 60);
        int now = Now();
        row->expireTime =
            engine::Mathf::SaturatingAdd(row->expireTime < now ? now : row->expireTime, seconds);
    }
    PI().totalPayment += price;
    PI().totalValues += value;
}

float DataKeeper::GetTotalPayment() {
    return PI().totalPayment;
}
float DataKeeper::GetTotalValue() {
    return PI().totalValues;
}

float DataKeeper::GetProductPayment(const std::string& productId) {
    InappData* row = GetInappData(productId);
    return row ? row->productCost : 0;
}

float DataKeeper::GetProductValues(const std::string& productId) {
    InappData* row = GetInappData(productId);
    return row ? row->productValue : 0;
}

int DataKeeper::GetProductPurchaseTimes(const std::string& productId) {
    InappData* row = GetInappData(productId);
    return row ? row->purchaseTimes : 0;
}

bool DataKeeper::CheckExpiredPack(const std::string& productId) {
    InappData* row = GetInappData(productId);
    if (!row)
        return true;
    if (row->expireTime < 0)
        return false;
    return SecondsUntil(row->expireTime) <= 0;
}

void DataKeeper::PurchaseDailyGiftPack(const std::string& productId, int rewardDays) {
    auto& packs = PI().dailyGiftPacks;
    DailyGiftPack* pack = FindRow(packs, [&](const DailyGiftPack& p) { return p.productId == productId; });
    if (!pack) {
        packs.push_back(DailyGiftPack{productId, 0, 0});
        pack = &packs.back();
    }
    pack->remainDays = rewardDays;
    pack->recieveCrystalTime = TodayMidnight();
}

void DataKeeper::RecieveDailyCrystal(const std::string& productId, int daysRecieved) {
    DailyGiftPack* pack =
        FindRow(PI().dailyGiftPacks, [&](const DailyGiftPack& p) { return p.productId == productId; });
    if (!pack)
        return;
    pack->recieveCrystalTime = TodayMidnight();
    if (pack->remainDays > 0)
        pack->remainDays = std::max(pack->remainDays - daysRecieved, 0);
}

int DataKeeper::GetDaysForDailyCrystalPack(const std::string& productId) {
    InappData* product = GetInappData(productId);
    DailyGiftPack* pack =
        FindRow(PI().dailyGiftPacks, [&](const DailyGiftPack& p) { return p.productId == productId; });
    if (!product || !pack)
        return 0;
    int days = ToInt(std::max<int64_t>(SecondsSince(pack->recieveCrystalTime) / kDay, 0));
    if (product->expireTime < 0)
        return days;
    if (product->expireTime == 0 || pack->remainDays <= 0)
        return 0;
    return std::min(days, pack->remainDays);
}

// ---- Offer timers and flags ----

int DataKeeper::GetPackTime(int& stored, bool createStartTime) {
    if (createStartTime && stored <= 0)
        stored = Now();
    return stored;
}

int DataKeeper::CheckCanOffer(int& stored, int value) {
    if (value != -1)
        stored = value;
    return stored;
}

void DataKeeper::CreateStarterPackTime(int time) {
    TD().StarterPackCreateTime = time;
}
void DataKeeper::CreateSurvivalKitPackTime() {
    TD().SurvivalKitPackCreateTime = Now();
}
void DataKeeper::CreateEnhancementPackTime() {
    TD().EnhancementPackCreateTime = Now();
}
void DataKeeper::CreateBravePackTime() {
    TD().BravePackCreateTime = Now();
}
void DataKeeper::CreateEvolveRareShipPackTime() {
    TD().EvolveRareShipPackCreateTime = Now();
}
void DataKeeper::CreateEvolveEpicShipPackTime() {
    TD().EvolveEpicShipPackCreateTime = Now();
}
int DataKeeper::GetStarterPackTime(bool create) {
    return GetPackTime(TD().StarterPackCreateTime, create);
}
int DataKeeper::GetSurvivalKitPackTime(bool create) {
    return GetPackTime(TD().SurvivalKitPackCreateTime, create);
}
int DataKeeper::GetEnhancementPackTime(bool create) {
    return GetPackTime(TD().EnhancementPackCreateTime, create);
}
int DataKeeper::GetBravePackTime(bool create) {
    return GetPackTime(TD().BravePackCreateTime, create);
}
int DataKeeper::GetEvolveRareShipPackTime(bool create) {
    return GetPackTime(TD().EvolveRareShipPackCreateTime, create);
}
int DataKeeper::GetEvolveEpicShipPackTime(bool create) {
    return GetPackTime(TD().EvolveEpicShipPackCreateTime, create);
}
int DataKeeper::CheckCanOfferStarterPack(int value) {
    return CheckCanOffer(TD().CanOfferStarterPack, value);
}
int DataKeeper::CheckCanOfferBravePack(int value) {
    return CheckCanOffer(TD().CanOfferBravePack, value);
}
int DataKeeper::CheckCanOfferSurvivalKit(int value) {
    return CheckCanOffer(TD().CanOfferSurvivalKit, value);
}
int DataKeeper::CheckCanOfferEnhancement(int value) {
    return CheckCanOffer(TD().CanOfferEnhancement, value);
}
int DataKeeper::CheckCanOfferEvolveRare(int value) {
    return CheckCanOffer(TD().CanOfferEvolveRare, value);
}
int DataKeeper::CheckCanOfferEvolveEpic(int value) {
    return CheckCanOffer(TD().CanOfferEvolveEpic, value);
}

int DataKeeper::GetSetShipIdCurrentEvolveRarePack(int value) {
    if (value != 1000)
        TD().shipIdCurrentEvolveRarePack = value;
    return TD().shipIdCurrentEvolveRarePack;
}

int DataKeeper::GetSetShipIdCurrentEvolveEpicPack(int value) {
    if (value != 1000)
        TD().shipIdCurrentEvolveEpicPack = value;
    return TD().shipIdCurrentEvolveEpicPack;
}

void DataKeeper::CreateTimeOffersRevive() {
    TD().offersReviveCreateTime = Now();
    TD().sumRevivePerHour = 0;
}
int DataKeeper::GetTimeOffersRevive() {
    return TD().offersReviveCreateTime;
}
void DataKeeper::CountRevivePerHour() {
    TD().sumRevivePerHour = engine::Mathf::SaturatingAdd(TD().sumRevivePerHour, 1);
}
int DataKeeper::GetSumRevivePerHour() {
    return TD().sumRevivePerHour;
}

// ---- Subscription days ----

void DataKeeper::CreateSubscriptionPackPurchaseTime() {
    int now = Now();
    TD().subscriptionStartTime = now;
    TD().subscriptionEndTime = engine::Mathf::SaturatingAdd(now, kSubscriptionPeriod);
}

bool DataKeeper::IsActiveSubscription() {
    return SecondsSince(TD().subscriptionEndTime) > 0;
}

int DataKeeper::NumberDayBonusSubscriptionPack() {
    const TrackingData& data = TD();
    if (Moment(data.subscriptionStartTime) >= Moment(data.subscriptionEndTime))
        return 0;
    int64_t elapsed = SecondsSince(data.subscriptionStartTime);
    if (elapsed > kSubscriptionPeriod - 1)
        return 30;
    if (elapsed < kDay)
        return 0;
    return static_cast<int>(elapsed / kDay);
}

void DataKeeper::SetDayBonusSubscriptionPackWhenReceved() {
    TrackingData& data = TD();
    if (Moment(data.subscriptionStartTime) >= Moment(data.subscriptionEndTime))
        return;
    int64_t elapsed = SecondsSince(data.subscriptionStartTime);
    if (elapsed > kSubscriptionPeriod - 1)
        data.subscriptionStartTime = data.subscriptionEndTime;
    else if (elapsed > kDay - 1)
        data.subscriptionStartTime =
            Moment(data.subscriptionStartTime) + static_cast<int>(elapsed / kDay * kDay);
}

std::string DataKeeper::GetTimeBonusSubscriptionRemain() {
    return Static::FormatTime(SecondsUntil(TD().subscriptionEndTime));
}

void DataKeeper::CountPurchasedIAP() {
    TD().sumPurchasedIAP = engine::Mathf::SaturatingAdd(TD().sumPurchasedIAP, 1);
}
int DataKeeper::GetSumPurchasedIAP() {
    return TD().sumPurchasedIAP;
}
