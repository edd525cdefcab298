#pragma once

#include "engine/services/SocialNetwork.h"

#include <map>
#include <string>
#include <vector>

// A scripted social network. Answers come a frame later. A login takes `nextLoginId` (empty: the player
// cancels); graph requests answer with the reply set for their path, or fail.
class FakeSocialNetwork : public engine::SocialNetwork {
public:
    // Makes a double the network in use (the test host puts the desktop stand-in back when it goes).
    static FakeSocialNetwork& Install();

    std::string nextLoginId;
    std::map<std::string, std::string> graphReplies;
    // What the game asked for, in order.
    std::vector<std::vector<std::string>> loginPermissions;
    std::vector<std::string> graphPaths;
    int logOuts = 0;

    void Init(std::function<void()> initDone, std::function<void(bool shown)> hideOrShow) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return !userId_.empty(); }
    void LogIn(const std::vector<std::string>& readPermissions, std::function<void()> result) override;
    void LogOut() override;
    std::string AccessTokenUserId() const override { return userId_; }
    void GraphGet(const std::string& path, GraphCallback answer) override;
    void GraphPicture(const std::string& path, PictureCallback answer) override;

private:
    bool initialized_ = false;
    std::string userId_;
};
