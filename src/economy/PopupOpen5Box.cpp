/*
 * Runs the result popup of a five-box opening: rewards are filled into hidden slots, revealed one
 * by one, and followed by the offer to open more. OnEnable starts the reveal and SetContentOpenBox
 * supplies the rewards it draws on. SetEndAni cuts the reveal short, and SetEnableClosePopup sets
 * up the two open-again buttons from the free boxes and crystals at hand.
 */
#include "economy/PopupOpen5Box.h"

#include "economy/LootBoxController.h"

#include "engine/gui/Button.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {
constexpr float kTipRise = 1.7f;
constexpr float kFiveBoxTipHideSeconds = 2;

// The name is used only for the log. A rarity outside the three cases is logged as COMMON.
const char* FiveBoxRarityName(ITEM_TYPE rarity) {
    switch (rarity) {
    case ITEM_TYPE::EPIC:
        return "EPIC";
    case ITEM_TYPE::RARE:
        return "RARE";
    case ITEM_TYPE::OTHER:
        return "OTHER";
    default:
        return "COMMON";
    }
}
} // namespace

void PopupOpen5Box::OnEnable() {
    BeginOpening(kEnableCloseSeconds, true);
    // The handle is kept so that SetEndAni can stop the reveal midway.
    revealRoutine = StartRoutine(ShowDelayReward());
}

void PopupOpen5Box::SetContentOpenBox(const std::vector<UIReward>& listReward, BOX_TYPE type) {
    listRw = listReward;
    ShowBox(type);
    int slots = loot ? loot->transform()->childCount() : 0;
    // All slots are hidden first, so those of an earlier, longer list do not stay visible. The
    // reveal switches them on again.
    for (int i = 0; i < slots; ++i)
        loot->transform()->GetChild(i)->gameObject()->SetActive(false);
    // Reward, slot and tooltip position share one index. Rewards beyond the number of slots are
    // not drawn.
    for (int i = 0; i < static_cast<int>(listRw.size()) && i < slots; ++i) {
        Transform* slot = loot->transform()->GetChild(i);
        GameObject* cell = slot->childCount() > 0 ? slot->GetChild(0)->gameObject() : nullptr;
        GameObject* press = g_PosToolTip && i < g_PosToolTip->transform()->childCount()
                                ? g_PosToolTip->transform()->GetChild(i)->gameObject()
                                : nullptr;
        FillCell(cell, i, press);
        Log::Info("Type{} : {}", i, FiveBoxRarityName(listRw[i].itemType));
    }
}

// Shows the slots from the first up to upTo, limited by the rewards held: with 3 rewards, upTo 5
// shows slots 0 to 2. As each call starts from slot 0, a later step also shows any slot hidden
// again in between.
void PopupOpen5Box::ShowSlots(int upTo) {
    int shown = std::min(upTo, static_cast<int>(listRw.size()));
    for (int i = 0; loot && i < shown && i < loot->transform()->childCount(); ++i)
        loot->transform()->GetChild(i)->gameObject()->SetActive(true);
}

Routine PopupOpen5Box::ShowDelayReward() {
    co_await WaitForSeconds(kRevealStartSeconds);
    for (int i = 0; i < kRewards; ++i) {
        // The first slot follows the start delay directly; the step delay falls only between
        // slots.
        if (i > 0)
            co_await WaitForSeconds(kRevealStepSeconds);
        ShowSlots(i + 1);
    }
}

void PopupOpen5Box::SetEndAni() {
    if (!endAni)
        return;
    // The routine is stopped before everything is shown, so no pending step runs after the skip.
    StopRoutine(revealRoutine);
    SkipOpening(true);
    ShowSlots(kRewards);
    SetEnableClosePopup();
}

void PopupOpen5Box::SetEnableClosePopup() {
    EndOpening();
    LootBoxController* boxes = LootBoxController::Instance();
    bool free1 = boxes && boxes->CanOpen1FreeBox();
    bool free5 = boxes && boxes->CanOpen5FreeBox();
    // The free label and the crystal price exclude each other: one is shown exactly when the other
    // is hidden.
    auto side = [](Ref<Text>& label, Ref<GameObject>& price, bool free, int count) {
        if (label) {
            label->gameObject()->SetActive(free);
            if (free)
                label->setText(FreeBoxText(count));
        }
        if (price)
            price->SetActive(!free);
    };
    side(txt_1free_box, g_buy_1box, free1, 1);
    side(txt_5free_box, g_buy_5box, free5, LootBoxController::kBoxesOfBigOpen);
    int crystals = Crystals();
    // Without the controller, 5 and 22 crystals stand in as the prices.
    float one = boxes ? boxes->reqCrystalOpen1Box : 5, five = boxes ? boxes->reqCrystalOpen5Box : 22;
    // A free opening enables its button whatever the crystal count. At prices 5 and 22 with 10
    // crystals and nothing free, only the single-box button can be pressed.
    if (btnOpen1Box)
        btnOpen1Box->interactable = crystals >= one || free1;
    if (btnOpen5Box)
        btnOpen5Box->interactable = crystals >= five || free5;
}

void PopupOpen5Box::ShowToolTip(int id) {
    Tooltip* tip = RewardTip(id);
    if (!tip)
        return;
    tip->SetToolTipType(TOOLTIP_TYPE::NORMAL);
    // The tip is raised above the reward's marker: a marker at y 3 puts it at 4.7. With no marker
    // for this id, the origin is used instead.
    Vector3 at{0, 0, 0};
    if (g_PosToolTip && id < g_PosToolTip->transform()->childCount())
        at = g_PosToolTip->transform()->GetChild(id)->position();
    PlaceTip(tip, {at.x, at.y + kTipRise, 0}, kFiveBoxTipHideSeconds);
    DescribeReward(tip, id);
}

void PopupOpen5Box::Open1Another_OnClick() {
    RemoveThen(actOpen1Next);
}

void PopupOpen5Box::Open5Another_OnClick() {
    RemoveThen(actOpen5Next);
}
