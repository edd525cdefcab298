/*
 * Carries a match from its start to its result popup and keeps the HUD in step. A death stores the
 * percentage done in the defeat popup, waits a frame, then goes by the revives left to the offer,
 * the endless result or the defeat. The revive popup works on this class's state: it lowers
 * reviveCount and raises watchingAds, and MatchHeld reads the latter to ignore focus changes.
 * Pausing joins the time scale, the match's pausing flag and the ship's moveAble, so opening and
 * closing the menu must stay mirror images. Awake has to run before Start, which looks up rewards
 * by the level copied there.
 */
#include "ui/UINaviInGame.h"

#include "core/InGameSound.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "match/EndlessController.h"
#include "match/GameController.h"
#include "progression/quests/QuestDataCollection.h"
#include "progression/quests/QuestInGame.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/LayerManager.h"
#include "shell/widgets/BackKey.h"
#include "ships/craft/ShipController.h"
#include "state/UIPlayerInfor.h"
#include "ui/PopupEndTestShip.h"
#include "ui/ingame/PopupDefeat.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/ingame/PopupGameOverEndless.h"
#include "ui/ingame/PopupMenuInGame.h"
#include "ui/ingame/PopupVictory.h"
#include "ui/ingame/PopupWarning.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

using namespace engine;
using UiCalls::Active;
using UiCalls::SetActive;

namespace {
GameController* Match() {
    return GameController::Instance();
}

ShipController* NaviShip() {
    GameController* match = Match();
    return match ? match->PlayerShip() : nullptr;
}

// A null object and a missing component both come back as null, so callers have one test to make.
template <typename C> C* On(const Ref<GameObject>& object) {
    return object ? object->GetComponent<C>() : nullptr;
}

// Asks for activity in the hierarchy: a popup that is on under a parent that is off does not count
// as shown.
template <typename C> bool Shown(const Ref<C>& popup) {
    return popup && popup->gameObject()->activeInHierarchy();
}
} // namespace

void UINaviInGame::Awake() {
    current = this;
    // A snapshot: later changes to the play state do not reach these copies. With no play state
    // the header's defaults stand, level 1 in campaign mode.
    if (UIPlayerInfor* play = UiCalls::Play()) {
        mShip = play->CurrentChosenShip();
        mode = play->CurModePlay();
        curLevel = play->CurrentLevel();
    }
}

void UINaviInGame::OnDestroy() {
    // Another instance may have registered itself by now; clearing without this test would wipe
    // its entry.
    if (current.get() == this)
        current = nullptr;
}

void UINaviInGame::Start() {
    for (auto* popup : {&popupMenu, &popupWarning, &popupDieCountDown, &popupQuestInGame})
        SetActive(*popup, false);
    if (popupLose)
        popupLose->gameObject()->SetActive(false);
    if (popupVictory)
        popupVictory->gameObject()->SetActive(false);
    if (popupGameOverEndless)
        popupGameOverEndless->gameObject()->SetActive(false);
    // PopupDieCountDown takes one off for each revive, so with 3 the fourth death goes straight to
    // the result.
    reviveCount = kRevivesPerLevel;
    SetActive(bar_power, true);
    if (tutUnlock)
        tutUnlock->ResetTut();
    // Leaves this level's two-star piece in the reward table for the victory's extras.
    UIConfig::Instance().GetCampaignRewardConfig().GetRewardLevel2(curLevel);
    if (UIPlayerInfor* play = UiCalls::Play(); play && UiCalls::InScene("SceneTestShip"))
        play->isTestRide = true;
    // From here on OnApplicationFocus may pause the game.
    started_ = true;
}

bool UINaviInGame::isLevelPassed() const {
    // One star is enough to count as passed, and an unrated level at 0 is not. The level comes
    // from UiCalls, not from the copy in curLevel.
    return UiCalls::Keeper().GetStarRatingByLevel(UiCalls::CurrentLevel()) > 0;
}

int UINaviInGame::EndlessWaveNumber() {
    // An endless run builds its waves one at a time and counts them itself; the wave list of a level
    // stays at its first entry there.
    auto* run = dynamic_cast<EndlessController*>(Match());
    return run ? run->CurrentWaveNumber() : 1;
}

// ---------------------------------------------------------------- death and results

void UINaviInGame::ShowPopupDieCownDown(float percent) {
    // Stored before anything is shown, because the defeat popup may open only after the revive
    // offer has run out, when the percentage is no longer at hand.
    if (popupLose)
        popupLose->SetPercent(percent);
    StartRoutine(DeathRoutine());
}

Routine UINaviInGame::DeathRoutine() {
    co_await NextFrame();
    // Revives left come first, in both modes. Without any, an endless run ends with its wave and
    // gold, and everything else goes through ShowPopupLose. PopupDieCountDown::LoseRoute makes the
    // same split once an offer is turned down.
    if (reviveCount >= 1) {
        if (auto* offer = On<PopupDieCountDown>(popupDieCountDown))
            offer->ShowPopupDieCountDown(true);
    } else if (Match() && Match()->isEndless()) {
        ShowPopupLoseEndless(EndlessWaveNumber(), {Match()->collectedGold});
    } else {
        ShowPopupLose();
    }
}

void UINaviInGame::ShowPopupLose() {
    // Trying a ship is never lost: a lost life there ends the ride for the upgrade tab.
    if (GameController* match = Match(); match && match->isTestShip() && popupEndTestShip) {
        ShowPopupEndTestShip();
        return;
    }
    if (popupLose)
        popupLose->ShowPopupDefeat();
}

void UINaviInGame::ShowPopupLoseEndless(int wave, const std::vector<int>& goldReward) {
    if (!popupGameOverEndless)
        return;
    // Amounts of zero or less add no reward entry, so a run that collected nothing passes {0} and
    // lists no gold. Rewards and wave are set before the popup is shown.
    for (int gold : goldReward)
        if (gold > 0)
            popupGameOverEndless->SetAReward(ITEM_NAME::GOLD_SMALL_AMOUNT, static_cast<float>(gold));
    popupGameOverEndless->SetWavePass(wave);
    popupGameOverEndless->ShowPopupGameOver();
}

void UINaviInGame::ShowPopupVictory(bool status1, bool status2, bool status3,
                                    const std::vector<int>& goldReward) {
    if (popupVictory)
        popupVictory->ShowPopupVictory(status1, status2, status3, goldReward);
}

void UINaviInGame::ShowPopupQuestInGame() {
    auto* notice = On<QuestInGame>(popupQuestInGame);
    // The content is filled in first, and a false answer leaves the popup off.
    if (notice && notice->SetContent())
        popupQuestInGame->SetActive(true);
}

void UINaviInGame::ShowPopupWarning() {
    if (auto* warning = On<PopupWarning>(popupWarning))
        warning->Show();
}

void UINaviInGame::HideWarning() {
    SetActive(popupWarning, false);
}

void UINaviInGame::ShowPopupEndTestShip() {
    if (!popupEndTestShip)
        return;
    popupEndTestShip->gameObject()->SetActive(true);
    popupEndTestShip->Quit();
}

// ---------------------------------------------------------------- pause, back key, focus

void UINaviInGame::ShowPopupMenu() {
    SetActive(popupMenu, true);
    // Three separate stops, each undone by HidePopupMenu: the time scale, the match's own flag and
    // the ship's steering. Adding a fourth here means releasing it there too.
    Time::setTimeScale(0);
    if (GameController* match = Match())
        match->pausing = true;
    if (ShipController* ship = NaviShip())
        ship->moveAble = false;
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonClick();
}

void UINaviInGame::HidePopupMenu() {
    SetActive(popupMenu, false);
    Time::setTimeScale(1);
    if (GameController* match = Match())
        match->pausing = false;
    if (ShipController* ship = NaviShip())
        ship->moveAble = true;
}

void UINaviInGame::Update() {
    // An open layer (the level confirmation and what it opens) answers the key itself.
    LayerManager* layers = LayerManager::instance();
    if (BackKey::Down() && !(layers && !layers->refStack().empty()))
        OnBackKey();
}

void UINaviInGame::OnBackKey() {
    // A result popup outranks the rest. With none up, the key answers the first open one of the
    // revive offer, the test ride's end and the pause menu, and opens the menu when there is
    // nothing to answer. On the revive offer the key means surrender.
    bool result = Shown(popupVictory) || Shown(popupLose) || Shown(popupGameOverEndless);
    if (!result) {
        if (auto* offer = Active(popupDieCountDown) ? On<PopupDieCountDown>(popupDieCountDown) : nullptr)
            offer->Surrender_OnClick();
        else if (Shown(popupEndTestShip))
            popupEndTestShip->Quit();
        else if (auto* menu = Active(popupMenu) ? On<PopupMenuInGame>(popupMenu) : nullptr)
            menu->Resume_OnClick();
        else
            ShowPopupMenu();
        return;
    }
    if (Shown(popupVictory))
        popupVictory->BackMenu_OnClick();
    if (Shown(popupLose))
        popupLose->MainMenu_OnClick();
    if (Shown(popupGameOverEndless))
        popupGameOverEndless->MainMenu_OnClick();
}

bool UINaviInGame::MatchHeld() const {
    GameController* match = Match();
    return Shown(popupVictory) || Shown(popupLose) || Shown(popupGameOverEndless) ||
           Active(popupDieCountDown) || watchingAds || (match && match->GameOver());
}

void UINaviInGame::OnApplicationFocus(bool focus) {
    // A window is given the focus as it opens, before the scene has started: pausing then would stop
    // the time under a menu that the start switches off again, and the level would never begin.
    if (!started_ || MatchHeld())
        return;
    // Losing the focus only freezes the time; the menu opens when the focus returns. If the menu
    // was already open it stays as it is, and HidePopupMenu sets the time running again.
    if (!focus)
        Time::setTimeScale(0);
    else if (!Active(popupMenu))
        ShowPopupMenu();
}

void UINaviInGame::ReviveAds() {
    StartRoutine(ClearWatchingAds());
}

Routine UINaviInGame::ClearWatchingAds() {
    // The revive popup switches itself off right after calling ReviveAds, so for this half second
    // watchingAds alone keeps MatchHeld true on its behalf. The wait is in game time, which runs
    // again because that popup's OnDisable restores the time scale.
    co_await WaitForSeconds(0.5f);
    watchingAds = false;
}

// ---------------------------------------------------------------- power bar

GameObject* UINaviInGame::Slot(int index) const {
    // Null past the last child is also what ends the loops over the slots, so they need no count
    // of their own.
    if (!bar_power || index < 0 || index >= bar_power->transform()->childCount())
        return nullptr;
    return bar_power->transform()->GetChild(index)->gameObject();
}

void UINaviInGame::ShowSlots() {
    for (int i = 0; GameObject* slot = Slot(i); ++i)
        if (auto* image = slot->GetComponent<Image>())
            image->setSprite(i < numPowerActivated ? spPowerActive : spPowerInActive);
}

void UINaviInGame::SetPowerBarCount() {
    ShipController* ship = NaviShip();
    // Without a ship the maximum is 0 and each slot is hidden.
    int max = ship ? ship->MaxPowerUp() : 0;
    for (int i = 0; GameObject* slot = Slot(i); ++i)
        slot->SetActive(i < max);
}

void UINaviInGame::SetNumPowerActivated(int currentPowerup) {
    // An empty bar is hidden altogether; the next power-up collected switches it on again.
    SetActive(bar_power, currentPowerup != 0);
    numPowerActivated = currentPowerup;
    ShowSlots();
}

void UINaviInGame::InCreaseNumPowerActived() {
    ShipController* ship = NaviShip();
    // At the ship's maximum the bar stays as it is, but the quest count below still goes up.
    if (ship && numPowerActivated < ship->MaxPowerUp()) {
        SetActive(bar_power, true);
        ++numPowerActivated;
        ShowSlots();
        // The count is already raised, so the new slot's index is one less: going from 2 to 3
        // flashes slot 2.
        StartRoutine(ShowEffPowerUp(numPowerActivated - 1));
    }
    QuestDataCollection::CollectPowerUp();
}

Routine UINaviInGame::ShowEffPowerUp(int id) {
    GameObject* slot = Slot(id);
    if (aniUpPower && slot) {
        aniUpPower->transform()->setPosition(slot->transform()->position());
        aniUpPower->SetActive(true);
    }
    co_await WaitForSeconds(powerUpEffectTime);
    SetActive(aniUpPower, false);
    // Looked up afresh, since the bar's children may have changed during the wait.
    if (slot = Slot(id); slot)
        if (auto* image = slot->GetComponent<Image>())
            image->color = Color::white();
}

Vector3 UINaviInGame::NextPowerUpPosition() const {
    // The count doubles as the index of the first unlit slot: with 3 lit, slot 3 is the fourth.
    // When no child is left at that index the origin is returned.
    GameObject* slot = Slot(numPowerActivated);
    if (!slot)
        return {0, 0, 0};
    Transform* at = slot->transform();
    // A slot on the HUD's canvas stands at a screen point; the power-up flies there in the world.
    if (dynamic_cast<RectTransform*>(at))
        return Canvas::ScreenToWorld(Vector2(at->position()));
    return at->position();
}
