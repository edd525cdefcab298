#pragma once

#include "engine/services/SocialNetwork.h"

namespace engine {

// The desktop has no social network: it initialises, nobody is ever logged in, a login ends as cancelled
// and every graph request fails.
class DesktopSocialNetwork : public SocialNetwork {
public:
    static constexpr const char* kNoNetwork = "The desktop build has no social network";

    void Init(std::function<void()> initDone, std::function<void(bool shown)> hideOrShow) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    void LogIn(const std::vector<std::string>& readPermissions, std::function<void()> result) override;
    void LogOut() override {}
    std::string AccessTokenUserId() const override { return ""; }
    void GraphGet(const std::string& path, GraphCallback answer) override;
    void GraphPicture(const std::string& path, PictureCallback answer) override;

private:
    bool initialized_ = false;
};

} // namespace engine
