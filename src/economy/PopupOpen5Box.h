#pragma once

#include "economy/BoxResultPopup.h"

#include <functional>

namespace engine {
class Button;
}

// The result of opening five boxes: fifteen reward cells revealed one by one after the opening, then
// close, open-one and open-five buttons. The rewards were granted before it opened.
class PopupOpen5Box : public BoxResultPopup<PopupOpen5Box> {
public:
    static constexpr float kEnableCloseSeconds = 7;
    static constexpr float kRevealStartSeconds = 3;
    static constexpr float kRevealStepSeconds = 0.2f;
    static constexpr int kRewards = 15;

    // Fifteen slots (child 0 of each the reward cell), and the press areas that anchor their tooltips.
    engine::Ref<engine::GameObject> loot, g_PosToolTip;
    engine::Ref<engine::Button> btnOpen1Box, btnOpen5Box;
    engine::Ref<engine::Text> txt_1free_box, txt_5free_box;
    engine::Ref<engine::GameObject> g_buy_1box, g_buy_5box;
    std::function<void()> actOpen1Next, actOpen5Next;

    void OnEnable() override;

    void SetContentOpenBox(const std::vector<UIReward>& listReward, BOX_TYPE type);
    void SetActOpen1Another(std::function<void()> action) { actOpen1Next = std::move(action); }
    void SetActOpen5Another(std::function<void()> action) { actOpen5Next = std::move(action); }
    void SetEndAni();
    void SetEnableClosePopup();
    void ShowToolTip(int id);
    void Open1Another_OnClick();
    void Open5Another_OnClick();

private:
    engine::Routine ShowDelayReward();
    void ShowSlots(int upTo);
    engine::RoutineHandle revealRoutine;
};
