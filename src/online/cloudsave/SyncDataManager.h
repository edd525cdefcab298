#pragma once

#include "online/cloudsave/SaveCompare.h"
#include "online/cloudsave/SyncedFBID.h"
#include "online/records/SyncDataRecords.h"
#include "online/server/GameServer.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DataKeeper;
class QuestKeeper;

// Copies the player's whole save to the game server and brings it back. A backup is sent on every
// focus loss once the device has been through a restore check; a restore check asks the server for
// the backup under an id, enforces the device and social-id limits and offers the server's copy.
// Persistent: the first copy lives across scenes, later copies destroy their object.
class SyncDataManager : public engine::Component {
public:
    using Action = std::function<void(bool restored)>;
    static constexpr int maxSyncDevice = 5;
    static constexpr int maxSyncFB = 3;
    static constexpr int kDeviceWindowSeconds = 604800;
    static constexpr int kFbWindowSeconds = 2592000;
    static constexpr float kRetryDelaySeconds = 0.2f;
    static constexpr GameServer::Copy kSender{3, "Request Successful", false};
    // The backup is the one request that must go out when the game is left.
    static constexpr GameServer::Copy kBackupSender{3, "Request Successful", false, true};

    static SyncDataManager* Instance() { return instance.get(); }

    bool HaveUEverSyncBefore() const { return haveUEverSyncBefore; }
    bool HaveUEverSyncFBBefore() const { return haveUEverSyncFBBefore; }
    SyncData::DeviceType deviceType() const;
    std::string myId() const;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

    void BackupData();
    void BackupToServer(DataKeeper& dataKeeper, QuestKeeper* questKeeper);
    void CheckRestoreFB(Action action, const std::string& fbId, bool backupFirst);
    void CheckRestoreDeviceId(Action action, bool replaceData);
    // Replaces the local save by a backup document. Every document is read into a new keeper first;
    // when any does not read, nothing local changes and the answer is false. The old files are copied
    // aside (name + kSetAsideSuffix) before the new ones are written.
    bool SaveDataFromServer(const nlohmann::json& node);
    SaveCompare GetCurrentSaveCompare();
    static SaveCompare GetOldSaveCompare(const nlohmann::json& node);
    std::string LastSyncFBID() const;
    bool AbleToLoginFB(const std::string& fbId);
    void SetPref();
    bool MyBackupTime();
    void RestoreFromServer(std::function<void(const std::optional<nlohmann::json>&)> action);

    static constexpr const char* kSetAsideSuffix = ".before_restore";

    // The histories, index by index.
    std::vector<std::string> syncedDeviceIDs;
    std::vector<int> syncedDeviceIDTimes;
    std::vector<std::string> syncedFBIds;
    std::vector<int> syncedFBIdTimes;
    std::vector<SyncedFBID> syncedFBIDs;
    int fbCheckTime = 2;
    int deviceCheckTime = 2;
    bool thisSessionGetBackupFail = false;
    // A restore check is waiting for its reply or for the player's answer: no backup may overwrite
    // the server's copy meanwhile.
    bool restoreCheckWaiting = false;

private:
    engine::Routine ReRequestFB(Action action, std::string fbId, bool backupFirst);
    engine::Routine ReRequestDevice(Action action, bool replaceData);
    // Whether a restore check's load failed; it is then asked `again` while tries are left, else the
    // action finishes with no backup for this session.
    bool LoadFailed(const std::optional<SyncData::LoadResponse>& response, const GameServerReply& reply,
                    int& triesLeft, const Action& action, const std::function<engine::Routine()>& again);
    std::string BuildDocument(DataKeeper& dataKeeper);
    // The server's save, offered through the comparison dialog or the plain question.
    void OfferServerSave(const nlohmann::json& document, std::function<void(bool)> answer);
    void ReadDeviceHistory(const nlohmann::json& document);
    void ReadSyncedFBIDs(const nlohmann::json& document);
    void TouchThisDevice();
    void MarkSynced(bool underSocialId);
    void Finish(const Action& action, bool restored);
    void BackupWithRegistry();
    static std::optional<nlohmann::json> ParseDocument(const SyncData::LoadResponse& reply);

    bool haveUEverSyncBefore = false;
    bool haveUEverSyncFBBefore = false;
    static inline engine::Ref<SyncDataManager> instance;
};
