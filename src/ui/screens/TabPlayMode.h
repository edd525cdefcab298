#pragma once

#include "data/types/ModePlay.h"
#include "shell/SingletonLayer.h"

#include <vector>

struct GameServerReply;

namespace engine {
class Button;
class GameObject;
} // namespace engine

// The level map: the campaign map or the endless tab, chosen by the play mode, with the two mode
// buttons in the navigator's header. Always opened through UINavigatorController::SwitchToPlay.
class TabPlayMode : public SingletonLayer<TabPlayMode> {
public:
    static TabPlayMode* Instance() { return mInstance.get(); }

    engine::Ref<engine::GameObject> tab_Campaign, tab_endLess;
    engine::Ref<engine::Button> btnTabCampaign, btnTabEndless;
    engine::Ref<engine::GameObject> levelMap;
    // The level nodes that can show a friend: node i stands for level i + 1, its child 3 is its friend
    // marker (an FbFriendController).
    std::vector<engine::Ref<engine::GameObject>> levelNodes;
    bool isContentLoaded = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void CheckTutUnlock();
    void SwitchTab(MODE_PLAY mode);
    void SetTabCampaign();
    void SetTabEndLess();
    // Asks the game server for the friends' profiles and puts each friend on the node of the highest
    // level it has won; nothing is asked for an empty friend list.
    void ShowFBFriends();

private:
    void PlaceFriends(const GameServerReply& reply);
    void SetUnlockEndless();
    void SetViewTabModePlay();
    engine::Button* FindModeButton(const char* name, void (TabPlayMode::*onClick)());
    static inline engine::Ref<TabPlayMode> mInstance;
};
