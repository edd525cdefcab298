/*
 * Runs the daily-gift calendar. On start it gathers the day cells from the column objects, then
 * paints each one as taken, claimable or still to come by comparing its place in the list with the
 * keeper's current day. A claim pays the reward, shows it in the gift view, records it with the
 * keeper and repaints. Closing the gift view closes the calendar too, through a callback that the
 * repaint installs.
 */
#include "progression/dailygift/PopupDailyGift.h"

#include "core/OutGameSound.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "progression/dailygift/ItemGift.h"
#include "progression/dailygift/PopupOpenDailyGift.h"
#include "progression/quests/QuestKeeper.h"
#include "shell/widgets/BackKey.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"

#include "engine/object/GameObject.h"
#include <algorithm>

using namespace engine;

void PopupDailyGift::Start() {
    listDailyGift.clear();
    if (gColunmGift)
        for (int c = 0; c < gColunmGift->transform()->childCount(); ++c) {
            Transform* column = gColunmGift->transform()->GetChild(c);
            std::vector<ItemGift*> cells;
            for (int i = 0; i < column->childCount(); ++i)
                if (auto* cell = column->GetChild(i)->gameObject()->GetComponent<ItemGift>())
                    cells.push_back(cell);
            // Cells are gathered in day order, whatever their drawing order.
            std::stable_sort(cells.begin(), cells.end(),
                             [](ItemGift* a, ItemGift* b) { return a->idGift < b->idGift; });
            // The place in listDailyGift is the day LoadContent gives a cell. idGift orders cells
            // inside one column only, so the columns themselves must stand in day order. A first
            // column holding ids 2, 0, 1 is appended as 0, 1, 2, and those cells become days 0 to
            // 2.
            for (ItemGift* cell : cells)
                listDailyGift.push_back(cell);
        }
    LoadContent();
}

void PopupDailyGift::OnDisable() {
    BaseLayer::OnDisable();
}

void PopupDailyGift::Update() {
    BaseLayer::Update();
    if (!BackKey::Down())
        return;
    // One close call is enough here: the gift view's own close runs the callback that closes the
    // calendar.
    if (popupOpenGift && popupOpenGift->gameObject()->activeSelf())
        popupOpenGift->Close_OnClick();
    else
        Close_OnClick();
}

void PopupDailyGift::LoadContent() {
    DataKeeper* keeper = GameData::Keeper();
    curDay = keeper ? keeper->GetCurDayDailyGift() : 0;
    int rows = static_cast<int>(UIConfig::Instance().GetDailyGiftConfig().GetListDailyGift().size());
    int cells = static_cast<int>(listDailyGift.size());
    // Days count from 0: with 15 configured rows, day 14 can still be claimed and day 15 leaves
    // nothing to claim.
    hasClaim = curDay < rows;
    for (int day = 0; day < cells; ++day) {
        ItemGift* cell = listDailyGift[day].get();
        if (!cell)
            continue;
        cell->SetContent(day);
        if (hasClaim && day == curDay)
            cell->SetViewAbleClaim();
        else if (day < curDay)
            cell->SetViewFinish();
        else
            cell->SetViewNextGift();
    }
    if (btnClaim)
        btnClaim->interactable = hasClaim;
    if (popupOpenGift) {
        Ref<PopupDailyGift> self = this;
        // Each repaint replaces the callback rather than adding one, so the calendar is closed
        // once.
        popupOpenGift->CallBackClose() = [self] {
            if (self)
                self->Close_OnClick();
        };
    }
}

void PopupDailyGift::Claim_OnClick() {
    Static::indexShowPopupOnHome = 1;
    if (!hasClaim)
        return;
    auto& rows = UIConfig::Instance().GetDailyGiftConfig()._inventGift.listDailyGiftCfg;
    if (curDay < 0 || curDay >= static_cast<int>(rows.size()))
        return;
    DailyGiftCFG& row = rows[curDay];
    // The row itself changes: for the rest of the run this day shows the piece drawn.
    if (row.nameReward == ITEM_NAME::PIECE)
        row.nameReward = GenRandomPeice();
    // The piece is drawn before this point so that the payout, the gift view and the repaint all
    // use the same item.
    if (UIPlayerInfor* player = UIPlayerInfor::Instance())
        player->AddReward(row.nameReward, static_cast<int>(row.sumReward));
    if (popupOpenGift)
        popupOpenGift->OpenGift(row);
    // LoadContent at the end asks the keeper for the day again, so the claim must be recorded
    // before it runs.
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->SaveCountReceiveDailiGift();
    if (actCallBackClaimed) {
        actCallBackClaimed();
    } else if (GameData* data = GameData::Instance(); data && data->questKeeper) {
        data->questKeeper->RemoveDailyGiftQuest();
    }
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClaimGem();
    LoadContent();
}

void PopupDailyGift::Close_OnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    Static::indexShowPopupOnHome = 1;
    if (LayerManager* manager = LayerManager::instance())
        manager->RemoveLayer<PopupDailyGift>();
}

ITEM_NAME PopupDailyGift::GenRandomPeice() {
    const LootBoxConfig& boxes = UIConfig::Instance().GetLootBoxConfig();
    // Day 14, the fifteenth cell, draws from the epic list and the other days from the rare one.
    const std::vector<UIReward>& list = curDay == 14 ? boxes.GetLootBoxEpic() : boxes.GetLootBoxRare();
    // Entry 0 is never drawn, so a list of fewer than two entries has nothing to give.
    if (list.size() < 2)
        return ITEM_NAME::VALIANT_PIECES;
    // For a list of 5 the draw is 1 + Next(4). This relies on Next excluding its upper bound, as
    // index 5 would be past the end.
    return list[1 + Static::rng.Next(static_cast<int>(list.size()) - 1)].itemReward;
}
