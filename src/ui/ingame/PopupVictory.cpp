/*
 * Grants everything a won level gives, then plays the reveal. ShowPopupVictory pays the gold and
 * SetStatesVictory saves the stars and pays the campaign rewards, both before the routine's first
 * wait, so no payment depends on the reveal reaching its end. The routines afterwards show the
 * stored states and the cells SetAReward has already made. Back, Next and Retry stop the sound, go
 * through AdvertGate with a flag each and finish in their Click methods.
 */
#include "ui/ingame/PopupVictory.h"

#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayerEvents.h"
#include "economy/RewardVictory.h"
#include "online/platform/RatingController.h"
#include "progression/buffs/BuffTooltip.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/ResultPopup.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/widgets/AdvertGate.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"

using namespace engine;
using ResultPopup::ShowButton;
using UiCalls::SetActive;

namespace {
// Null for a missing parent or an index past its last child, so a layout with fewer stars or rows
// is simply shown with what it has.
GameObject* ChildOf(const Ref<GameObject>& parent, int index) {
    if (!parent || index >= parent->transform()->childCount())
        return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}

} // namespace

void PopupVictory::OnDisable() {
    if (InGameSound* sound = UiCalls::Sound())
        sound->StopNoiseScape(true);
    UiCalls::HideCrossPromotion();
}

// The button nested as child 2 of Next, which also carries the trigger for the locked explanation.
// Null when Next has fewer than three children.
Button* PopupVictory::InnerNext() const {
    GameObject* next = btnNext ? btnNext->gameObject() : nullptr;
    if (!next || next->transform()->childCount() < 3)
        return nullptr;
    return next->transform()->GetChild(2)->gameObject()->GetComponent<Button>();
}

void PopupVictory::ShowPopupVictory(bool status1, bool status2, bool status3,
                                    const std::vector<int>& goldReward) {
    SetActive(g_buttons, false);
    if (tooltip)
        tooltip->gameObject()->SetActive(false);
    ShowButton(btnQuestProg, false);
    SetActive(baseStar, false);
    for (int i = 0; i < 3; ++i)
        if (GameObject* star = ChildOf(g_star, i))
            star->SetActive(false);
    // Rows start at 1; child 0 of g_status is not touched.
    for (int row = 1; row <= 3; ++row)
        if (GameObject* status = ChildOf(g_status, row))
            status->SetActive(false);
    SetActive(g_reward, false);
    SetActive(listViewReward, false);

    gameObject()->SetActive(true);
    isWatchedAds = false;
    // Gold of {120, 300} makes two cells and sets rewardGoldDrop to 120 and rewardGold to 300.
    // Both must be set before SetStatesVictory, which publishes them in CampaignWon.
    for (int gold : goldReward)
        SetAReward(ITEM_NAME::GOLD_SMALL_AMOUNT, static_cast<float>(gold));
    rewardGoldDrop = goldReward.empty() ? 0 : goldReward[0];
    if (goldReward.size() > 1)
        rewardGold = goldReward[1];
    SetStatesVictory(status1, status2, status3);
    StartRoutine(StartShowContentVictory());
    int level = UiCalls::CurrentLevel();
    UINaviInGame* navi = UINaviInGame::Instance();
    // This has to follow SetStatesVictory, because CheckAbleNextLevel in there sets the same
    // button and could enable Next on the last level.
    if ((navi ? navi->GetCurLevel() : level) >= kLastLevel && btnNext)
        btnNext->interactable = false;
    EventDispatcher::Publish(LevelWon{level});
    if (InGameSound* sound = UiCalls::Sound()) {
        sound->NoiseScape(true);
        sound->StopSoundTrack();
        sound->PlayVictory();
    }
    ResultPopup::FinishLevel();
}

// The player is paid before the cell is looked at, so a missing cell costs only the display.
void PopupVictory::SetAReward(ITEM_NAME reward, float value) {
    GameObject* cell = ResultPopup::NewRewardCell(listViewReward, rewardCellTemplate);
    auto amount = static_cast<int>(value);
    if (UIPlayerInfor* play = UiCalls::Play())
        play->AddReward(reward, amount);
    auto* content = cell ? cell->GetComponent<RewardVictory>() : nullptr;
    GOLD_REWARD kind = GOLD_REWARD::COLLECT;
    if (reward == ITEM_NAME::GOLD_SMALL_AMOUNT) {
        // The first gold cell is marked COLLECT and later ones REWARD. The list is tested before
        // the new cell is added; the other way round, the first would count as a later one.
        kind = listItemDoubleGold.empty() ? GOLD_REWARD::COLLECT : GOLD_REWARD::REWARD;
        if (cell)
            listItemDoubleGold.emplace_back(cell);
        if (value > 0)
            EventDispatcher::Publish(CurrencyEarned{CurrencyEarned::From::Campaign, false, amount});
    }
    if (content)
        content->SetContent(reward, value, kind);
    // Kept for CampaignWon, which SetStatesVictory publishes after its reward loop.
    if (reward == ITEM_NAME::CRYSTAL_SMALL_AMOUNT)
        rewardGem = amount;
}

// The order matters. Progress is saved before CheckAbleNextLevel and TotalStar, so both are asked
// with this win already recorded, and CampaignWon goes last because the reward loop fills in
// rewardGem.
void PopupVictory::SetStatesVictory(bool status1, bool status2, bool status3) {
    state1 = status1;
    state2 = status2;
    state3 = status3;
    int stars = GetStars();
    int level = UiCalls::CurrentLevel();
    DataKeeper& keeper = UiCalls::Keeper();
    keeper.SetCurrentLevelUnlock(level);
    keeper.UpdateLevelProgress(level, true, stars);
    EventDispatcher::Publish(LevelRated{level, stars});
    CheckAbleNextLevel();
    for (const UIReward& row :
         UIConfig::Instance().GetCampaignRewardConfig().GetRewardEndGame2(stars, level, false))
        SetAReward(row.itemReward, row.sumReward);
    EventDispatcher::Publish(CampaignWon{stars, keeper.TotalStar(), rewardGoldDrop, rewardGold, rewardGem});
}

// Without player info the next level counts as locked. Both the outer and the nested button follow
// the result, and the explanation is attached only when the level is locked.
void PopupVictory::CheckAbleNextLevel() {
    UIPlayerInfor* play = UiCalls::Play();
    bool able = play && play->CanPlayLevel(UiCalls::CurrentLevel() + 1);
    Button* inner = InnerNext();
    if (btnNext)
        btnNext->interactable = able;
    if (inner)
        inner->interactable = able;
    auto* trigger = inner ? inner->gameObject()->GetComponent<BuffTooltip>() : nullptr;
    if (able || !trigger)
        return;
    // These handlers run later, on the player's touch, so they test the tooltip and the button
    // again instead of relying on the state at setup.
    trigger->SetDelegateEvent(
        [this](int) {
            if (!tooltip || !btnNext)
                return;
            tooltip->SetToolTipType(TOOLTIP_TYPE::NORMAL);
            tooltip->Show(btnNext->transform()->position());
            tooltip->SetContent("Not enough star");
        },
        [this](int) {
            if (tooltip && tooltip->IsShowing())
                tooltip->SetDelayHide(0.5f);
        },
        0);
}

Routine PopupVictory::StartShowContentVictory() {
    int n = GetStars();
    co_await WaitForSeconds(1.8f);
    SetActive(baseStar, true);
    co_await WaitForSeconds(0.1f);
    // The stars run as separate routines, half a second apart. With three they appear 0, 0.5 and
    // 1.0 s after this point, and the wait below is 3 * 0.5 + 0.4 = 1.9 s, so the title rises 0.9
    // s after the last star. With no stars the wait is just 0.4 s.
    for (int i = 0; i < n; ++i)
        StartRoutine(ShowStar(i, static_cast<float>(i) * 0.5f));
    co_await WaitForSeconds(static_cast<float>(n) * 0.5f + 0.4f);
    ResultPopup::RaiseTitle(labelVictory, titleHeadY);
    co_await WaitForSeconds(0.2f);
    co_await WaitForSeconds(0.1f);
    for (int row = 1; row <= 3; ++row)
        StartRoutine(ShowStatusRow(row, static_cast<float>(row) * 0.3f));
    // The rows appear after 0.3, 0.6 and 0.9 s, so the last one stands for half a second before
    // the rewards show.
    co_await WaitForSeconds(1.4f);
    SetActive(g_reward, true);
    co_await WaitForSeconds(0.5f);
    SetActive(listViewReward, true);

    SetActive(g_buttons, true);
    int level = UiCalls::CurrentLevel();
    if (AdvertGate::VideoReady()) {
        // Level 32 still offers double gold and level 33 the bonus. The caption and the later
        // payout in DoubleGold_OnClick use this same flag, so they have to change together.
        isBonus = level > 32;
        if (txt_goldAds)
            txt_goldAds->setText(UiCalls::Localized(
                isBonus ? "lb_btn_gold_ads_bonus" : "lb_btn_gold_ads_double", txt_goldAds.get()));
        ShowButton(btnDoubleGold, true);
    } else {
        ShowButton(btnDoubleGold, false);
    }
    // Started as a routine of its own, so its half-second wait does not hold back the promotion
    // and the tutorial focus.
    if (Static::useRating)
        StartRoutine(ShowPopupRating());
    UiCalls::ShowCrossPromotion();
    UiCalls::ShowMenuTutorialFocus(goFocus);
}

Routine PopupVictory::ShowStar(int index, float delay) {
    co_await WaitForSeconds(delay);
    if (GameObject* star = ChildOf(g_star, index))
        star->SetActive(true);
}

// Shows one row and then picks its mark: row 1 uses state1, row 2 state2 and any other row state3.
// A row without a second child still appears, with no mark set.
Routine PopupVictory::ShowStatusRow(int row, float delay) {
    co_await WaitForSeconds(delay);
    GameObject* status = ChildOf(g_status, row);
    if (!status)
        co_return;
    status->SetActive(true);
    bool set = row == 1 ? state1 : row == 2 ? state2 : state3;
    if (status->transform()->childCount() > 1)
        if (auto* mark = status->transform()->GetChild(1)->gameObject()->GetComponent<Image>())
            mark->setSprite(set ? spSucces : spFail);
}

Routine PopupVictory::ShowPopupRating() {
    co_await WaitForSeconds(0.5f);
    int level = UiCalls::CurrentLevel();
    // Only levels 3 and 7 go further; for the rest the routine ends without saving or showing
    // anything.
    if (level != 3 && level != 7)
        co_return;
    // Written before the layer is created, so the value is stored even if no rating popup comes
    // back.
    UiCalls::Keeper().SetGetLevelShowRating(level == 3 ? 8 : 7);
    if (auto* rating = LayerManager::CreateLayer<RatingController>())
        rating->Show(LAYER_TYPE::POPUP);
}

void PopupVictory::StopForExit() {
    UiCalls::StopAllSoundAndMusic();
    if (InGameSound* sound = UiCalls::Sound())
        sound->StopSoundTrack();
    UiCalls::HideCrossPromotion();
}

void PopupVictory::BackMenu_OnClick() {
    StopForExit();
    // Played after StopForExit, which stops all sound and would cut the button's own click short.
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonMainMenu();
    AdvertGate::LeaveOnce(*this, isClickBackMenu, isWatchedAds, [this] { ClickBackMenu(); });
}

void PopupVictory::ClickBackMenu() {
    ResultPopup::BackToMap();
}

void PopupVictory::NextLevel_Onclick() {
    // Tested before StopForExit, so a press on the last level leaves the victory sound and the
    // promotion running.
    if (UiCalls::CurrentLevel() >= kLastLevel)
        return;
    StopForExit();
    AdvertGate::LeaveOnce(*this, isClickNext, isWatchedAds, [this] { ClickNextLevel(); });
}

void PopupVictory::ClickNextLevel() {
    int next = UiCalls::CurrentLevel() + 1;
    if (auto* confirm = PopupLevelConfirm::GetInstance()) {
        confirm->ShowStatus(next);
        confirm->Show(LAYER_TYPE::POPUP);
        // The current level changes only once the player confirms, and before the screen change,
        // so PLAY opens on the new level. next is captured by value because the callback outlives
        // this call.
        confirm->SetCallBackNextLevel([next] {
            if (UIPlayerInfor* play = UiCalls::Play())
                play->SetCurrentLevel(next);
            UiCalls::GotoScreen(SCREEN_NAME::PLAY);
            if (InGameSound* sound = UiCalls::Sound())
                sound->ButtonNext();
        });
    }
}

void PopupVictory::Retry_OnClick() {
    StopForExit();
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonReplay();
    AdvertGate::LeaveOnce(*this, isClickRetry, isWatchedAds, [this] { ClickRetry(); });
}

void PopupVictory::ClickRetry() {
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonPlay();
    ResultPopup::ConfirmRetry();
}

void PopupVictory::DoubleGold_OnClick() {
    // The third argument is the inverse of isBonus: true up to level 32, false above it.
    ResultPopup::BonusGoldForVideo(*this, listItemDoubleGold, !isBonus, GOLD_REWARD::COLLECT, isWatchedAds,
                                   btnDoubleGold);
}

void PopupVictory::ShowQuestProgress() {
    ResultPopup::ShowQuestProgress();
}
