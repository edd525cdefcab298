/*
 * Fills and drives the popup that shows the contents of one opened box. OnEnable starts the
 * opening, and SetContentOpenBox stores the box type and rewards and draws the cells. SetEndAni
 * can cut the opening short, which leads to SetEnableClosePopup, where the buttons are set up.
 * That last step relies on boxType, so the content has to be set before it runs.
 */
#include "economy/PopupOpenBox.h"

#include "economy/LootBoxController.h"

#include "engine/gui/Button.h"

using namespace engine;

namespace {
// Where the tooltip of each of the three cells shows.
constexpr Vector3 kTipPositions[PopupOpenBox::kRewards] = {{-120, 2.5f, 0}, {0, 2.5f, 0}, {120, 2.5f, 0}};
constexpr float kOneBoxTipHideSeconds = 1;
// The price of one box, when the loot-box screen is gone.
constexpr float kCrystalPrice = 5;
} // namespace

void PopupOpenBox::OnEnable() {
    BeginOpening(kEnableCloseSeconds, false);
}

void PopupOpenBox::SetContentOpenBox(const std::vector<UIReward>& listReward, BOX_TYPE type) {
    boxType = type;
    listRw = listReward;
    ShowBox(type);
    // Cells beyond the reward list are hidden: with two rewards, cells 0 and 1 show and cell 2
    // does not. A cell without a matching press area is still filled, with null passed for the
    // area.
    for (int i = 0; loot && i < loot->transform()->childCount(); ++i) {
        GameObject* cell = loot->transform()->GetChild(i)->gameObject();
        cell->SetActive(i < static_cast<int>(listRw.size()));
        if (i < static_cast<int>(listRw.size()))
            FillCell(cell, i,
                     tmpLoot && i < tmpLoot->transform()->childCount()
                         ? tmpLoot->transform()->GetChild(i)->gameObject()
                         : nullptr);
    }
}

void PopupOpenBox::SetEndAni() {
    if (!endAni)
        return;
    SkipOpening(false);
    SetEnableClosePopup();
}

void PopupOpenBox::SetEnableClosePopup() {
    EndOpening();
    LootBoxController* boxes = LootBoxController::Instance();
    // Only the classic box can be free, and only while the loot-box screen exists to confirm it.
    bool free = boxType == BOX_TYPE::CLASSIC_BOX && boxes && boxes->IsFree();
    if (objBtnOpenBox && objBtnOpenBox->transform()->childCount() > 1) {
        objBtnOpenBox->transform()->GetChild(0)->gameObject()->SetActive(!free);
        objBtnOpenBox->transform()->GetChild(1)->gameObject()->SetActive(free);
    }
    if (free) {
        // The crystal check sits in the other branch, so a free opening never disables the button
        // for lack of crystals.
        if (txt_open_free_box)
            txt_open_free_box->setText(FreeBoxText(1));
    } else if (g_button && g_button->transform()->childCount() > 2 &&
               Crystals() < (boxes ? boxes->reqCrystalOpen1Box : kCrystalPrice)) {
        if (auto* again = g_button->transform()->GetChild(2)->gameObject()->GetComponent<Button>())
            again->interactable = false;
    }
}

void PopupOpenBox::ShowToolTip(int id) {
    Tooltip* tip = RewardTip(id);
    if (!tip)
        return;
    // Shown first: the timed hide runs on the tooltip's own, active object.
    if (id < kRewards)
        PlaceTip(tip, kTipPositions[id], kOneBoxTipHideSeconds);
    DescribeReward(tip, id);
}

void PopupOpenBox::OpenAnother_OnClick() {
    RemoveThen(actOpenNext);
}
