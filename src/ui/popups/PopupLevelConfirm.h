#pragma once

#include "shell/SingletonLayer.h"

namespace engine {
class Text;
}

// The level confirmation of a campaign level. Stand-in until the in-game screens bring the full
// popup (boosters, rewards, power): the level's title, Play and Close.
class PopupLevelConfirm : public SingletonLayer<PopupLevelConfirm> {
public:
    engine::Ref<engine::Text> lbTitle;
    int level = 1;

    void ShowStatus(int level);
    // Stores the level in the play state and goes to the game scene.
    void Play_OnClick();
    void Close_OnClick();
    void Update() override;
};
