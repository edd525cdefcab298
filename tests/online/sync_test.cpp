/*
 * Runs the cloud save manager against a local game server that records requests and can be told to
 * fail. Each backup test starts a check by device id or social id and steps frames until the
 * callback has run or a dialog is up. It then reads the result from the stored settings, the
 * keeper, the files on disk and the server's request list. Check and backup are tied together: a
 * focus loss sends a backup once a check has been answered, and none while one is pending or after
 * one has failed. The last test drives the dialog class directly.
 */
#include "online_fixture.h"

#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "online/cloudsave/SyncDataManager.h"
#include "online/records/SyncDataRecords.h"
#include "progression/quests/IQuest.h"
#include "progression/quests/QuestKeeper.h"

#include "engine/formats/MsgPackRecord.h"
#include "engine/gui/Text.h"
#include "engine/io/Files.h"
#include "engine/loop/Time.h"

#include <nlohmann/json.hpp>

#include <filesystem>

using nlohmann::json;
using onlinetest::Device;
using testsupport::LocalGameServer;

namespace {
// The home scene's own manager.
SyncDataManager* MakeManager() {
    return SyncDataManager::Instance();
}

// Counts received requests by raw type number. The fault test below uses 3 for the request a check
// sends and 2 for the one a backup sends.
size_t SyncCountOfType(const LocalGameServer& server, int64_t type) {
    auto types = server.RequestTypes();
    return static_cast<size_t>(std::count(types.begin(), types.end(), type));
}

// The backup requests the server received: (id, device type, document).
struct Backup {
    std::string id;
    SyncData::DeviceType deviceType;
    // nlohmann::json sorts object keys by name, so the order in which the keys were sent can be
    // read from the text kept beside it, not from here.
    json document;
    std::string text;
};
// Decodes the whole request list afresh on each call and returns the backups in the order of that
// list. Bodies that do not decode as a save request, or that carry no data, are skipped, so check
// requests do not disturb the counts. A backup whose document is not JSON makes json::parse throw
// and fails the test.
std::vector<Backup> Backups(const LocalGameServer& server) {
    std::vector<Backup> backups;
    for (const std::string& body : server.Requests())
        if (auto save = engine::MsgPackRecord::Decode<SyncData::SaveRequest>(body);
            save && save->type == SyncData::RequestType::Save && save->data)
            backups.push_back(
                {save->data->id, save->deviceType, json::parse(save->data->data), save->data->data});
    return backups;
}

// A backup document as a device of the game writes it, with the histories given.
json Document(const std::vector<std::string>& devices, const std::vector<int>& times,
              bool withCompare = true) {
    json d;
    d["syncedids"] = devices;
    // Runs parallel to the device ids: entry i is the time, in seconds, at which device i was last
    // seen.
    d["syncedidtimes"] = times;
    d["syncedfbid"] = json::array();
    // The player sections come from a keeper built on the spot. The restore test below builds one
    // in the same way to read the save on disk, so call this while the device whose data folder is
    // meant is in place.
    DataKeeper keeper(false, {});
    d["pd"] = keeper.GetPlayerDataJson();
    d["ps"] = keeper.GetPlayerShipJson();
    d["pp"] = keeper.GetPlayerProgressJson();
    d["pi"] = keeper.GetPlayerInappJson();
    d["t"] = keeper.GetTrackingJson();
    d["pt"] = keeper.GetPilotTrainingJson();
    d["uq"] = "";
    // These are the figures the comparison dialog is built from. With them an offer opens that
    // dialog; without them the manager falls back to a plain yes or no question. The gold of 777
    // is a fixed number, independent of the gold in the keeper's sections.
    if (withCompare) {
        d["mcl"] = 4;
        d["g"] = 777;
        d["c"] = 5;
        d["usc"] = 1;
        d["tsul"] = 3;
        d["st"] = 1700000000;
    }
    return d;
}

// Records the answer to a check. Look at called before restored: restored is false both before an
// answer and after a refusal.
struct Outcome {
    bool called = false;
    bool restored = false;
    // The callback holds a pointer to this object, so an Outcome must stay where it is, neither
    // moved nor destroyed, until the answer has come or can no longer come.
    SyncDataManager::Action action() {
        return [this](bool r) {
            called = true;
            restored = r;
        };
    }
};
} // namespace

TEST(CloudBackup, NoBackupBeforeACheckThenOneOnEachFocusLoss) {
    LocalGameServer server;
    Device device(server);
    SyncDataManager* sync = MakeManager();
    device.host.Step();
    sync->OnApplicationFocus(false);
    // Half a second of frames gives a wrongly sent backup the time to reach the server, so that
    // the empty list means something.
    device.host.StepSeconds(0.5);
    EXPECT_TRUE(Backups(server).empty()) << "a fresh installation backs nothing up";

    Outcome outcome;
    // The server holds nothing for this id, so the check ends without a dialog and answers false.
    // It still counts as a completed check: datasynced becomes 1, and that is what lets the next
    // focus loss send a backup.
    sync->CheckRestoreDeviceId(outcome.action(), false);
    ASSERT_TRUE(device.Until([&] { return outcome.called; }));
    EXPECT_FALSE(outcome.restored);
    EXPECT_TRUE(sync->HaveUEverSyncBefore());
    EXPECT_EQ(engine::SettingsStore::GetInt("datasynced"), 1);

    // Moves the gold off its starting amount, so that the "g" figure checked below has to come
    // from the keeper's present state.
    device.keeper().AddGold(1234);
    sync->OnApplicationFocus(false);
    ASSERT_TRUE(device.Until([&] { return Backups(server).size() == 1; }));
    Backup backup = Backups(server)[0];
    EXPECT_EQ(backup.id, Static::GetDeviceId());
    EXPECT_EQ(backup.deviceType, SyncData::DeviceType::ANDROID);
    EXPECT_EQ(backup.document["g"], device.keeper().Gold());
    // The keys in the backup's fixed order; "sd" only once the supply-shop file exists.
    std::vector<std::string> keys;
    // ordered_json keeps keys in the order they stand in the text, which the plain json document
    // does not.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(backup.text);
    for (auto& [key, value] : ordered.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"syncedids", "syncedidtimes", "syncedfbid", "pd", "ps", "pp",
                                              "pi", "t", "pt", "uq", "mcl", "g", "c", "usc", "tsul", "st"}));
    EXPECT_FALSE(device.Logged(Static::GetDeviceId())) << "the device id stays out of the log";

    // While a check waits for the player's answer, a focus loss must not overwrite the server's copy.
    server.store().SaveBackup(Static::GetDeviceId(), 1, Document({}, {}).dump());
    Outcome second;
    sync->CheckRestoreDeviceId(second.action(), false);
    // Existing() may be null until a dialog has been made, so it is tested before the panel is.
    ASSERT_TRUE(device.Until(
        [&] { return PopupManager::Existing() && PopupManager::Existing()->panel->activeSelf(); }));
    sync->OnApplicationFocus(false);
    device.host.StepSeconds(0.3);
    // The count is still the 1 from the first half of the test; a second would mean the pending
    // check did not hold the backup back.
    EXPECT_EQ(Backups(server).size(), 1u);
    // Keeping the local save answers false, the same answer as finding no backup, and it releases
    // the hold: the focus loss after it brings the count to 2.
    device.TapOn(device.DialogButton("Panel/SaveComparePopup/LocalSave"));
    ASSERT_TRUE(device.Until([&] { return second.called; }));
    EXPECT_FALSE(second.restored);
    sync->OnApplicationFocus(false);
    EXPECT_TRUE(device.Until([&] { return Backups(server).size() == 2; }));
}

TEST(CloudBackup, AnEmptyServerGetsTwoBackupsOnTheFirstSocialCheck) {
    LocalGameServer server;
    Device device(server);
    SyncDataManager* sync = MakeManager();
    device.host.Step();
    // The social login stores the id before it asks for the check.
    engine::SettingsStore::SetString("fbid", "fb-1");
    Outcome outcome;
    sync->CheckRestoreFB(outcome.action(), "fb-1", true);
    // Waits for the callback and both requests, since the answer alone does not show that both
    // backups have arrived.
    ASSERT_TRUE(device.Until([&] { return outcome.called && Backups(server).size() == 2; }));
    // Both are in flight together and may land in either order.
    auto backups = Backups(server);
    // Sorting by device type puts ANDROID before FACEBOOK, so the index checks below hold
    // whichever request landed first.
    std::sort(backups.begin(), backups.end(),
              [](const Backup& a, const Backup& b) { return a.deviceType < b.deviceType; });
    EXPECT_EQ(backups[0].id, Static::GetDeviceId());
    EXPECT_EQ(backups[1].id, "fb-1");
    EXPECT_EQ(backups[0].deviceType, SyncData::DeviceType::ANDROID);
    EXPECT_EQ(backups[1].deviceType, SyncData::DeviceType::FACEBOOK);
    EXPECT_EQ(engine::SettingsStore::GetInt("fbsync"), 1);
    EXPECT_TRUE(sync->HaveUEverSyncFBBefore());
    // The backup filed under the social id lists the devices that have synced with it, at this
    // point just this one. The device limit tested further down is counted from that list.
    EXPECT_EQ(backups[1].document["syncedids"], json::array({Static::GetDeviceId()}));
}

TEST(CloudBackup, ASecondDeviceRestoresTheFirstsSaveThroughTheComparisonDialog) {
    LocalGameServer server;
    engine::SettingsStore::SetString("fbid", "fb-7");
    int goldOnFirst = 0;
    {
        // Lives in its own block so that the first device is gone before the second is made. The
        // server outlives both and carries the save from one to the other.
        Device first(server);
        engine::SettingsStore::SetString("fbid", "fb-7");
        SyncDataManager* sync = MakeManager();
        first.host.Step();
        first.keeper().AddGold(4321);
        goldOnFirst = first.keeper().Gold();
        Outcome outcome;
        // The id argument is empty, yet the second device later finds this save under fb-7, so the
        // backup is filed under the fbid setting stored above.
        sync->CheckRestoreFB(outcome.action(), "", true);
        ASSERT_TRUE(first.Until([&] { return outcome.called && Backups(server).size() == 2; }));
    }
    Device second(server);
    // A precondition: if both devices held the same gold, the restore checked at the end could not
    // be told from no restore at all.
    ASSERT_NE(second.keeper().Gold(), goldOnFirst);
    // Puts a save file on the second device's disk, so that the restore has something to set
    // aside. Its text is kept for comparison with the file that carries the suffix.
    ASSERT_TRUE(second.keeper().SaveAllData());
    std::string oldDocument = SaveLoad::LoadText(Static::strPathSavedRData(), DataKeeper::kPlayerDataFile);
    SyncDataManager* sync = MakeManager();
    second.host.Step();
    Outcome outcome;
    sync->CheckRestoreFB(outcome.action(), "fb-7", false);
    ASSERT_TRUE(second.Until(
        [&] { return PopupManager::Existing() && PopupManager::Existing()->panel->activeSelf(); }));
    PopupManager* dialog = PopupManager::Existing();
    EXPECT_TRUE(dialog->saveComparePopup->activeSelf()) << "a backup with figures gets the comparison dialog";
    // The server side of the dialog must show the gold the first device earned, read from the
    // figures in its backup.
    auto* serverGold = dialog->transform()->Find("Panel/SaveComparePopup/ServerSave/txt_gold");
    EXPECT_EQ(serverGold->gameObject()->GetComponent<engine::Text>()->text(), std::to_string(goldOnFirst));

    // Both buttons are pressed before the answer is due. The first press decides, so the local
    // choice that follows must not turn the restore into a refusal.
    second.TapOn(second.DialogButton("Panel/SaveComparePopup/ServerSave"));
    second.TapOn(second.DialogButton("Panel/SaveComparePopup/LocalSave"));
    second.host.StepSeconds(1.4);
    EXPECT_FALSE(outcome.called) << "the answer comes 1.5 s after the press";
    // 1.4 s and 0.2 s make 1.6 s, just past the 1.5 s delay, so the two checks pin the answer
    // between those times.
    second.host.StepSeconds(0.2);
    ASSERT_TRUE(outcome.called);
    EXPECT_TRUE(outcome.restored) << "the second press was ignored";
    EXPECT_FALSE(dialog->panel->activeSelf());
    // The running keeper must hold the restored gold as well as the file; otherwise the next save
    // from memory would write the old figures back.
    EXPECT_EQ(second.keeper().Gold(), goldOnFirst);
    // The restored save is on disk, and the old files were set aside first.
    DataKeeper reloaded(false, {});
    EXPECT_EQ(reloaded.Gold(), goldOnFirst);
    // Reads the file directly to prove that it exists. Its content is compared below through
    // LoadText, the way oldDocument was read.
    auto aside =
        engine::ReadFile(std::filesystem::path(Static::strPathSavedRData()) /
                         (std::string(DataKeeper::kPlayerDataFile) + SyncDataManager::kSetAsideSuffix));
    ASSERT_TRUE(aside);
    EXPECT_EQ(SaveLoad::LoadText(Static::strPathSavedRData(),
                                 std::string(DataKeeper::kPlayerDataFile) + SyncDataManager::kSetAsideSuffix),
              oldDocument);
}

// The restored quest file is the one play goes on with: a later save of the quests must not write an
// empty store over it.
TEST(CloudBackup, ARestoreGoesOnWithTheBackupsQuests) {
    LocalGameServer server;
    Device device(server);
    SyncDataManager* sync = MakeManager();
    device.host.Step();
    QuestKeeper* quests = GameData::Instance()->questKeeper.get();
    ASSERT_TRUE(quests && !quests->listAchievementsQuest.empty());
    // A progress of 3 serves as the mark that is followed through the file, the backup and the
    // restored store.
    quests->listAchievementsQuest[0]->curProgress = 3;
    std::string condition = quests->listAchievementsQuest[0]->strCondition;
    // The quests have to be on disk before the backup is built, because its "uq" entry is taken
    // from the file and not from the store in memory.
    ASSERT_TRUE(quests->SaveQuest());
    json document = Document({}, {});
    document["uq"] = SaveLoad::LoadText(Static::strPathSavedData(), QuestKeeper::kFileName);
    server.store().SaveBackup(Static::GetDeviceId(), 1, document.dump());

    Outcome outcome;
    sync->CheckRestoreDeviceId(outcome.action(), false);
    ASSERT_TRUE(device.Until(
        [&] { return PopupManager::Existing() && PopupManager::Existing()->panel->activeSelf(); }));
    device.TapOn(device.DialogButton("Panel/SaveComparePopup/ServerSave"));
    ASSERT_TRUE(device.Until([&] { return outcome.called; }));
    ASSERT_TRUE(outcome.restored);
    // Fetched again from the registry, since the pointer taken before the restore need not be the
    // store that play goes on with.
    QuestKeeper* restored = GameData::Instance()->questKeeper.get();
    ASSERT_TRUE(restored);
    ASSERT_FALSE(restored->listAchievementsQuest.empty()) << "the restored store holds no quests";
    EXPECT_EQ(restored->listAchievementsQuest[0]->strCondition, condition);
    EXPECT_EQ(restored->listAchievementsQuest[0]->curProgress, 3);
}

TEST(CloudBackup, DeviceLimitAtItsBoundaries) {
    struct Case {
        int recent;        // other devices seen within 7 days
        bool withOld;      // plus one seen 8 days ago
        bool includesThis; // this device among the recent ones
        bool refused;
    };
    // Five other devices in the last 7 days leave no room for this one. Four others and one seen 8
    // days ago are accepted, because the old one drops out and this device becomes the fifth. Five
    // that already include this device are accepted too, because nothing is added to the list.
    for (Case c : {Case{5, false, false, true}, Case{4, true, false, false}, Case{5, false, true, false}}) {
        LocalGameServer server;
        Device device(server);
        SyncDataManager* sync = MakeManager();
        device.host.Step();
        int now = static_cast<int>(Static::CurrentTimeInSecond());
        std::vector<std::string> ids;
        std::vector<int> times;
        for (int i = 0; i < c.recent; ++i) {
            ids.push_back(c.includesThis && i == 0 ? Static::GetDeviceId() : "other-" + std::to_string(i));
            // The recent devices lie one hour apart, from 1 to 5 hours ago, well inside the 7
            // days.
            times.push_back(now - 3600 * (i + 1));
        }
        if (c.withOld) {
            ids.push_back("old-device");
            times.push_back(now - 8 * 86400);
        }
        server.store().SaveBackup("fb-9", 3, Document(ids, times).dump());
        Outcome outcome;
        sync->CheckRestoreFB(outcome.action(), "fb-9", false);
        // A refusal runs the callback while an offer waits for the player, so the wait ends on the
        // callback or the dialog, whichever comes first. One more frame then passes before either
        // is examined.
        ASSERT_TRUE(device.Until([&] { return outcome.called || PopupManager::Existing(); }));
        device.host.Step();
        PopupManager* dialog = PopupManager::Existing();
        ASSERT_TRUE(dialog);
        if (c.refused) {
            EXPECT_TRUE(outcome.called && !outcome.restored);
            EXPECT_TRUE(dialog->normalPopup->activeSelf());
            // A refusal is a notice with just the OK button, as there is nothing to choose.
            EXPECT_FALSE(dialog->cancelButton->gameObject()->activeSelf());
            EXPECT_EQ(engine::SettingsStore::GetInt("fbsync"), 0) << "a refused check changes no flag";
            EXPECT_EQ(engine::SettingsStore::GetInt("synccount"), 0);
        } else {
            EXPECT_FALSE(outcome.called) << "the offer waits for the player";
            EXPECT_TRUE(dialog->saveComparePopup->activeSelf());
            // Ids and times are parallel vectors, so the position found here is also the index of
            // this device's time.
            auto it =
                std::find(sync->syncedDeviceIDs.begin(), sync->syncedDeviceIDs.end(), Static::GetDeviceId());
            ASSERT_NE(it, sync->syncedDeviceIDs.end());
            // Stamped by the wall clock during the check: a loaded machine may pass a second or two.
            int stamped = sync->syncedDeviceIDTimes[it - sync->syncedDeviceIDs.begin()];
            EXPECT_GE(stamped, now);
            EXPECT_LE(stamped, now + 5);
            // The check removes the expired device from the history and does not merely leave it
            // out of the count.
            EXPECT_EQ(std::count(sync->syncedDeviceIDs.begin(), sync->syncedDeviceIDs.end(), "old-device"),
                      0);
        }
    }
}

TEST(CloudBackup, SocialIdLimitAndHistoriesAcrossARestart) {
    LocalGameServer server;
    Device device(server);
    SyncDataManager* sync = MakeManager();
    device.host.Step();
    int now = static_cast<int>(Static::CurrentTimeInSecond());
    sync->syncedFBIds = {"a", "b", "c"};
    // The times belong to the ids by position and all lie within the last minute, so the three ids
    // fill the limit.
    sync->syncedFBIdTimes = {now - 10, now - 20, now - 30};
    EXPECT_FALSE(sync->AbleToLoginFB("d")) << "three ids within 30 days refuse a fourth";
    EXPECT_EQ(PopupManager::Existing()->contentT->text().empty(), false);
    EXPECT_TRUE(sync->AbleToLoginFB("b")) << "a known id is accepted whatever the count";
    // Accepting a known id renews its time in place, which keeps it inside the 30 days; no second
    // entry is added.
    EXPECT_EQ(sync->syncedFBIdTimes[1], now);
    // At 31 days "c" falls outside the window. Two recent ids remain, so "d" fits as the third,
    // and "c" disappears from the list.
    sync->syncedFBIdTimes[2] = now - 31 * 86400;
    EXPECT_TRUE(sync->AbleToLoginFB("d"));
    EXPECT_EQ(sync->syncedFBIds, (std::vector<std::string>{"a", "b", "d"}));
    sync->syncedDeviceIDs = {"x", Static::GetDeviceId()};
    sync->syncedDeviceIDTimes = {5, 6};
    // Writes the histories to the settings, from which the new manager below has to read them
    // back.
    sync->SetPref();

    // The old manager is destroyed and a frame passes before a new one is added, so what the new
    // one holds cannot come from the old object.
    engine::Destroy(sync->gameObject());
    device.host.Step();
    SyncDataManager* again = engine::GameObject::Create("SyncDataManager")->AddComponent<SyncDataManager>();
    device.host.Step();
    EXPECT_EQ(again->syncedFBIds, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(again->syncedDeviceIDs, (std::vector<std::string>{"x", Static::GetDeviceId()}));
    // Differs from syncedFBIds by the case of one letter. This list holds entries that pair a
    // device id with the social ids used on it; the other is the plain list of ids for this
    // device.
    ASSERT_EQ(again->syncedFBIDs.size(), 1u);
    EXPECT_EQ(again->syncedFBIDs[0].deviceID, Static::GetDeviceId());
    EXPECT_EQ(again->syncedFBIDs[0].syncedFBIDs, again->syncedFBIds);
}

TEST(CloudBackup, PlainQuestionWithoutFiguresAndABrokenDocumentKeepsTheLocalSave) {
    LocalGameServer server;
    Device device(server);
    SyncDataManager* sync = MakeManager();
    device.host.Step();
    // Without the figures the plain question appears. The player section is then spoiled, so the
    // fault comes to light when the player accepts and not when the offer is made.
    json document = Document({}, {}, false);
    document["pd"] = "not a document";
    server.store().SaveBackup(Static::GetDeviceId(), 1, document.dump());
    int gold = device.keeper().Gold();
    auto before =
        engine::ReadFile(std::filesystem::path(Static::strPathSavedRData()) / DataKeeper::kPlayerDataFile);
    Outcome outcome;
    sync->CheckRestoreDeviceId(outcome.action(), false);
    ASSERT_TRUE(device.Until(
        [&] { return PopupManager::Existing() && PopupManager::Existing()->panel->activeSelf(); }));
    PopupManager* dialog = PopupManager::Existing();
    EXPECT_TRUE(dialog->normalPopup->activeSelf());
    EXPECT_TRUE(dialog->cancelButton->gameObject()->activeSelf());
    // Accepting here runs the callback within the click, with no frame stepped in between, unlike
    // the comparison dialog with its 1.5 s delay. The answer is false although the player said
    // yes, because the backup cannot be read.
    dialog->okButton->onClick.Invoke();
    ASSERT_TRUE(outcome.called);
    EXPECT_FALSE(outcome.restored);
    EXPECT_EQ(device.keeper().Gold(), gold);
    // Compares the raw file content from before and after, so even a rewrite with the same gold
    // but different bytes would fail.
    EXPECT_EQ(
        engine::ReadFile(std::filesystem::path(Static::strPathSavedRData()) / DataKeeper::kPlayerDataFile),
        before);
    EXPECT_TRUE(device.Logged("does not read"));
}

TEST(CloudBackup, EveryFaultEndsInNoRestoreAfterTwoRetries) {
    using Fault = LocalGameServer::Fault;
    for (Fault fault :
         {Fault::Refuse, Fault::Http500, Fault::Garbage, Fault::Empty, Fault::NoStatus, Fault::Held}) {
        LocalGameServer server;
        server.SetFault(fault);
        Device device(server);
        SyncDataManager* sync = MakeManager();
        device.host.Step();
        if (fault == Fault::Held) {
            // One attempt, whose reply comes only after its time-out. The time-out counts on the frame
            // clock, so that its 3 s pass in frames rather than in waiting.
            sync->deviceCheckTime = 0;
            // The override makes the HTTP time-out follow the frame clock that the loop below
            // advances.
            engine::Http::SetClockOverride([] { return engine::Time::realtimeAsDouble(); });
        }
        int gold = device.keeper().Gold();
        Outcome outcome;
        sync->CheckRestoreDeviceId(outcome.action(), false);
        // Frames of 0.05 s: the waits between retries pass in a few frames, the replies in real time.
        ASSERT_TRUE(testsupport::StepUntilReal(
            device.host, [&] { return outcome.called; }, 10, 0.05))
            << static_cast<int>(fault);
        EXPECT_FALSE(outcome.restored);
        // This flag marks the session as one whose check failed. The backup asked for below must
        // then send nothing, so a server copy that could not be read is not overwritten.
        EXPECT_TRUE(sync->thisSessionGetBackupFail);
        EXPECT_EQ(device.keeper().Gold(), gold);
        // One attempt and two retries make 3 requests. Held is left out because it was set up
        // above for a single attempt, and Refuse is not counted either.
        if (fault != Fault::Refuse && fault != Fault::Held) {
            EXPECT_EQ(SyncCountOfType(server, 3), 3u) << "two retries after the first attempt";
        }
        // The server works again and its list is empty, so the count of 0 below comes from the
        // manager holding back and not from the fault.
        server.SetFault(Fault::None);
        server.ClearRequests();
        sync->BackupData();
        device.host.StepSeconds(0.3);
        EXPECT_EQ(SyncCountOfType(server, 2), 0u) << "no backup after a failed check";
    }
}

TEST(CloudBackup, ADeeplyNestedOrHugeBackupIsNoRestoreNotACrash) {
    // Anyone may write anyone's backup: a document nested far deeper than any save, or larger than a
    // save file may be.
    json deep = Document({}, {});
    // 100000 opening brackets and as many closing ones: well-formed JSON, but 100000 levels deep.
    std::string nested = std::string(100000, '[') + std::string(100000, ']');
    std::string topLevel = deep.dump();
    // Inserted as text just before the closing brace of the document, so the test itself never
    // builds a json value of that depth.
    topLevel.insert(topLevel.size() - 1, R"(,"x":)" + nested);
    json huge = deep;
    // This one string already fills the limit for a player file, so the document around it takes
    // the total over.
    huge["sd"] = std::string(engine::kMaxPlayerFileBytes, 'x');
    struct Case {
        const char* what;
        std::string document;
        bool underSocialId;
    };
    // The nested document is tried under both ids because the two checks have separate entry
    // points.
    const Case cases[] = {{"nested, device id", topLevel, false},
                          {"nested, social id", topLevel, true},
                          {"huge", huge.dump(), false}};
    for (const Case& c : cases) {
        LocalGameServer server;
        Device device(server);
        SyncDataManager* sync = MakeManager();
        device.host.Step();
        server.store().SaveBackup(c.underSocialId ? "fb-9" : Static::GetDeviceId(), 1, c.document);
        int gold = device.keeper().Gold();
        Outcome outcome;
        if (c.underSocialId)
            sync->CheckRestoreFB(outcome.action(), "fb-9", false);
        else
            sync->CheckRestoreDeviceId(outcome.action(), false);
        // The callback must come without a button press, which means the document was turned down
        // before any offer was made.
        ASSERT_TRUE(device.Until([&] { return outcome.called; })) << c.what;
        EXPECT_FALSE(outcome.restored) << c.what;
        // Passes when no dialog was ever made as well as when one exists but is hidden.
        EXPECT_FALSE(PopupManager::Existing() && PopupManager::Existing()->panel->activeSelf())
            << c.what << ": nothing to offer";
        EXPECT_EQ(device.keeper().Gold(), gold) << c.what;
    }
}

TEST(SaveRestorePopups, PlainDialogSizesAndButtons) {
    LocalGameServer server;
    Device device(server);
    PopupManager* dialog = PopupManager::Instance();
    // Collects the answers across the whole test, so the final comparison also shows that no
    // dialog answered twice or out of turn.
    std::vector<bool> answers;
    dialog->Show("lb_inform", "lb_restore_asking", PopupType::Confirm, "btn_yes", "btn_no",
                 [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(dialog->popup->sizeDelta().y, PopupManager::minHeight) << "a short body keeps the least height";
    EXPECT_EQ(dialog->cancelT->text(), "No");
    device.TapOn(dialog->cancelButton.get());
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_FALSE(dialog->panel->activeSelf());

    // No callback is given, and the OK tap below must still close the dialog.
    dialog->Show("lb_inform", "lb_lockdevicesync", PopupType::Inform, "", "", nullptr);
    EXPECT_FALSE(dialog->cancelButton->gameObject()->activeSelf()) << "an Inform dialog after a Confirm one";
    EXPECT_EQ(dialog->okT->text(), "OK") << "an empty OK text shows btn_ok";
    device.TapOn(dialog->okButton.get());
    EXPECT_FALSE(dialog->panel->activeSelf());

    // A second dialog replaces the first: the first one's answer never comes.
    std::vector<bool> first;
    dialog->Show("lb_inform", "lb_restore_asking", PopupType::Confirm, "btn_yes", "btn_no",
                 [&](bool yes) { first.push_back(yes); });
    dialog->Show("lb_inform", "lb_restore_asking", PopupType::Confirm, "btn_yes", "btn_no",
                 [&](bool yes) { answers.push_back(yes); });
    // One tap, and true goes to the second dialog's callback alone. The first list stays empty: a
    // replaced dialog is not even answered with false.
    device.TapOn(dialog->okButton.get());
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}
