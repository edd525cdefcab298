#include "ui/ingame/PopupGameOverEndless.h"

#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/SoundManager.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayerEvents.h"
#include "economy/RewardVictory.h"
#include "match/GameController.h"
#include "progression/BuffTooltip.h"
#include "progression/PopupQuestProgress.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "ships/ShipController.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/UIInGame.h"
#include "ui/UINaviInGame.h"
#include "ui/widgets/AdvertGate.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/loop/Random.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using UiCalls::SetActive;

namespace {
void ShowButton(const Ref<Button>& button, bool shown) {
    if (button)
        button->gameObject()->SetActive(shown);
}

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
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->MuteSound(true);
        sound->UnMuteLoopSound();
    }
}

ITEM_NAME PopupGameOverEndless::DrawLootBoxItem(bool epic) {
    LootBoxConfig& config = UIConfig::Instance().GetLootBoxConfig();
    const auto& list = epic ? config.GetLootBoxEpic() : config.GetLootBoxRare();
    if (list.empty())
        return epic ? ITEM_NAME::RANDOM_EPIC_SHIP : ITEM_NAME::RANDOM_RARE_SHIP;
    // Entry 0 is the list's own box; with nothing after it, it is all there is to give.
    int first = list.size() > 1 ? 1 : 0;
    return list[static_cast<size_t>(Random::Range(first, static_cast<int>(list.size())))].itemReward;
}

void PopupGameOverEndless::SetAReward(ITEM_NAME reward, float value) {
    SetActive(listViewReward, false);
    const Template* row = Templates::Load(rewardRowTemplate);
    GameObject* cell = row && listViewReward ? Instantiate(*row, listViewReward->transform()) : nullptr;
    if (reward == ITEM_NAME::GOLD_SMALL_AMOUNT) {
        if (cell)
            listItemDoubleGold.emplace_back(cell);
        if (value > 0)
            EventDispatcher::Publish(
                CurrencyEarned{CurrencyEarned::From::Endless, false, static_cast<int>(value)});
    }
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
        lb_wave->setText(
            UiCalls::Format(UiCalls::Localized("lbl_pause_current_wave", lb_wave.get()), wavePass));
    DataKeeper& keeper = UiCalls::Keeper();
    isHasNewRecord = keeper.GetHighestEndlessPassedWave() < curWavePass;
    if (isHasNewRecord)
        keeper.SaveHighestEndlessPassedWave(curWavePass);
}

void PopupGameOverEndless::ShowPopupGameOver() {
    SetActive(objNewRecord, false);
    ShowButton(btnQuestProg, false);
    SetActive(g_reward, false);
    SetActive(listViewReward, false);
    SetActive(g_button, false);
    gameObject()->SetActive(true);
    isWatchedAds = false;
    StartRoutine(StartShowContent());
    const GameController* run = GameController::Instance();
    EventDispatcher::Publish(EndlessRunEnded{UINaviInGame::EndlessWaveNumber(),
                                             run ? std::optional<int>(run->collectedGold) : std::nullopt});
    bool unlocked = UiCalls::UpgradeUnlocked();
    if (btnUpgrade) {
        btnUpgrade->interactable = unlocked;
        if (auto* trigger = btnUpgrade->gameObject()->GetComponent<BuffTooltip>()) {
            if (unlocked)
                trigger->RemoveDelegate();
            else
                trigger->SetDelegateEvent([this](int id) { ShowToolTip(id); },
                                          [this](int id) { HideToolTip(id); }, 0);
        }
    }
    if (toolTip)
        toolTip->gameObject()->SetActive(false);
    UiCalls::PlayDefeatSound();
    if (GameController* match = GameController::Instance()) {
        match->ClearAllEnemy();
        if (ShipController* ship = match->PlayerShip()) {
            ship->moveAble = false;
            ship->ShipStopShooting();
        }
        match->GameOver(true);
    }
    if (UIInGame* hud = UIInGame::Instance())
        hud->WarningUI(false);
    AdvertGate::EndLevel();
}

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
    if (auto* title = objLabel ? dynamic_cast<RectTransform*>(objLabel->transform()) : nullptr) {
        Ref<RectTransform> ref = title;
        Tweens::To<float>([ref] { return ref ? ref->anchoredPosition().y : 0.f; },
                          [ref](float y) {
                              if (ref)
                                  ref->setAnchoredPosition({ref->anchoredPosition().x, y});
                          },
                          titleHeadY, 0.5f, title);
    }
    co_await WaitForSeconds(0.5f);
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

void PopupGameOverEndless::GetRewardWavePassed() {
    int passed = curWavePass - static_cast<int>(StartWave());
    EventDispatcher::Publish(EndlessWavesRewarded{passed});
    int m = passed / kWavesPerMilestone;
    DataKeeper& keeper = UiCalls::Keeper();
    // Read first: a new day clears yesterday's marks before they are looked at.
    keeper.NumEndlessRewardReceived();
    if (passed < kWavesPerMilestone)
        return;
    const auto& flags = keeper.EndlessRewardReceived();
    EndlessConfig& table = UIConfig::Instance().GetEndlessConfig();
    for (int i = 0; i < m && i < kMilestones; ++i) {
        bool received = flags && i < static_cast<int>(flags->size()) && (*flags)[static_cast<size_t>(i)] != 0;
        const EndlessReward* row = table.GetReward(i);
        if (!received && row)
            SetAReward(row->reward, static_cast<float>(row->sumReward));
    }
    keeper.SaveEndlessRewardTimeReceived(m);
}

void PopupGameOverEndless::PressSound(bool retry) {
    UiCalls::StopAllSoundAndMusic();
    if (InGameSound* sound = UiCalls::Sound())
        retry ? sound->ButtonReplay() : sound->ButtonMainMenu();
}

void PopupGameOverEndless::Upgrade_OnClick() {
    PressSound(false);
    AdvertGate::LeaveOnce(*this, isClickUpgrade, isWatchedAds, [this] { ClickUpgrade(); });
}

void PopupGameOverEndless::MainMenu_OnClick() {
    PressSound(false);
    AdvertGate::LeaveOnce(*this, isClickBack, isWatchedAds, [this] { ClickMainMenu(); });
}

void PopupGameOverEndless::Retry_Onclick() {
    PressSound(true);
    AdvertGate::LeaveOnce(*this, isClickRetry, isWatchedAds, [this] { ClickRetry(); });
}

void PopupGameOverEndless::ClickUpgrade() {
    if (UIPlayerInfor* play = UiCalls::Play())
        play->curTab(TAB_TYPE::TAB_UPGRADE);
    UiCalls::GotoScreen(SCREEN_NAME::HOME);
}

void PopupGameOverEndless::ClickMainMenu() {
    CheckLiveTime* live = CheckLiveTime::Instance();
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
    StartRoutine(AdvertGate::WatchVideo([this](bool earned) {
        if (earned) {
            for (const auto& row : listItemDoubleGold)
                if (auto* cell = row ? row->GetComponent<RewardVictory>() : nullptr)
                    cell->BonusGold(true, GOLD_REWARD::REWARD);
            isWatchedAds = true;
        }
        ShowButton(btnDoubleGold, false);
    }));
}

void PopupGameOverEndless::ShowQuestProgress() {
    if (auto* progress = LayerManager::CreateLayer<PopupQuestProgress>())
        progress->Show(LAYER_TYPE::POPUP);
}

void PopupGameOverEndless::ShowToolTip(int) {
    if (!toolTip || toolTip->IsShowing() || !btnMenu)
        return;
    Canvas* canvas = btnMenu->gameObject()->GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1;
    Vector3 at = btnMenu->transform()->position();
    toolTip->Show({at.x, at.y + tooltipAbove * scale, 0});
    toolTip->SetContent(UiCalls::Localized("txt_tooltip_upgrade_locked", toolTip->TextContent()));
}

void PopupGameOverEndless::HideToolTip(int) {
    if (toolTip)
        toolTip->SetDelayHide(0.5f);
}
