/*
 * Loads, creates and saves the six player records and converts them to and from cloud text. A
 * stored document goes through Decrypt, Parse and the record's from_json, then a check against the
 * ship table; one that does not load is replaced by a fresh record. Saving runs the other way, to
 * JSON and Encrypt, and hands the documents to SaveTexts as one list. The constructor chooses
 * between an empty keeper, the developer save and a normal load. A normal load first lets
 * FinishInterruptedWrites settle what an interrupted save left behind.
 */
#include "data/save/DataKeeper.h"

#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "data/save/SaveJson.h"
#include "data/save/UserDataMap.h"
#include "engine/formats/Nrbf.h"
#include "engine/io/ContentError.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr int kDeveloperTrainingCards = 1000;

// Next is given the upper bound plus one so that the bound itself can be drawn: RandomInt(200,
// 399) calls Next(200, 400). The bound must stay below the largest int, or the addition overflows.
int RandomInt(int low, int highInclusive) {
    return Static::rng.Next(low, highInclusive + 1);
}

// An empty keeper's missing record is not written: that would replace the stored one by nothing.
template <typename Record>
void AddDocument(std::vector<SaveLoad::NamedText>& texts, const char* fileName,
                 const std::optional<Record>& record) {
    // Json(*record) runs the record's to_json; the compact dump is then encrypted, which is the
    // form ReadRecord expects to undo.
    if (record)
        texts.push_back({fileName, Static::Encrypt(SaveJson::Json(*record).dump())});
}

// Runs the decrypt, parse and convert steps of a load and drops the result; what counts is whether
// one of them throws.
template <typename Record> bool ReadsAs(const std::string& text) {
    try {
        SaveJson::Parse(Static::Decrypt(text)).get<Record>();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Whether bytes left as the temporary of a document by an interrupted save are a whole document of
// that name, one that loads as it would at start. Only such a set is finished at the next start.
bool IsWholeDocument(const std::string& name, std::string_view bytes) {
    // The text is wrapped as a serialized string inside the file bytes, so that layer comes off
    // first. No string, or an empty one, already means the document is not whole.
    std::optional<std::string> text = engine::Nrbf::ReadString(bytes);
    if (!text || text->empty())
        return false;
    if (name == SaveRecords::kPlayerDataFile)
        return ReadsAs<PlayerData>(*text);
    if (name == SaveRecords::kPlayerShipFile)
        return ReadsAs<PlayerShip>(*text);
    if (name == SaveRecords::kPlayerProgressFile)
        return ReadsAs<PlayerProgress>(*text);
    if (name == SaveRecords::kPlayerInappFile)
        return ReadsAs<PlayerInapp>(*text);
    if (name == SaveRecords::kTrackingDataFile)
        return ReadsAs<TrackingData>(*text);
    if (name == SaveRecords::kPilotTrainingFile)
        return ReadsAs<PilotTraining>(*text);
    // A name outside the six is answered with false, whatever its bytes hold.
    return false;
}

bool SaveDocuments(const std::vector<SaveLoad::NamedText>& texts) {
    // Saves go to this folder even when a record was loaded from another one through a url
    // argument.
    std::string folder = Static::strPathSavedRData();
    std::string error;
    if (SaveLoad::SaveTexts(folder, texts, &error))
        return true;
    engine::Log::Error("cannot save the documents in {}: {}", folder, error);
    return false;
}

} // namespace

DataKeeper::DataKeeper(bool justNew, Services services) : services_(std::move(services)) {
    // The six records stay unset here, although the parts have already been built by their member
    // initializers.
    if (justNew)
        return;
    // A missing user-data map, or a map without the key (read as 0), counts as a later start.
    bool firstStart =
        services_.userData && services_.userData->GetNodeIntValue(UserDataMap::kFirstTimeInitKey, 0) == 1;
    if (firstStart) {
        engine::SettingsStore::SetInt("cloned", 1);
        // Without the developer flag a first start goes on to LoadData, where documents that do
        // not load become fresh records.
        if (Static::useCheatData) {
            NewForTest();
            return;
        }
    }
    LoadData();
}

// ---- Load and save ----

template <typename Record> Record DataKeeper::ReadRecord(const std::string& text) const {
    // The record stays a local until the table check has passed, so a throw in here leaves the
    // keeper's own record as it was.
    Record record = SaveJson::Parse(Static::Decrypt(text)).get<Record>();
    CheckAgainstTables(record);
    return record;
}

void DataKeeper::CheckAgainstTables(const PlayerShip& record) const {
    // Without the lookup there is nothing to judge levels by, so the ships are accepted as read.
    if (!services_.shipMaxLevel)
        return;
    for (const ShipInfo& ship : record.ships) {
        // A negative answer marks a ship the upgrade table does not know. Otherwise the level must
        // lie between 0 and the maximum, both included: with a maximum of 30, level 30 is in range
        // and 31 is not.
        int maxLevel = services_.shipMaxLevel(ship.shipId);
        if (maxLevel < 0)
            throw std::runtime_error("shipId: " + std::to_string(ship.shipId) + " has no upgrade row");
        SaveJson::RequireWithin(ship.level, "level", 0, maxLevel);
    }
}

template <typename Record>
void DataKeeper::LoadDocument(const std::string& url, const char* fileName, std::optional<Record>& record,
                              void (DataKeeper::*fresh)()) {
    std::string folder = url.empty() ? Static::strPathSavedRData() : url;
    auto read = [&](const std::string& text) { record = ReadRecord<Record>(text); };
    // Any outcome but Loaded leads to the fresh function, so the record is filled after this call
    // either way.
    if (SaveLoad::LoadPlayerFile(folder, fileName, read) != SaveLoad::PlayerFile::Loaded)
        (this->*fresh)();
}

void DataKeeper::LoadData() {
    // Must come before the first load, or the records would be read before the interrupted save is
    // settled. IsWholeDocument judges the leftovers.
    engine::FinishInterruptedWrites(Static::strPathSavedRData(), IsWholeDocument);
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
    // Runs after the load because it works on the rows just read; the cloud form
    // SetPlayerProgressFromJson does the same.
    campaign_.DropUnknownLevelRows();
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
    // A single document takes the same route as the full set, as a list of one, or an empty list
    // when the record is unset.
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
    // Emplacing first drops the old record with all its items and gives the assignments below an
    // object to write to.
    playerData.emplace();
    playerData->gold = 100;
    playerData->crystal = 8;
    playerData->numberFreeSupplyBox = 1;
    if (Static::useCheatData) {
        // Developer amounts: 200 to 399 crystals, and gold in steps of 100 from 1,000,000 to
        // 3,999,900.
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
    // Without the power lookup the first ship starts at 0; otherwise the cast cuts off any
    // fraction.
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
    // The list holds pointers because a list of the vectors themselves would hold copies, and the
    // zeros would never reach the record.
    for (auto* ranks : {&pilotTraining->gunUpgrade, &pilotTraining->overload, &pilotTraining->shield,
                        &pilotTraining->missile, &pilotTraining->wealth})
        *ranks = std::vector<int>{0, 0, 0};
}

std::string DataKeeper::LoadForTest(const std::string& fileName) {
    std::string path = "SaveData/" + fileName;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        throw engine::ContentError("missing developer save " + engine::Resources::PathOf(path).string());
    // Decrypted here, so NewForTest can parse the result directly.
    return Static::Decrypt(*text);
}

void DataKeeper::NewForTest() {
    // Only this record comes from the save folder. When it does not load, NewPlayerData supplies
    // it, with the developer amounts if the flag is on.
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
    // Set after the load, which would otherwise overwrite it with the stored card count.
    pilotTraining->trainingCard = kDeveloperTrainingCards;
    SaveAllData();
}

// ---- Cloud forms ----

template <typename Record>
void DataKeeper::SetFromText(const std::string& text, std::optional<Record>& record,
                             void (DataKeeper::*fresh)(), const char* what) {
    // Empty text goes straight to the fresh record without a log entry. Text that throws is logged
    // under the caller's name and then ends in the same place.
    if (!text.empty()) {
        try {
            record = ReadRecord<Record>(text);
            return;
        } catch (const std::exception& e) {
            engine::Log::Error("{}: {}", what, e.what());
        }
    }
    (this->*fresh)();
}

// The dump is not encrypted, unlike the documents on disk. nlohmann::json throws from dump when a
// string is not valid UTF-8.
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
    campaign_.DropUnknownLevelRows();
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

// ---- Counts the supply shop reads ----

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
    // Every other item is counted in the wallet under its enum text, so that text must match the
    // name the item was added with.
    default:
        return GetItemQuantity(ToString(item));
    }
}
