#pragma once

#include "economy/BoxResultPopup.h"

#include <functional>

namespace engine {
class Button;
}

// The result of opening one box: the box of the page, three reward cells and, once the opening has run
// (or was skipped), close and open-again buttons. The rewards were granted before it opened.
class PopupOpenBox : public BoxResultPopup<PopupOpenBox> {
public:
    static constexpr float kEnableCloseSeconds = 4.7f;
    static constexpr int kRewards = 3;

    // Three reward cells, and their press areas.
    engine::Ref<engine::GameObject> loot, tmpLoot;
    // The open-again button's faces: child 0 crystals, child 1 free.
    engine::Ref<engine::GameObject> objBtnOpenBox;
    engine::Ref<engine::Text> txt_open_free_box;
    BOX_TYPE boxType = BOX_TYPE::CLASSIC_BOX;
    std::function<void()> actOpenNext;

    void OnEnable() override;

    void SetContentOpenBox(const std::vector<UIReward>& listReward, BOX_TYPE type);
    void SetActOpenAnother(std::function<void()> action) { actOpenNext = std::move(action); }
    void SetEndAni();
    void SetEnableClosePopup();
    void ShowToolTip(int id);
    void OpenAnother_OnClick();
};
