/*
 * Runs social logins on a simulated device, with a fake social network and a local game server
 * behind it. A login goes through FBManager, is judged against the accounts kept by
 * SyncDataManager and, once accepted, moves the leaderboard entry to the social id with a transfer
 * request. The tests step the device until a callback, popup or request shows that a stage is
 * over, then read the stored settings, dialogs, toasts and the server's request log.
 */
#include "online_fixture.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "online/cloudsave/FBManager.h"
#include "online/cloudsave/PopupConfirmSaveFb.h"
#include "online/cloudsave/SyncDataManager.h"
#include "state/CheckLiveTime.h"
#include "support/FakeSocialNetwork.h"
#include "support/TapByName.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/io/SettingsStore.h"

using onlinetest::Device;
using testsupport::LocalGameServer;

namespace {
constexpr int64_t kTransferType = 6;
// The fake network's canned replies are keyed by this path, so it has to match the game's request
// character for character.
const char* kFriendsPath = "me?fields=id,name,friends.limit(100)";

size_t SocialLoginCountOfType(const LocalGameServer& server, int64_t type) {
    auto types = server.RequestTypes();
    return static_cast<size_t>(std::count(types.begin(), types.end(), type));
}

// Keeps "answered with false" apart from "not answered yet". The callback holds a pointer to this
// object, so the object must outlive the login.
struct Login {
    bool called = false;
    bool bound = false;
    std::function<void(bool)> action() {
        return [this](bool b) {
            called = true;
            bound = b;
        };
    }
};

// The bind popup opened over the home screen as its button opens it.
PopupConfirmSaveFb* OpenBindPopup(Device& device) {
    // A first start would offer the daily gift over everything.
    CheckLiveTime::Instance()->isDailyGiftShowed = true;
    // The popup may come back null, which is passed on to the caller.
    PopupConfirmSaveFb* popup = PopupConfirmSaveFb::GetInstance();
    if (popup)
        popup->Show(LAYER_TYPE::POPUP);
    device.host.StepSeconds(0.5);
    return popup;
}
} // namespace

// The history is already full with three accounts, but fb-1 is one of them, so it binds without
// being refused.
TEST(SocialLogin, TheDevicesOwnAccountAgainNeedsNoLimitCheckNorRestore) {
    LocalGameServer server;
    FakeSocialNetwork* social = nullptr;
    // The fake is installed while the device is being built, so social can be used only from here
    // on.
    Device device(server, [&] { social = &FakeSocialNetwork::Install(); });
    SyncDataManager* sync = SyncDataManager::Instance();
    int now = static_cast<int>(Static::CurrentTimeInSecond());
    sync->syncedFBIds = {"a", "b", "fb-1"};
    // The times match the ids by position, so index 2 belongs to fb-1.
    sync->syncedFBIdTimes = {now - 10, now - 20, now - 30};
    social->nextLoginId = "fb-1";
    // Drops what the device sent while starting, so that the transfer count below covers this
    // login alone.
    server.ClearRequests();
    Login login;
    FBManager::Instance()->Login(login.action());
    ASSERT_TRUE(device.Until([&] { return login.called; }));
    EXPECT_TRUE(login.bound);
    EXPECT_EQ(sync->syncedFBIdTimes[2], now - 30) << "no limit check touched the history";
    EXPECT_EQ(engine::SettingsStore::GetString("fbid"), "fb-1");
    EXPECT_EQ(engine::SettingsStore::GetString("fbid_leaderboard"), "fb-1");
    EXPECT_EQ(social->loginPermissions.back(), std::vector<std::string>{"public_profile"})
        << "no e-mail asked";
    // The extra second gives a late restore offer time to appear before its absence is checked.
    device.host.StepSeconds(1);
    EXPECT_FALSE(PopupManager::Existing() && PopupManager::Existing()->panel->activeSelf())
        << "no restore offer";
    // Skipping the restore does not skip the leaderboard: the transfer is still sent, and just
    // once.
    EXPECT_TRUE(device.Until([&] { return SocialLoginCountOfType(server, kTransferType) == 1; }));
}

// Three other accounts were bound within the last half minute, so "d" would be a fourth. The
// refusal has to log out of the network again and leave settings, listeners and leaderboard
// untouched.
TEST(SocialLogin, AFourthAccountIsRefusedBeforeAnythingFollowsIt) {
    LocalGameServer server;
    FakeSocialNetwork* social = nullptr;
    Device device(server, [&] { social = &FakeSocialNetwork::Install(); });
    SyncDataManager* sync = SyncDataManager::Instance();
    int now = static_cast<int>(Static::CurrentTimeInSecond());
    sync->syncedFBIds = {"a", "b", "c"};
    sync->syncedFBIdTimes = {now - 10, now - 20, now - 30};
    social->nextLoginId = "d";
    bool boundEvent = false;
    EventDispatcher::Instance()->RegisterListener(
        EventID::LOGIN_FB_SUCCESS,
        EventDispatcher::Callback(&boundEvent, "test", [&](const std::any&) { boundEvent = true; }));
    server.ClearRequests();

    PopupConfirmSaveFb* popup = OpenBindPopup(device);
    ASSERT_NE(popup, nullptr);
    popup->BindButton();
    // The popup closing marks the end of the login, so the state can be read after it.
    ASSERT_TRUE(device.Until([&] { return !popup->gameObject()->activeSelf(); }));
    EXPECT_EQ(social->logOuts, 1);
    EXPECT_FALSE(social->IsLoggedIn());
    ASSERT_TRUE(PopupManager::Existing());
    EXPECT_TRUE(PopupManager::Existing()->panel->activeSelf()) << "the refusal dialog";
    EXPECT_EQ(device.Toast(), "");
    EXPECT_FALSE(boundEvent);
    EXPECT_EQ(engine::SettingsStore::GetString("fbid"), "");
    EXPECT_EQ(engine::SettingsStore::GetString("fbid_leaderboard"), "")
        << "the leaderboard stays on the device";
    // A transfer sent late would arrive within this second, which gives the zero count its
    // meaning.
    device.host.StepSeconds(1);
    EXPECT_EQ(SocialLoginCountOfType(server, kTransferType), 0u);
}

TEST(SocialLogin, FriendsAreAddedOnceAndACancelledLoginClosesQuietly) {
    LocalGameServer server;
    FakeSocialNetwork* social = nullptr;
    Device device(server, [&] { social = &FakeSocialNetwork::Install(); });
    // Four friends are listed, but one has no id and must be skipped, leaving three.
    social->graphReplies[kFriendsPath] =
        R"({"id":"fb-3","name":"Ann","friends":{"data":[{"id":"f1"},{"id":"f2"},{"name":"no id"},{"id":"f3"}]}})";

    // Cancelled first: the popup closes without a toast.
    PopupConfirmSaveFb* popup = OpenBindPopup(device);
    // No login id has been set on the fake yet, which makes this first attempt a cancelled one.
    popup->BindButton();
    ASSERT_TRUE(device.Until([&] { return !popup->gameObject()->activeSelf(); }));
    EXPECT_EQ(device.Toast(), "");

    social->nextLoginId = "fb-3";
    popup = OpenBindPopup(device);
    popup->BindButton();
    ASSERT_TRUE(device.Until([&] { return !popup->gameObject()->activeSelf(); }));
    EXPECT_EQ(device.Toast(), PopupConfirmSaveFb::kBoundMessage);
    // The friends may arrive after the popup has closed, so the list is waited for separately.
    ASSERT_TRUE(device.Until([&] { return device.keeper().GetListFriendsFB().size() == 3; }));
    EXPECT_EQ(device.keeper().GetListFriendsFB(), (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_EQ(engine::SettingsStore::GetString("fbname"), "Ann");
    // Fetching the same reply again would make six entries if ids already known were added once
    // more.
    FBManager::Instance()->GetFriendsInfo();
    device.host.StepSeconds(0.5);
    EXPECT_EQ(device.keeper().GetListFriendsFB().size(), 3u) << "the same friends add none";
    for (const std::string& line : device.logged)
        EXPECT_EQ(line.find("fb-3"), std::string::npos) << "no social id in the log: " << line;
}

TEST(SocialLogin, TakingTheServersSaveAfterTheFirstBindingReloadsTheScreen) {
    LocalGameServer server;
    int goldOnFirst = 0;
    {
        // The first device is gone before the second is made, so the gold can reach the second one
        // only through the server.
        Device first(server);
        engine::SettingsStore::SetString("fbid", "fb-7");
        first.keeper().AddGold(4321);
        goldOnFirst = first.keeper().Gold();
        bool done = false;
        // No save exists for fb-7 yet, so this leaves the first device's progress on the server
        // for the second to be offered.
        SyncDataManager::Instance()->CheckRestoreFB([&](bool) { done = true; }, "fb-7", true);
        ASSERT_TRUE(first.Until([&] { return done; }));
        first.host.StepSeconds(1);
    }
    FakeSocialNetwork* social = nullptr;
    Device second(server, [&] { social = &FakeSocialNetwork::Install(); });
    social->nextLoginId = "fb-7";
    // The Ref turns false once its object is destroyed, which is how the test later sees that the
    // old home screen has gone.
    engine::Ref<UINavigatorController> before = UINavigatorController::Instance();
    ASSERT_TRUE(before);
    Login login;
    FBManager::Instance()->Login(login.action());
    ASSERT_TRUE(second.Until(
        [&] { return PopupManager::Existing() && PopupManager::Existing()->panel->activeSelf(); }));
    EXPECT_TRUE(login.bound);
    second.TapOn(second.DialogButton("Panel/SaveComparePopup/ServerSave"));
    // Both halves are needed: the old controller must be gone and a new one must have taken its
    // place.
    ASSERT_TRUE(second.Until([&] { return !before && UINavigatorController::Instance(); }, 10))
        << "the home screen is built again on the restored save";
    EXPECT_EQ(second.keeper().Gold(), goldOnFirst);
    EXPECT_EQ(engine::SettingsStore::GetString("fbid_leaderboard"), "fb-7");
    EXPECT_TRUE(second.Until([&] { return SocialLoginCountOfType(server, kTransferType) >= 1; }));
}
