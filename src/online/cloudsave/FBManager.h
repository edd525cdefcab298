#pragma once

#include "engine/net/Picture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <string>

// Binds the game to a social-network account: the leaderboard and the cloud backup then follow the
// account's id, its name and friends come in. The SDK keeps its own login across restarts. Its first copy
// lives on across scene changes; later copies remove themselves.
class FBManager : public engine::Component {
public:
    using Sprite = std::shared_ptr<const engine::Picture>;
    static constexpr const char* kAvatarFile = "avatar.png";
    static constexpr const char* kPermission = "public_profile";

    static FBManager* Instance() { return instance.get(); }

    Sprite myAvatar;
    std::string myName;
    std::function<void(bool)> loginDone;

    bool isLoggedIn() const;
    const std::string& myFacebookId() const { return myId; }

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

    void Login(std::function<void(bool)> action);
    void AutoLogin();
    void Logout();
    void GetUserName(std::function<void(const std::string&)> action, bool refresh);
    void GetFriendsInfo();
    void GetAvatar(std::function<void(const Sprite&)> action, bool refresh);
    void GetImage(const std::string& url, std::function<void(const Sprite&)> action);

    void InitCallback();
    void AuthCallback();
    void GetInfoCallback(const std::string& rawText);
    void OnHideUnity(bool isGameShown);

private:
    // An id the limit check accepted: the leaderboard, the header's picture and the backup follow it.
    void FollowId(const std::string& id);
    void ReadUserName(const std::string& rawText, const std::function<void(const std::string&)>& action);

    std::string myId;
    static inline engine::Ref<FBManager> instance;
};
