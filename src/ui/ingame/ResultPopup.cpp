/*
 * Free functions that keep no state between calls: the match, HUD, sound and player state are
 * fetched when needed, and a missing one is skipped. Work that finishes later, such as the title
 * tween and the rewarded video, carries its targets in its callbacks and checks them again when it
 * runs. The exits store what the next screen needs first and change the screen last.
 */
#include "ui/ingame/ResultPopup.h"

#include "core/InGameSound.h"
#include "core/SoundManager.h"
#include "data/save/DataKeeper.h"
#include "match/GameController.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/quests/PopupQuestProgress.h"
#include "shell/LayerManager.h"
#include "ships/craft/ShipController.h"
#include "state/UIPlayerInfor.h"
#include "ui/UIInGame.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/widgets/AdvertGate.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace ResultPopup {

void EndMatch(bool freezeShip) {
    GameController* match = GameController::Instance();
    if (!match)
        return;
    match->ClearAllEnemy();
    // With `freezeShip` false the pointer is null without asking for the ship, so the block is
    // skipped and the ship keeps moving and firing.
    if (ShipController* ship = freezeShip ? match->PlayerShip() : nullptr) {
        ship->moveAble = false;
        ship->ShipStopShooting();
    }
    match->GameOver(true);
}

void FinishLevel() {
    if (UIInGame* hud = UIInGame::Instance())
        hud->WarningUI(false);
    AdvertGate::EndLevel();
}

void RestoreSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->MuteSound(true);
        sound->UnMuteLoopSound();
    }
}

void PressSound(bool retry) {
    // Stopping comes first, since it would otherwise cut off the click started below.
    UiCalls::StopAllSoundAndMusic();
    if (InGameSound* sound = UiCalls::Sound())
        retry ? sound->ButtonReplay() : sound->ButtonMainMenu();
}

void RaiseTitle(const Ref<GameObject>& title, float y) {
    auto* rect = title ? dynamic_cast<RectTransform*>(title->transform()) : nullptr;
    if (!rect)
        return;
    // The tween runs for half a second, in which the title may be destroyed, so both callbacks
    // test this reference on each call. Only y is written; x is read back each time, so a sideways
    // move made meanwhile is kept.
    Ref<RectTransform> ref = rect;
    Tweens::To<float>([ref] { return ref ? ref->anchoredPosition().y : 0.f; },
                      [ref](float to) {
                          if (ref)
                              ref->setAnchoredPosition({ref->anchoredPosition().x, to});
                      },
                      y, 0.5f, rect);
}

void ShowButton(const Ref<Button>& button, bool shown) {
    if (button)
        button->gameObject()->SetActive(shown);
}

GameObject* NewRewardCell(const Ref<GameObject>& list, const std::string& cellTemplate) {
    // Hidden before the template is loaded, so a failed load leaves the list hidden too.
    UiCalls::SetActive(list, false);
    const Template* cell = Templates::Load(cellTemplate);
    return cell && list ? Instantiate(*cell, list->transform()) : nullptr;
}

void BonusGoldForVideo(Component& popup, const std::vector<Ref<GameObject>>& cells, bool doubled,
                       GOLD_REWARD kind, bool& watched, const Ref<Button>& button) {
    // `cells` and `watched` are captured by reference and used only when the video ends, so they
    // must outlive the wait; members of `popup` fit, locals of the caller don't. The button is
    // captured as a copy.
    popup.StartRoutine(AdvertGate::WatchVideo([&cells, doubled, kind, &watched, button](bool earned) {
        if (earned) {
            for (const auto& cell : cells)
                if (auto* content = cell ? cell->GetComponent<RewardVictory>() : nullptr)
                    content->BonusGold(doubled, kind);
            watched = true;
        }
        ShowButton(button, false);
    }));
}

void GateUpgrade(Button* upgrade, std::function<void(int)> showTip, std::function<void(int)> hideTip) {
    if (!upgrade)
        return;
    bool unlocked = UiCalls::UpgradeUnlocked();
    upgrade->interactable = unlocked;
    auto* trigger = upgrade->gameObject()->GetComponent<BuffTooltip>();
    if (!trigger)
        return;
    // Both branches are needed because the trigger may hold callbacks from an earlier call:
    // unlocking has to remove them, or the locked tip would still appear.
    if (unlocked)
        trigger->RemoveDelegate();
    else
        trigger->SetDelegateEvent(std::move(showTip), std::move(hideTip), 0);
}

void OpenUpgradeTab() {
    // The tab is stored before the screen change so that it is already set when home opens.
    if (UIPlayerInfor* play = UiCalls::Play())
        play->curTab(TAB_TYPE::TAB_UPGRADE);
    UiCalls::GotoScreen(SCREEN_NAME::HOME);
}

void BackToMap() {
    auto& queue = UiCalls::Keeper().GetTutorialQueue();
    // The emptiness test must come first, as front() on an empty queue is undefined.
    bool endlessNext = !queue.empty() && queue.front() == TutorialData::Endless;
    UiCalls::GotoScreen(endlessNext ? SCREEN_NAME::HOME : SCREEN_NAME::LEVELMAP);
}

void ConfirmRetry() {
    if (auto* confirm = PopupLevelConfirm::GetInstance()) {
        confirm->ShowStatus(UiCalls::CurrentLevel());
        confirm->Show(LAYER_TYPE::POPUP);
        confirm->SetCallBackNextLevel([] { UiCalls::GotoScreen(SCREEN_NAME::PLAY); });
    }
}

void ShowQuestProgress() {
    if (auto* progress = LayerManager::CreateLayer<PopupQuestProgress>())
        progress->Show(LAYER_TYPE::POPUP);
}

} // namespace ResultPopup
