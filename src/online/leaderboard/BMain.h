#pragma once

#include "online/server/GameServer.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

// The leaderboard driver: pushes the player's profile, reads the global and the country top lists,
// repeats it all every 300 s of game time (every 301 frames while a list is still empty), moves the
// device's entry to the social id after a login and confirms redeemed gift codes. Its first copy lives
// on across scene changes and later copies remove themselves; profile-picture downloads run as its
// requests, so they end with it.
class BMain : public engine::Component {
public:
    static constexpr int __COUNT_TIME_REQUEST__ = 300;
    static constexpr float kKeeperWaitSeconds = 0.2f;
    static constexpr GameServer::Copy kSender{10, "Request leaderboard Successful", false};

    static BMain* Instance() { return instance.get(); }

    void Awake() override;
    void Update() override;

    engine::Routine PushDataLeaderboard();
    void ReadLeaderboardGlobal();
    void ReadLeaderboardCountry();
    void TransferIdLeaderboard(const std::string& fbAppId);
    void RemoveListGiftCodeReceved();
    engine::Routine DelayAction(float dTime, std::function<void()> callback);

    float countTimePushDataLeaderboard = 0;
    bool forceTransferIdLeaderboard = false;

private:
    void ReadLeaderboard(bool country);
    void RunCycle();
    static inline engine::Ref<BMain> instance;
};
