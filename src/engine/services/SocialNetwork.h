#pragma once

#include "engine/net/Picture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The phone's social-network SDK. Every answer arrives later, on the main thread. The desktop has the
// stand-in DesktopSocialNetwork; tests install a scripted double.
class SocialNetwork {
public:
    struct GraphReply {
        // Why the request failed; empty on success.
        std::string error;
        std::string rawText;
    };
    using GraphCallback = std::function<void(const GraphReply&)>;
    // The picture is null when the request failed.
    using PictureCallback = std::function<void(const Picture* picture, const std::string& error)>;

    virtual ~SocialNetwork() = default;
    // `hideOrShow(true)` when the SDK gives the screen back to the game, false while it covers it.
    virtual void Init(std::function<void()> initDone, std::function<void(bool shown)> hideOrShow) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The result callback runs when the login ended, whatever its outcome; IsLoggedIn tells it.
    virtual void LogIn(const std::vector<std::string>& readPermissions, std::function<void()> result) = 0;
    virtual void LogOut() = 0;
    // The logged-in user's id, "" when nobody is logged in.
    virtual std::string AccessTokenUserId() const = 0;
    virtual void GraphGet(const std::string& path, GraphCallback answer) = 0;
    virtual void GraphPicture(const std::string& path, PictureCallback answer) = 0;

    static SocialNetwork& Current();
    static void Install(std::unique_ptr<SocialNetwork> network);
    static void Restore();
};

} // namespace engine
