#include "ui/screens/TabPlayMode.h"

#include "core/Static.h"
#include "data/GameData.h"
#include "online/FbFriendController.h"
#include "online/GameServer.h"
#include "online/GameServerConfig.h"
#include "online/records/ReadLeaderboardFriendRequest.h"
#include "online/records/ReadLeaderboardResponse.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
constexpr int kFriendMarkerChild = 3;
constexpr GameServer::Copy kSender{3, "Request leaderboard Successful", false};

GameObject* Marker(GameObject* node) {
    if (!node || node->transform()->childCount() <= kFriendMarkerChild)
        return nullptr;
    return node->transform()->GetChild(kFriendMarkerChild)->gameObject();
}
} // namespace

void TabPlayMode::Awake() {
    instance = this;
}

void TabPlayMode::Start() {
    isContentLoaded = true;
    ShowFBFriends();
}

void TabPlayMode::OnEnable() {
    if (isContentLoaded)
        ShowFBFriends();
}

void TabPlayMode::ShowFBFriends() {
    GameData* registry = GameData::Instance();
    if (!registry || !registry->dataKeeper)
        return;
    const std::vector<std::string>& friends = registry->dataKeeper->GetListFriendsFB();
    if (friends.empty())
        return;
    ReadLeaderboardFriendRequest request;
    request.id = Static::GetMyIdLeaderboard();
    request.fId = friends;
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [this](const GameServerReply& reply) {
                            auto response = reply.Read<ReadLeaderboardResponse>();
                            if (!response || response->status != 0) {
                                Log::Info("Response Friends NUll");
                                return;
                            }
                            if (!response->records)
                                return;
                            for (auto& node : levelNodes)
                                if (GameObject* marker = Marker(node.get()))
                                    marker->SetActive(false);
                            for (size_t i = 0; i < levelNodes.size(); ++i)
                                for (const UserProfile& profile : *response->records)
                                    if (profile.level == static_cast<int>(i) + 1) {
                                        GameObject* marker = Marker(levelNodes[i].get());
                                        if (!marker)
                                            break;
                                        marker->SetActive(true);
                                        if (auto* controller = marker->GetComponent<FbFriendController>())
                                            controller->SetUserProfile(profile);
                                        break;
                                    }
                        });
}
