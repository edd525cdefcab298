#pragma once

#include "data/types/ModePlay.h"
#include "shell/SingletonLayer.h"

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
    // The friends' avatars on the map. The request belongs to the game-server services, so for now
    // only an empty friend list is handled: nothing is asked and the markers stay as they are.
    void ShowFBFriends();

private:
    void SetUnlockEndless();
    void SetViewTabModePlay();
    engine::Button* FindModeButton(const char* name, void (TabPlayMode::*onClick)());
    static inline engine::Ref<TabPlayMode> mInstance;
};
