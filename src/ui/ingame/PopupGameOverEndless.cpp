/*
 * Shows the end of an endless run and pays its wave milestones. SetWavePass has to come first,
 * because it stores the wave count and the record flag that the timed routine in StartShowContent
 * reads later. That routine reveals the parts one after another and, midway, calls
 * GetRewardWavePassed, which passes each unpaid milestone to SetAReward to be granted and shown.
 * The exit buttons hand AdvertGate a flag of their own plus the shared isWatchedAds, and the Click
 * methods choose the next screen.
 */
#include "ui/ingame/PopupGameOverEndless.h"

#include "core/EventDispatcher.h"
#include "core/LocalizationManager.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayerEvents.h"
#include "economy/RewardVictory.h"
#include "match/GameController.h"
#include "shell/Tooltip.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/ResultPopup.h"
#include "ui/widgets/AdvertGate.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/loop/Random.h"

using namespace engine;
using ResultPopup::ShowButton;
using UiCalls::SetActive;

namespace {
// The wave from which the run's progress is counted, computed from the ship's level, evolve and
// rarity. Without player info it is 0, so every passed wave counts; a ship without a data row
// keeps a rarity modifier of 1.
float StartWave() {
    UIPlayerInfor* play = UiCalls::Play();
    UINaviInGame* navi = UINaviInGame::Instance();
    if (!play)
        return 0;
    const ShipInfo& ship = play->CurrentChosenShip();
    int shipId = navi ? navi->GetCurrentShip().shipId : ship.shipId;
    float rarityMod = 1;
    if (auto* row = GameData::Instance()->ships.Find(ShipData::IdOf(shipId)); row && *row)
        rarityMod = (*row)->rarityMod;
    return static_cast<float>(Formula::GetEndlessStartWaveNumber(ship.level, ship.evolve, rarityMod));
}
} // namespace

void PopupGameOverEndless::OnDisable() {
    ResultPopup::RestoreSound();
}

ITEM_NAME PopupGameOverEndless::DrawLootBoxItem(bool epic) {
    LootBoxConfig& config = UIConfig::Instance().GetLootBoxConfig();
    const auto& list = epic ? config.GetLootBoxEpic() : config.GetLootBoxRare();
    if (list.empty())
        return epic ? ITEM_NAME::RANDOM_EPIC_SHIP : ITEM_NAME::RANDOM_RARE_SHIP;
    // Entry 0 is the list's own box; with nothing after it, it is all there is to give.
    int first = list.size() > 1 ? 1 : 0;
    // The index stays inside the list only if Range leaves out its upper bound: with four entries,
    // Range(1, 4) has to yield 1 to 3.
    return list[static_cast<size_t>(Random::Range(first, static_cast<int>(list.size())))].itemReward;
}

// Random rewards are turned into a concrete item before the cell is filled and the player is paid,
// so both get the same item. A missing cell skips only the display; the reward is still granted.
void PopupGameOverEndless::SetAReward(ITEM_NAME reward, float value) {
    GameObject* cell = ResultPopup::NewRewardCell(listViewReward, rewardRowTemplate);
    // Gold cells are kept for DoubleGold_OnClick, and an amount of zero publishes no event.
    if (reward == ITEM_NAME::GOLD_SMALL_AMOUNT) {
        if (cell)
            listItemDoubleGold.emplace_back(cell);
        if (value > 0)
            EventDispatcher::Publish(
                CurrencyEarned{CurrencyEarned::From::Endless, false, static_cast<int>(value)});
    }
    // If no booster row comes back, the reward stays RANDOM_BOOSTER and is passed on in that form.
    if (reward == ITEM_NAME::RANDOM_BOOSTER)
        if (const BoosterConfig* booster = UiCalls::RandomBoosterRow())
            reward = UiCalls::BoosterItem(booster->type);
    if (reward == ITEM_NAME::RANDOM_EPIC_SHIP)
        reward = DrawLootBoxItem(true);
    else if (reward == ITEM_NAME::RANDOM_RARE_SHIP)
        reward = DrawLootBoxItem(false);
    if (auto* content = cell ? cell->GetComponent<RewardVictory>() : nullptr)
        content->SetContent(reward, value, GOLD_REWARD::COLLECT);
    if (UIPlayerInfor* play = UiCalls::Play())
        play->AddReward(reward, static_cast<int>(value));
}

void PopupGameOverEndless::SetWavePass(int wavePass) {
    curWavePass = wavePass;
    if (lb_wave)
        lb_wave->setText(Localization::LocalizationManager::Format(
            UiCalls::Localized("lbl_pause_current_wave", lb_wave.get()), wavePass));
    DataKeeper& keeper = UiCalls::Keeper();
    // The old best must be read before it is overwritten. Equalling it is no record: with a best
    // of 12, passing 12 saves nothing, while passing 13 sets the flag and is saved.
    isHasNewRecord = keeper.GetHighestEndlessPassedWave() < curWavePass;
    if (isHasNewRecord)
        keeper.SaveHighestEndlessPassedWave(curWavePass);
}

// Everything the routine reveals later is hidden before the popup becomes active, so content from
// an earlier showing does not appear ahead of its turn.
void PopupGameOverEndless::ShowPopupGameOver() {
    SetActive(objNewRecord, false);
    ShowButton(btnQuestProg, false);
    SetActive(g_reward, false);
    SetActive(listViewReward, false);
    SetActive(g_button, false);
    gameObject()->SetActive(true);
    isWatchedAds = false;
    StartRoutine(StartShowContent());
    // Without a GameController the gold is sent as nullopt, which listeners can tell apart from a
    // run that collected 0.
    const GameController* run = GameController::Instance();
    EventDispatcher::Publish(EndlessRunEnded{UINaviInGame::EndlessWaveNumber(),
                                             run ? std::optional<int>(run->collectedGold) : std::nullopt});
    ResultPopup::GateUpgrade(
        btnUpgrade.get(), [this](int id) { ShowToolTip(id); }, [this](int id) { HideToolTip(id); });
    if (toolTip)
        toolTip->gameObject()->SetActive(false);
    UiCalls::PlayDefeatSound();
    ResultPopup::EndMatch(true);
    ResultPopup::FinishLevel();
}

// Without a record the title rises after about 2.3 s, milestones are paid at 2.8 s, the reward
// list shows at 3.8 s and the buttons at 4.3 s. A new record shifts all of these by 0.3 s.
Routine PopupGameOverEndless::StartShowContent() {
    co_await WaitForSeconds(1.8f);
    if (isHasNewRecord) {
        co_await WaitForSeconds(0.3f);
        SetActive(objNewRecord, true);
    } else {
        SetActive(objNewRecord, false);
    }
    co_await NextFrame();
    co_await WaitForSeconds(0.5f);
    ResultPopup::RaiseTitle(objLabel, titleHeadY);
    co_await WaitForSeconds(0.5f);
    // The cells are created while the list is still hidden, a second before it is shown.
    GetRewardWavePassed();
    co_await WaitForSeconds(0.5f);
    SetActive(g_reward, true);
    co_await WaitForSeconds(0.5f);
    SetActive(listViewReward, true);
    UiCalls::ShowCrossPromotion();
    co_await WaitForSeconds(0.5f);
    SetActive(g_button, true);
    GameController* match = GameController::Instance();
    ShowButton(btnDoubleGold, AdvertGate::VideoReady() && match && match->collectedGold > 0);
}

// Pays by waves gained beyond the start wave, not by the absolute wave. Starting at 10 and passing
// 23 gives 13 waves, so m is 2 and milestones 0 and 1 are considered.
void PopupGameOverEndless::GetRewardWavePassed() {
    int passed = curWavePass - static_cast<int>(StartWave());
    EventDispatcher::Publish(EndlessWavesRewarded{passed});
    int m = passed / kWavesPerMilestone;
    DataKeeper& keeper = UiCalls::Keeper();
    // Read first: a new day clears yesterday's marks before they are looked at.
    keeper.NumEndlessRewardReceived();
    // This also stops a negative count, from a run that ended below its start wave: -7 / 5 is -1
    // and would otherwise be saved.
    if (passed < kWavesPerMilestone)
        return;
    const auto& flags = keeper.EndlessRewardReceived();
    EndlessConfig& table = UIConfig::Instance().GetEndlessConfig();
    // A long run can give an m above the six milestones, so both limits are needed. Missing or
    // short flags count as not received.
    for (int i = 0; i < m && i < kMilestones; ++i) {
        bool received = flags && i < static_cast<int>(flags->size()) && (*flags)[static_cast<size_t>(i)] != 0;
        const EndlessReward* row = table.GetReward(i);
        if (!received && row)
            SetAReward(row->reward, static_cast<float>(row->sumReward));
    }
    // Saved after the loop: marking the milestones first could make the flags referenced above
    // read as received, and nothing would be paid.
    keeper.SaveEndlessRewardTimeReceived(m);
}

void PopupGameOverEndless::Upgrade_OnClick() {
    ResultPopup::PressSound(false);
    AdvertGate::LeaveOnce(*this, isClickUpgrade, isWatchedAds, [this] { ClickUpgrade(); });
}

void PopupGameOverEndless::MainMenu_OnClick() {
    ResultPopup::PressSound(false);
    AdvertGate::LeaveOnce(*this, isClickBack, isWatchedAds, [this] { ClickMainMenu(); });
}

void PopupGameOverEndless::Retry_Onclick() {
    ResultPopup::PressSound(true);
    AdvertGate::LeaveOnce(*this, isClickRetry, isWatchedAds, [this] { ClickRetry(); });
}

void PopupGameOverEndless::ClickUpgrade() {
    ResultPopup::OpenUpgradeTab();
}

void PopupGameOverEndless::ClickMainMenu() {
    CheckLiveTime* live = CheckLiveTime::Instance();
    // Newly unlocked progress sends the player to HOME. Otherwise the mode is set before the
    // screen change, so it is already ENDLESS when the level map opens.
    if (live && live->CheckHasNewUnLockProgress()) {
        UiCalls::GotoScreen(SCREEN_NAME::HOME);
        return;
    }
    if (UIPlayerInfor* play = UiCalls::Play())
        play->CurModePlay(MODE_PLAY::ENDLESS);
    UiCalls::GotoScreen(SCREEN_NAME::LEVELMAP);
}

void PopupGameOverEndless::ClickRetry() {
    UiCalls::GotoScreen(SCREEN_NAME::ENDLESSPLAY);
}

void PopupGameOverEndless::DoubleGold_OnClick() {
    ResultPopup::BonusGoldForVideo(*this, listItemDoubleGold, true, GOLD_REWARD::REWARD, isWatchedAds,
                                   btnDoubleGold);
}

void PopupGameOverEndless::ShowQuestProgress() {
    ResultPopup::ShowQuestProgress();
}

// A tooltip that is already showing is left where it is.
void PopupGameOverEndless::ShowToolTip(int) {
    if (!toolTip || toolTip->IsShowing() || !btnMenu)
        return;
    Canvas* canvas = btnMenu->gameObject()->GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1;
    Vector3 at = btnMenu->transform()->position();
    // tooltipAbove is in canvas units, so it is scaled before being added to the button's
    // position: at a scale of 1.5, 120 becomes 180.
    toolTip->Show({at.x, at.y + tooltipAbove * scale, 0});
    toolTip->SetContent(UiCalls::Localized("txt_tooltip_upgrade_locked", toolTip->TextContent()));
}

void PopupGameOverEndless::HideToolTip(int) {
    if (toolTip)
        toolTip->SetDelayHide(0.5f);
}
