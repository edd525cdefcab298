/*
 * Backs the local save up to the game server and offers to restore it, under either the device id
 * or a bound social id. A backup packs the save documents, the summary figures and the sync
 * histories into one JSON text. A restore check loads that text, takes over its histories, asks
 * the player and then either replaces the local files or keeps them. The setting "fbsync" decides
 * which id is in use, and restoreCheckWaiting holds automatic backups back until the check has
 * been answered. Start reads the histories that SetPref stores, and they limit how many devices
 * and social accounts can be linked.
 */
#include "online/cloudsave/SyncDataManager.h"

#include "core/PersistentInstance.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/SaveLoad.h"
#include "online/cloudsave/PopupManager.h"
#include "online/server/GameServerConfig.h"
#include "online/server/NetworkJson.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"

#include <filesystem>
#include <memory>

using namespace engine;
using nlohmann::json;

namespace {
constexpr const char* kQuestFile = "uq.txt";
constexpr const char* kShopFile = "shop_data.txt";
// The save documents of the backup, by key, with the keeper's readers.
struct DocumentKey {
    const char* key;
    const char* file;
    void (DataKeeper::*set)(const std::string&);
    std::string (DataKeeper::*get)();
};
// Backup, validation, restore and the copies set aside all walk this table. A new row therefore
// reaches each of them, but it also makes SaveDataFromServer refuse older backups that lack its
// key, because an empty document does not read.
const DocumentKey kDocuments[] = {
    {"pd", DataKeeper::kPlayerDataFile, &DataKeeper::SetPlayerDataFromJson, &DataKeeper::GetPlayerDataJson},
    {"ps", DataKeeper::kPlayerShipFile, &DataKeeper::SetPlayerShipFromJson, &DataKeeper::GetPlayerShipJson},
    {"pp", DataKeeper::kPlayerProgressFile, &DataKeeper::SetPlayerProgressFromJson,
     &DataKeeper::GetPlayerProgressJson},
    {"pi", DataKeeper::kPlayerInappFile, &DataKeeper::SetPlayerInappFromJson,
     &DataKeeper::GetPlayerInappJson},
    {"t", DataKeeper::kTrackingDataFile, &DataKeeper::SetTrackingFromJson, &DataKeeper::GetTrackingJson},
    {"pt", DataKeeper::kPilotTrainingFile, &DataKeeper::SetPilotTrainingFromJson,
     &DataKeeper::GetPilotTrainingJson},
};

int Now() {
    return static_cast<int>(Static::CurrentTimeInSecond());
}

// A missing key and a value of another type both give empty text, so a malformed server document
// causes no exception here.
std::string TextOf(const json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int NumberOf(const json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// A save document reads when it is plain or scrambled JSON holding one object.
bool DocumentReads(const std::string& text) {
    if (text.empty())
        return false;
    try {
        return NetworkJson::ParseObject(Static::Decrypt(text)).has_value();
    } catch (const std::exception&) {
        return false; // scrambled text that does not unscramble
    }
}

template <typename T> int IndexOf(const std::vector<T>& list, const T& value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return static_cast<int>(i);
    return -1;
}

// The server's document, held while the player answers, by every copy of the answer handler at once.
std::shared_ptr<const json> Keep(json document) {
    return std::make_shared<const json>(std::move(document));
}

// Drops, from the last entry to the first, every entry older than window seconds.
void Prune(std::vector<std::string>& ids, std::vector<int>& times, int window) {
    int now = Now();
    // Going backwards keeps the indexes still to be visited valid after an erase. With a window of
    // 100 at time 1000, the times 850, 950 and 900 lose only 850, since an age of exactly 100
    // stays. Both lists must have the same length, as one index serves both.
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i)
        if (now - times[i] > window) {
            ids.erase(ids.begin() + i);
            times.erase(times.begin() + i);
        }
}

// A missing source is no error, since there is nothing to keep. A failed copy is only logged and
// does not stop the restore, and each new copy overwrites the one set aside before.
void CopyAside(const std::string& folder, const std::string& file) {
    std::error_code error;
    std::filesystem::path from = std::filesystem::path(folder) / file;
    if (!std::filesystem::exists(from, error))
        return;
    std::filesystem::copy_file(from, from.string() + SyncDataManager::kSetAsideSuffix,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        Log::Warning("Could not set {} aside before the restore: {}", file, error.message());
}
// The length of a history stored in the settings. Each entry was stored under a key of its own, so a
// count beyond the keys the store holds was never written by the game (an edited file can hold any
// number, and reading that many entries would take the start's memory and time): it reads as unset.
int HistoryCount(const char* key) {
    int count = SettingsStore::GetInt(key);
    if (count >= 0 && static_cast<size_t>(count) <= SettingsStore::KeyCount())
        return count;
    Log::Warning("settings: \"{}\" {} is not a history length; read as 0", key, count);
    return 0;
}
} // namespace

// This and myId read the same setting, so that the id and the type sent in a request belong
// together. Code that changes "fbsync" switches both at once.
SyncData::DeviceType SyncDataManager::deviceType() const {
    return SettingsStore::GetInt("fbsync") == 1 ? SyncData::DeviceType::FACEBOOK
                                                : SyncData::DeviceType::ANDROID;
}

std::string SyncDataManager::myId() const {
    return SettingsStore::GetInt("fbsync") == 1 ? SettingsStore::GetString("fbid") : Static::GetDeviceId();
}

void SyncDataManager::Awake() {
    // A later copy stops here, leaving the settings to the instance that already holds the place.
    if (!ClaimPersistentInstance(instance, this))
        return;
    std::error_code error;
    bool hasSave = std::filesystem::exists(
        std::filesystem::path(Static::strPathSavedRData()) / DataKeeper::kPlayerDataFile, error);
    // The stored flag counts only while the player data file exists. After the save is deleted the
    // device is treated as never synced, so losing focus does not upload a fresh save over the
    // server's backup.
    haveUEverSyncBefore = hasSave && SettingsStore::GetInt("datasynced") == 1;
    haveUEverSyncFBBefore = SettingsStore::GetInt("fbdatasynced") == 1;
}

// Reads back what SetPref wrote: a count, then numbered keys such as "sync0" with "synctime0". Id
// and time are pushed together, which keeps the paired lists the same length.
void SyncDataManager::Start() {
    for (int i = 0; i < HistoryCount("synccount"); ++i) {
        syncedDeviceIDs.push_back(SettingsStore::GetString("sync" + std::to_string(i)));
        syncedDeviceIDTimes.push_back(SettingsStore::GetInt("synctime" + std::to_string(i)));
    }
    for (int i = 0; i < HistoryCount("syncfbcount"); ++i) {
        syncedFBIds.push_back(SettingsStore::GetString("syncfb" + std::to_string(i)));
        syncedFBIdTimes.push_back(SettingsStore::GetInt("syncfbtime" + std::to_string(i)));
    }
    for (int i = 0; i < HistoryCount("syncdevicefbidcount"); ++i)
        syncedFBIDs.push_back(
            SyncedFBID::FromJson(SettingsStore::GetString("syncdevicefbid" + std::to_string(i))));
}

void SyncDataManager::OnApplicationFocus(bool focused) {
    GameData* registry = GameData::Instance();
    // Runs only when focus is lost. Before the first sync, or while a restore question is open, an
    // upload could replace the very backup that the player may still want.
    if (focused || !haveUEverSyncBefore || restoreCheckWaiting || !registry || !registry->dataKeeper)
        return;
    registry->dataKeeper->SaveAllData();
    BackupToServer(*registry->dataKeeper, registry->questKeeper.get());
}

// Refuses while a restore check is open and after a load has run out of retries, because the state
// of the server's backup is then unsettled and the local save could overwrite it.
void SyncDataManager::BackupData() {
    if (!thisSessionGetBackupFail && !restoreCheckWaiting)
        BackupWithRegistry();
}

// Has no guard of its own: the restore checks call it while restoreCheckWaiting is still set, when
// BackupData would refuse.
void SyncDataManager::BackupWithRegistry() {
    GameData* registry = GameData::Instance();
    if (registry && registry->dataKeeper)
        BackupToServer(*registry->dataKeeper, registry->questKeeper.get());
}

// The save documents go in as strings inside the outer JSON, not as nested objects, and TextOf
// expects them that way on restore. The social histories are strings as well, as ReadSyncedFBIDs
// skips entries of other types.
std::string SyncDataManager::BuildDocument(DataKeeper& keeper) {
    json fbEntries = json::array();
    for (const SyncedFBID& entry : syncedFBIDs)
        fbEntries.push_back(entry.ToJson());
    nlohmann::ordered_json document;
    document["syncedids"] = syncedDeviceIDs;
    document["syncedidtimes"] = syncedDeviceIDTimes;
    document["syncedfbid"] = fbEntries;
    for (const DocumentKey& d : kDocuments)
        document[d.key] = (keeper.*d.get)();
    // The quest store writes its file after every change, so the file is the store's current text.
    document["uq"] = SaveLoad::LoadText(Static::strPathSavedData(), kQuestFile);
    std::error_code error;
    // The key is left out when there is no shop file; SaveDataFromServer then leaves the local
    // shop file alone.
    if (std::filesystem::exists(std::filesystem::path(Static::strPathSavedData()) / kShopFile, error))
        document["sd"] = SaveLoad::LoadText(Static::strPathSavedData(), kShopFile);
    // These top-level figures let the comparison dialog describe the save without opening its
    // documents. The level is one below the keeper's maximum and not below 0, so 12 gives 11 and 0
    // gives 0; GetCurrentSaveCompare has to use the same formula for the two sides to be
    // comparable.
    document["mcl"] = std::max(0, keeper.GetMaxLevel() - 1);
    document["g"] = keeper.Gold();
    document["c"] = keeper.Crystal();
    document["usc"] = keeper.GetShipCount();
    document["tsul"] = keeper.GetTotalShipUpgradeLevels();
    document["st"] = Now();
    return document.dump();
}

void SyncDataManager::BackupToServer(DataKeeper& dataKeeper, QuestKeeper* /*questKeeper*/) {
    // Must come before BuildDocument, which copies the history times into the upload.
    MyBackupTime();
    SyncData::SaveRequest request;
    std::string id = myId();
    request.data = SyncData::SaveData{id, BuildDocument(dataKeeper)};
    request.deviceType = deviceType();
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kBackupSender,
                        [this, id](const GameServerReply& reply) {
                            if (reply.outcome != GameServerReply::Outcome::Body) {
                                Log::Info("Result Null");
                                return;
                            }
                            auto response = reply.Read<SyncData::SaveResponse>();
                            if (!response) {
                                Log::Info("Backup response null");
                                return;
                            }
                            Log::Info("Backup response status: {}", response->status);
                            // The id is the player's own and stays out of the log.
                            Log::Info("Backup Done with id of length {} DeviceType {}", id.size(),
                                      deviceType() == SyncData::DeviceType::FACEBOOK ? "FACEBOOK"
                                                                                     : "ANDROID");
                        });
}

// Refreshes the times of ids already in the lists and adds none. The change stays in memory until
// SetPref next runs.
bool SyncDataManager::MyBackupTime() {
    if (int i = IndexOf(syncedDeviceIDs, Static::GetDeviceId()); i >= 0)
        syncedDeviceIDTimes[i] = Now();
    if (deviceType() == SyncData::DeviceType::FACEBOOK)
        if (int i = IndexOf(syncedFBIds, SettingsStore::GetString("fbid")); i >= 0)
            syncedFBIdTimes[i] = Now();
    return true;
}

// The caller must have checked that reply.data is set. An unreadable document comes back as
// nullopt, and the restore checks then finish without touching the save.
std::optional<json> SyncDataManager::ParseDocument(const SyncData::LoadResponse& reply) {
    std::optional<json> document = NetworkJson::ParseObject(reply.data->data);
    if (!document)
        Log::Warning("The server's backup document is not a JSON object within the save files' limits; "
                     "nothing is restored");
    return document;
}

// The lists are emptied first, so a document without usable histories leaves them empty. An id and
// its time are taken or dropped as a pair: the ids "a", 5, "b" with the times 1, 2 leave only "a"
// with 1.
void SyncDataManager::ReadDeviceHistory(const json& document) {
    syncedDeviceIDs.clear();
    syncedDeviceIDTimes.clear();
    auto ids = document.find("syncedids");
    auto times = document.find("syncedidtimes");
    if (ids == document.end() || times == document.end() || !ids->is_array() || !times->is_array())
        return;
    for (size_t i = 0; i < std::min(ids->size(), times->size()); ++i)
        if ((*ids)[i].is_string() && (*times)[i].is_number_integer()) {
            syncedDeviceIDs.push_back((*ids)[i].get<std::string>());
            syncedDeviceIDTimes.push_back((*times)[i].get<int>());
        }
}

void SyncDataManager::ReadSyncedFBIDs(const json& document) {
    syncedFBIDs.clear();
    auto entries = document.find("syncedfbid");
    if (entries == document.end() || !entries->is_array())
        return;
    for (const json& entry : *entries)
        if (entry.is_string())
            syncedFBIDs.push_back(SyncedFBID::FromJson(entry.get<std::string>()));
}

// Adds this device or renews its time, so that the device does not age out of the window while it
// keeps syncing.
void SyncDataManager::TouchThisDevice() {
    if (int i = IndexOf(syncedDeviceIDs, Static::GetDeviceId()); i >= 0) {
        syncedDeviceIDTimes[i] = Now();
    } else {
        syncedDeviceIDs.push_back(Static::GetDeviceId());
        syncedDeviceIDTimes.push_back(Now());
    }
}

// A sync under the social id sets both marks. The first one is what allows the upload on losing
// focus.
void SyncDataManager::MarkSynced(bool underSocialId) {
    haveUEverSyncBefore = true;
    SettingsStore::SetInt("datasynced", 1);
    if (underSocialId) {
        haveUEverSyncFBBefore = true;
        SettingsStore::SetInt("fbdatasynced", 1);
    }
}

void SyncDataManager::Finish(const Action& action, bool restored) {
    // Lowered before the action runs, so the action can already call BackupData.
    restoreCheckWaiting = false;
    if (action)
        action(restored);
}

// The answer true means taking the server's save. Without a popup the local save is kept. A
// document without "mcl" has no figures to compare, so a plain yes or no question takes the place
// of the comparison.
void SyncDataManager::OfferServerSave(const json& document, std::function<void(bool)> answer) {
    PopupManager* popup = PopupManager::Instance();
    if (!popup) {
        answer(false);
        return;
    }
    if (document.contains("mcl"))
        popup->ShowSaveFileCompare(GetCurrentSaveCompare(), GetOldSaveCompare(document), std::move(answer));
    else
        popup->Show("lb_inform", "lb_restore_asking", PopupType::Confirm, "btn_yes", "btn_no",
                    std::move(answer));
}

// Loads the backup of the social id, checks the device limit, merges histories, switches to the
// social id and then asks about the save. An empty fbId means the stored one. With backupFirst the
// local save is also uploaded, before the switch and again if the player declines the server's
// save.
void SyncDataManager::CheckRestoreFB(Action action, const std::string& fbId, bool backupFirst) {
    restoreCheckWaiting = true;
    std::string id = fbId.empty() ? SettingsStore::GetString("fbid") : fbId;
    GameServer::Request(
        *this, GameServerConfig::ServerEndpoint(), SyncData::LoadRequest(id, SyncData::DeviceType::FACEBOOK),
        kSender, [this, action, fbId, backupFirst](const GameServerReply& reply) {
            auto response = reply.Read<SyncData::LoadResponse>();
            if (LoadFailed(response, reply, fbCheckTime, action, [this, action, fbId, backupFirst] {
                    return ReRequestFB(action, fbId, backupFirst);
                }))
                return;
            if (!response->data) {
                Log::Info("Data Null or You have no backup on server");
                // With no backup under this id there is no device history to respect, so it starts
                // again with this device alone.
                syncedDeviceIDs = {Static::GetDeviceId()};
                syncedDeviceIDTimes = {Now()};
                SetPref();
                // The order of these three lines matters because myId reads "fbsync" at the time
                // of the upload. The first backup goes out under the id used so far, the second
                // under the stored social id.
                BackupWithRegistry();
                SettingsStore::SetInt("fbsync", 1);
                BackupWithRegistry();
                MarkSynced(true);
                Finish(action, false);
                return;
            }
            std::optional<json> document = ParseDocument(*response);
            if (!document) {
                Finish(action, false);
                return;
            }
            ReadDeviceHistory(*document);
            // Old entries go before the count is taken, so a device unused for longer than the
            // window frees its place. A device already listed passes even when the list is full:
            // with a limit of 3 and three recent entries a fourth device is refused, but each of
            // the three may go on.
            Prune(syncedDeviceIDs, syncedDeviceIDTimes, kDeviceWindowSeconds);
            if (static_cast<int>(syncedDeviceIDs.size()) >= maxSyncDevice &&
                IndexOf(syncedDeviceIDs, Static::GetDeviceId()) < 0) {
                if (PopupManager* popup = PopupManager::Instance())
                    popup->Show("lb_inform", "lb_lockdevicesync", PopupType::Inform, "btn_ok", "", nullptr);
                Finish(action, false);
                return;
            }
            ReadSyncedFBIDs(*document);
            // Adds the social ids that the document lists for this device to the local ones. Ids
            // already known keep their local time.
            for (const SyncedFBID& entry : syncedFBIDs)
                if (entry.deviceID == Static::GetDeviceId())
                    for (size_t i = 0; i < entry.syncedFBIDs.size(); ++i)
                        if (IndexOf(syncedFBIds, entry.syncedFBIDs[i]) < 0) {
                            syncedFBIds.push_back(entry.syncedFBIDs[i]);
                            syncedFBIdTimes.push_back(entry.syncedFBIDTimes[i]);
                        }
            TouchThisDevice();
            // Follows the merge because SetPref copies the merged social history into this
            // device's entry, which the next backup uploads.
            SetPref();
            // Still under the id used before the switch, so the local progress has a copy there
            // before a restore can replace it.
            if (backupFirst)
                BackupWithRegistry();
            SettingsStore::SetInt("fbsync", 1);
            // The player answers after this callback has returned, so the document moves into
            // shared ownership and the answer handler carries it along.
            auto offered = Keep(std::move(*document));
            OfferServerSave(*offered, [this, action, backupFirst, offered](bool takeServer) {
                bool restored = takeServer && SaveDataFromServer(*offered);
                // By now "fbsync" is set, so this upload replaces the social id's backup with the
                // local save the player chose to keep.
                if (!takeServer && backupFirst)
                    BackupWithRegistry();
                MarkSynced(true);
                Finish(action, restored);
            });
        });
}

// Checks under the device id and moves on to the social backup if the document links this device
// to an account. Otherwise it offers the device's own backup.
void SyncDataManager::CheckRestoreDeviceId(Action action, bool replaceData) {
    restoreCheckWaiting = true;
    GameServer::Request(
        *this, GameServerConfig::ServerEndpoint(),
        SyncData::LoadRequest(Static::GetDeviceId(), SyncData::DeviceType::ANDROID), kSender,
        [this, action, replaceData](const GameServerReply& reply) {
            auto response = reply.Read<SyncData::LoadResponse>();
            if (LoadFailed(response, reply, deviceCheckTime, action,
                           [this, action, replaceData] { return ReRequestDevice(action, replaceData); }))
                return;
            if (!response->data) {
                Log::Info("Data Null or You have no backup on server");
                // Having no backup also counts as a completed sync; from here on, losing focus
                // uploads the save.
                MarkSynced(false);
                Finish(action, false);
                return;
            }
            std::optional<json> document = ParseDocument(*response);
            if (!document) {
                Finish(action, false);
                return;
            }
            ReadDeviceHistory(*document);
            ReadSyncedFBIDs(*document);
            // The social history is replaced here, whereas CheckRestoreFB merges into it.
            syncedFBIds.clear();
            syncedFBIdTimes.clear();
            for (const SyncedFBID& entry : syncedFBIDs)
                if (entry.deviceID == Static::GetDeviceId()) {
                    syncedFBIds.insert(syncedFBIds.end(), entry.syncedFBIDs.begin(), entry.syncedFBIDs.end());
                    syncedFBIdTimes.insert(syncedFBIdTimes.end(), entry.syncedFBIDTimes.begin(),
                                           entry.syncedFBIDTimes.end());
                }
            SetPref();
            if (!syncedFBIds.empty()) {
                Log::Info("Use fb");
                // The id has to be stored because CheckRestoreFB does not store it, while later
                // backups read it through myId. The action is handed on and Finish is left to that
                // check, so restoreCheckWaiting stays set in between.
                SettingsStore::SetString("fbid", syncedFBIds.back());
                CheckRestoreFB(action, syncedFBIds.back(), false);
                return;
            }
            Log::Info("Use device");
            auto offered = Keep(std::move(*document));
            OfferServerSave(*offered, [this, action, offered](bool takeServer) {
                bool restored = takeServer && SaveDataFromServer(*offered);
                MarkSynced(false);
                Finish(action, restored);
            });
        });
}

// Returns true when the reply was handled here, and the caller must then stop. Status 0 without
// data is not a failure but an empty backup, which the callers treat themselves.
bool SyncDataManager::LoadFailed(const std::optional<SyncData::LoadResponse>& response,
                                 const GameServerReply& reply, int& triesLeft, const Action& action,
                                 const std::function<Routine()>& again) {
    if (response && response->status == 0)
        return false;
    Log::Info("{}", reply.outcome == GameServerReply::Outcome::Body ? "Response NUll or status != 0"
                                                                    : "Result NUll");
    // The counter is the caller's own member, so the two checks count separately. Starting at 2,
    // the first two failures each schedule a retry and the third ends the check, which also blocks
    // BackupData.
    if (triesLeft <= 0) {
        thisSessionGetBackupFail = true;
        Finish(action, false);
    } else {
        --triesLeft;
        StartRoutine(again());
    }
    return true;
}

// The arguments are taken by value because they must survive the wait, when the reply handler that
// started the routine has already returned.
Routine SyncDataManager::ReRequestFB(Action action, std::string fbId, bool backupFirst) {
    co_await WaitForSeconds(kRetryDelaySeconds);
    CheckRestoreFB(std::move(action), fbId, backupFirst);
}

Routine SyncDataManager::ReRequestDevice(Action action, bool replaceData) {
    co_await WaitForSeconds(kRetryDelaySeconds);
    CheckRestoreDeviceId(std::move(action), replaceData);
}

// Replaces the local save with the backup, in an order that keeps a bad document from doing harm:
// first each document is tested, then a separate keeper is filled, then the old files are copied,
// and only then is anything overwritten. The result is true only when each write succeeded.
bool SyncDataManager::SaveDataFromServer(const json& node) {
    GameData* registry = GameData::Instance();
    if (!registry)
        return false;
    for (const DocumentKey& d : kDocuments)
        if (!DocumentReads(TextOf(node, d.key))) {
            Log::Warning("The backup's document \"{}\" does not read; the local save is kept", d.key);
            return false;
        }
    auto keeper = std::make_unique<DataKeeper>(true, registry->KeeperServices());
    for (const DocumentKey& d : kDocuments)
        (keeper.get()->*d.set)(TextOf(node, d.key));

    const std::string documents = Static::strPathSavedRData();
    const std::string data = Static::strPathSavedData();
    // The copies must be made before SaveAllData, which writes the restored data to these files.
    for (const DocumentKey& d : kDocuments)
        CopyAside(documents, d.file);
    CopyAside(data, kQuestFile);
    CopyAside(data, kShopFile);

    // The previous keeper is given up here, so a raw pointer taken from the registry earlier must
    // not be used after this line.
    registry->dataKeeper = std::move(keeper);
    bool written = registry->dataKeeper->SaveAllData();
    std::string error;
    // A failed write does not end the restore, since the new keeper is already in place; the
    // remaining files are still written and the failure shows in the result.
    if (!SaveLoad::SaveText(data, kQuestFile, TextOf(node, "uq"), &error)) {
        Log::Warning("Restore: {} not written: {}", kQuestFile, error);
        written = false;
    }
    // The quest store is remade from the file just written, so the restored quests are the ones played.
    registry->InitQuest();
    if (node.contains("sd") && !SaveLoad::SaveText(data, kShopFile, TextOf(node, "sd"), &error)) {
        Log::Warning("Restore: {} not written: {}", kShopFile, error);
        written = false;
    }
    return written;
}

SaveCompare SyncDataManager::GetCurrentSaveCompare() {
    GameData* registry = GameData::Instance();
    std::unique_ptr<DataKeeper> loaded;
    DataKeeper* keeper = registry ? registry->dataKeeper.get() : nullptr;
    // Without a running keeper a temporary one supplies the figures. The local owner keeps it
    // alive until they have been copied.
    if (!keeper) {
        loaded = std::make_unique<DataKeeper>(false,
                                              registry ? registry->KeeperServices() : DataKeeper::Services{});
        keeper = loaded.get();
    }
    SaveCompare compare;
    compare.maxCampainLevel = std::max(0, keeper->GetMaxLevel() - 1);
    compare.gold = keeper->Gold();
    compare.crystal = keeper->Crystal();
    compare.shipUnlockedCount = keeper->GetShipCount();
    compare.totalShipUpgradeLevel = keeper->GetTotalShipUpgradeLevels();
    compare.syncTime = Now();
    return compare;
}

SaveCompare SyncDataManager::GetOldSaveCompare(const json& node) {
    // Filled by position, so the order must follow the fields of SaveCompare. They are all int,
    // and a swapped pair would compile without complaint.
    return SaveCompare{NumberOf(node, "mcl"), NumberOf(node, "g"),    NumberOf(node, "c"),
                       NumberOf(node, "usc"), NumberOf(node, "tsul"), NumberOf(node, "st")};
}

std::string SyncDataManager::LastSyncFBID() const {
    // The last entry is the one added last, not the one used last: AbleToLoginFB renews a known
    // id's time without moving it.
    return syncedFBIds.empty() ? std::string() : syncedFBIds.back();
}

// Not a mere query: an accepted id is recorded with the current time and stored. Expired ids are
// dropped first to free places, and a known id passes even when the list is full. With a limit of
// 2 and A and B listed, A is accepted and renewed while C is refused with a popup.
bool SyncDataManager::AbleToLoginFB(const std::string& fbId) {
    Prune(syncedFBIds, syncedFBIdTimes, kFbWindowSeconds);
    int known = IndexOf(syncedFBIds, fbId);
    if (static_cast<int>(syncedFBIds.size()) < maxSyncFB || known >= 0) {
        if (known >= 0) {
            syncedFBIdTimes[known] = Now();
        } else {
            syncedFBIds.push_back(fbId);
            syncedFBIdTimes.push_back(Now());
        }
        SetPref();
        return true;
    }
    if (PopupManager* popup = PopupManager::Instance())
        popup->Show("lb_inform", "lb_lockfbsync", PopupType::Inform, "btn_ok", "", nullptr);
    return false;
}

// Only the counts say how much is valid. When a list shrinks from 3 to 2, "sync2" is left in the
// store, but Start reads just the entries 0 and 1.
void SyncDataManager::SetPref() {
    SettingsStore::SetInt("synccount", static_cast<int>(syncedDeviceIDs.size()));
    for (size_t i = 0; i < syncedDeviceIDs.size(); ++i) {
        SettingsStore::SetString("sync" + std::to_string(i), syncedDeviceIDs[i]);
        SettingsStore::SetInt("synctime" + std::to_string(i), syncedDeviceIDTimes[i]);
    }
    SettingsStore::SetInt("syncfbcount", static_cast<int>(syncedFBIds.size()));
    for (size_t i = 0; i < syncedFBIds.size(); ++i) {
        SettingsStore::SetString("syncfb" + std::to_string(i), syncedFBIds[i]);
        SettingsStore::SetInt("syncfbtime" + std::to_string(i), syncedFBIdTimes[i]);
    }
    SyncedFBID* mine = nullptr;
    for (SyncedFBID& entry : syncedFBIDs)
        if (entry.deviceID == Static::GetDeviceId())
            mine = &entry;
    // The entry is added only after the search has ended, because growing the vector would
    // invalidate pointers into it. The list does not grow again while mine is in use.
    if (!mine)
        mine = &syncedFBIDs.emplace_back(SyncedFBID{Static::GetDeviceId(), {}, {}});
    mine->syncedFBIDs = syncedFBIds;
    mine->syncedFBIDTimes = syncedFBIdTimes;
    SettingsStore::SetInt("syncdevicefbidcount", static_cast<int>(syncedFBIDs.size()));
    for (size_t i = 0; i < syncedFBIDs.size(); ++i)
        SettingsStore::SetString("syncdevicefbid" + std::to_string(i), syncedFBIDs[i].ToJson());
}

// Despite its name it changes no save: it hands the parsed document to the action, or nullopt when
// there is no reply, no data or no readable document. It does not retry and leaves
// restoreCheckWaiting alone.
void SyncDataManager::RestoreFromServer(std::function<void(const std::optional<json>&)> action) {
    GameServer::Request(
        *this, GameServerConfig::ServerEndpoint(), SyncData::LoadRequest(myId(), deviceType()), kSender,
        [action](const GameServerReply& reply) {
            auto response = reply.Read<SyncData::LoadResponse>();
            std::optional<json> document;
            if (response && response->data)
                document = ParseDocument(*response);
            else
                Log::Info("{}", reply.outcome == GameServerReply::Outcome::Body ? "Response or Data Null"
                                                                                : "Result NUll");
            if (action)
                action(document);
        });
}
