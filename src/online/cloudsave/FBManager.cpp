/*
 * Signs the player in through the social network SDK and passes the resulting name, id, friends
 * and picture to the rest of the game. Gaining focus starts the SDK if needed, otherwise it
 * activates the app and refreshes the friends. A login goes from Login to AuthCallback, which
 * checks the account with SyncDataManager and then either signs out again or moves the ids over in
 * FollowId. Requests answer later, through callbacks guarded by a Ref to this object. Name and id
 * are kept in the settings store, the picture in a file.
 */
#include "online/cloudsave/FBManager.h"

#include "core/EventDispatcher.h"
#include "core/PersistentInstance.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "online/cloudsave/SyncDataManager.h"
#include "online/leaderboard/BMain.h"
#include "online/server/NetworkJson.h"
#include "shell/FaderScene.h"
#include "shell/HomeNavigator.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/services/SocialNetwork.h"

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace engine;

namespace {
SocialNetwork& Sdk() {
    return SocialNetwork::Current();
}

// A profile picture is far smaller; a larger download is refused.
constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
// Limited apart from the bytes, because a small compressed file can decode into a huge image. The
// limit is 1,048,576 pixels, for example 1024 by 1024.
constexpr uint64_t kMaxPicturePixels = 1024 * 1024;
constexpr int kPictureTimeoutSeconds = 20;

// Takes a string without its quotes and any other value as its JSON text, so the id "42" and the
// number 42 both give 42.
std::string AsText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}
} // namespace

// The result of the claim is not used here; Start and OnApplicationFocus compare the instance with
// this object instead, so a duplicate copy does nothing there.
void FBManager::Awake() {
    ClaimPersistentInstance(instance, this);
}

void FBManager::Start() {
    // The first start counts as gaining focus.
    if (instance.get() == this)
        OnApplicationFocus(true);
}

bool FBManager::isLoggedIn() const {
    return Sdk().IsLoggedIn();
}

void FBManager::OnApplicationFocus(bool focused) {
    if (!focused || instance.get() != this)
        return;
    // Until the SDK is initialized, a focus gain only asks for that and returns; InitCallback then
    // does the activation and the requests that the lines below do on later gains.
    if (!Sdk().IsInitialized()) {
        Ref<FBManager> self(this);
        Sdk().Init(
            [self] {
                if (self)
                    self->InitCallback();
            },
            [self](bool shown) {
                if (self)
                    self->OnHideUnity(shown);
            });
        return;
    }
    Sdk().ActivateApp();
    Log::Info("Social network: app activated");
    if (Sdk().IsLoggedIn())
        GetFriendsInfo();
}

// Runs when the SDK answers Init, which may also mean failure, so the state is checked again. The
// stored name and id are used at once, as a pair or not at all, and a signed-in player's are then
// refreshed from the network.
void FBManager::InitCallback() {
    if (!Sdk().IsInitialized()) {
        Log::Info("Failed to Initialize the social network SDK");
        return;
    }
    Sdk().ActivateApp();
    std::string id = SettingsStore::GetString("fbid"), name = SettingsStore::GetString("fbname");
    if (!id.empty() && !name.empty()) {
        myId = id;
        myName = name;
    }
    if (Sdk().IsLoggedIn()) {
        GetUserName({}, true);
        GetFriendsInfo();
    }
}

void FBManager::OnHideUnity(bool isGameShown) {
    // A scale of 0 holds scaled game time while the game is hidden; showing it again sets normal
    // speed.
    Time::setTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FBManager::Login(std::function<void(bool)> action) {
    // Only one callback is held: a new call replaces one that is still waiting. AuthCallback takes
    // it out and passes true or false.
    loginDone = std::move(action);
    Ref<FBManager> self(this);
    // Only the public profile: nothing here reads the e-mail address, so it is not asked for.
    Sdk().LogIn({kPermission}, [self] {
        if (self)
            self->AuthCallback();
    });
}

void FBManager::AutoLogin() {
    Ref<FBManager> self(this);
    Login([self](bool ok) {
        if (ok && self)
            self->GetUserName({}, true);
    });
}

void FBManager::Logout() {
    Sdk().LogOut();
    SettingsStore::SetString("fbname", "");
    SettingsStore::SetString("fbid", "");
    // With an error code the removal does not throw, so a picture file that was never written is
    // no problem.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(Static::strPathSavedData()) / kAvatarFile, ec);
}

void FBManager::AuthCallback() {
    auto done = [this](bool ok) {
        // The slot is emptied before the call, so a callback that starts another Login can fill it
        // without having its new callback wiped afterwards.
        std::function<void(bool)> call = std::move(loginDone);
        loginDone = nullptr;
        if (call)
            call(ok);
    };
    if (!Sdk().IsLoggedIn()) {
        Log::Info("User cancelled login");
        done(false);
        return;
    }
    std::string id = Sdk().AccessTokenUserId();
    SyncDataManager* sync = SyncDataManager::Instance();
    // The account last synced here skips both the account limit and the restore check; only the
    // ids and friends are refreshed.
    if (sync && id == sync->LastSyncFBID()) {
        Log::Info("Social login: the device's own account again");
        FollowId(id);
        done(true);
        return;
    }
    // With no sync manager the account cannot be checked, so the login is refused too. Past this
    // block sync is not null, which the code below relies on.
    if (!sync || !sync->AbleToLoginFB(id)) {
        // The id is refused before anything moves to it: the leaderboard entry, the header's picture and
        // the leaderboard id stay on the player's current account.
        Log::Info("Social login refused: too many accounts on this device");
        Sdk().LogOut();
        done(false);
        return;
    }
    Log::Info("Social login accepted");
    FollowId(id);
    done(true);
    // Success has already been reported by now. An account on a device that has never synced gets
    // a restore check, and only a completed restore restarts the scene, if a fader exists.
    if (!sync->HaveUEverSyncFBBefore())
        sync->CheckRestoreFB(
            [](bool restored) {
                if (!restored)
                    return;
                if (FaderScene* fader = FaderScene::Instance())
                    fader->RestartScene();
            },
            id, true);
}

// Shared by both accepted paths of AuthCallback. The leaderboard and the home header may be absent
// and are then skipped, but the ids are stored regardless.
void FBManager::FollowId(const std::string& id) {
    if (BMain* board = BMain::Instance())
        board->TransferIdLeaderboard(id);
    if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->SetAvatar(id);
    SettingsStore::SetString("fbid_leaderboard", id);
    GetFriendsInfo();
    SettingsStore::SetString("fbid", id);
}

// Without refresh, a known name is handed over at once, before this method returns. Otherwise the
// answer comes later, and action is not called at all if nobody is signed in or the request fails.
void FBManager::GetUserName(std::function<void(const std::string&)> action, bool refresh) {
    if (!refresh && !myName.empty()) {
        if (action)
            action(myName);
        return;
    }
    if (!Sdk().IsLoggedIn())
        return;
    Ref<FBManager> self(this);
    Sdk().GraphGet("me?field=name", [self, action](const SocialNetwork::GraphReply& reply) {
        if (self && reply.error.empty())
            self->ReadUserName(reply.rawText, action);
    });
}

void FBManager::ReadUserName(const std::string& rawText,
                             const std::function<void(const std::string&)>& action) {
    std::optional<nlohmann::json> reply = NetworkJson::ParseObject(rawText);
    // Name and id are needed together: a reply lacking either one changes nothing, so the two
    // never come from different replies here.
    if (!reply || !reply->contains("name") || !reply->contains("id"))
        return;
    myName = AsText((*reply)["name"]);
    myId = AsText((*reply)["id"]);
    if (action)
        action(myName);
    SettingsStore::SetString("fbname", myName);
    SettingsStore::SetString("fbid", myId);
    // Posted after the settings are written, so a listener that reads the name from the store
    // finds the new one.
    EventDispatcher::Instance()->PostEvent(EventID::SET_INFO_PILOT, std::any());
}

void FBManager::GetFriendsInfo() {
    Log::Info("Social network: asking for the friends");
    Ref<FBManager> self(this);
    Sdk().GraphGet("me?fields=id,name,friends.limit(100)", [self](const SocialNetwork::GraphReply& reply) {
        if (!self)
            return;
        if (!reply.error.empty()) {
            Log::Info("Social network: the friends request failed: {}", reply.error);
            return;
        }
        self->GetInfoCallback(reply.rawText);
    });
}

void FBManager::GetInfoCallback(const std::string& rawText) {
    if (std::optional<nlohmann::json> reply = NetworkJson::ParseObject(rawText)) {
        if (reply->contains("name")) {
            SettingsStore::SetString("fbname", AsText((*reply)["name"]));
            EventDispatcher::Instance()->PostEvent(EventID::SET_INFO_PILOT, std::any());
        }
        // The friends are optional in the reply. Entries without an id are passed over, and
        // without loaded game data the whole list is skipped, while the name above is still
        // stored.
        auto friends = reply->find("friends");
        if (friends != reply->end() && friends->is_object()) {
            auto data = friends->find("data");
            GameData* game = GameData::Instance();
            if (data != friends->end() && data->is_array() && game && game->dataKeeper)
                for (const auto& entry : *data)
                    if (entry.is_object() && entry.contains("id"))
                        game->dataKeeper->AddFriendFB(AsText(entry["id"]));
        }
    }
    // The reply names the player and the friends: only the debug log may carry it.
    Log::Info("_____Get info callback_____ ({} bytes)", rawText.size());
}

// Works like GetUserName: the picture in memory answers at once unless refresh is set, and action
// stays uncalled when signed out or when the request fails.
void FBManager::GetAvatar(std::function<void(const Sprite&)> action, bool refresh) {
    if (!refresh && myAvatar) {
        if (action)
            action(myAvatar);
        return;
    }
    if (!Sdk().IsLoggedIn())
        return;
    Ref<FBManager> self(this);
    Sdk().GraphPicture("me/picture?type=large", [self, action](const Picture* picture,
                                                               const std::string& error) {
        if (!self)
            return;
        if (!picture) {
            Log::Info("Social network: the picture request failed: {}", error);
            return;
        }
        // The picture is copied into shared ownership, so the sprite stays valid after this
        // callback ends.
        self->myAvatar = std::make_shared<const Picture>(*picture);
        if (action)
            action(self->myAvatar);
        // The file is written after the picture has been handed over, so a failed write costs only
        // the stored copy and logs a warning. If encoding gives no bytes, no write is tried and
        // the failure text stays empty.
        std::vector<uint8_t> png = picture->EncodePng();
        std::string failure;
        if (png.empty() ||
            !WriteFileAtomic(std::filesystem::path(Static::strPathSavedData()) / kAvatarFile,
                             std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                             &failure))
            Log::Warning("The profile picture was not kept: {}", failure.empty() ? "not a picture" : failure);
    });
}

void FBManager::GetImage(const std::string& url, std::function<void(const Sprite&)> action) {
    Ref<FBManager> self(this);
    Http::GetPicture(
        url,
        [action](const HttpResponse& response, const Picture* picture) {
            if (!picture) {
                Log::Info("{}", response.error.empty() ? "the picture did not arrive" : response.error);
                return;
            }
            // The picture callback uses nothing of this object; whether the object still exists is
            // told to the request by the separate check passed below. On failure action is not
            // called.
            if (action)
                action(std::make_shared<const Picture>(*picture));
        },
        [self] { return static_cast<bool>(self); }, kPictureTimeoutSeconds, kMaxPictureBytes,
        kMaxPicturePixels);
}
