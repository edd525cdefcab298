#include "ui/UINaviInGame.h"

#include "core/InGameSound.h"
#include "core/ItemName.h"
#include "core/QuestEventDispatcher.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "match/GameController.h"
#include "progression/QuestDataCollection.h"
#include "progression/QuestInGame.h"
#include "progression/TutorialUnlock.h"
#include "shell/FaderScene.h"
#include "shell/UIPlayerInfor.h"
#include "ships/ShipController.h"
#include "ui/UIInGame.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <any>
#include <cmath>

using namespace engine;

namespace {
std::string Localized(std::string_view key) {
    UILocalization* localization = UILocalization::Instance();
    return localization ? localization->GetLocalizedValue(key) : std::string(key);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// A revive brings the ship back over a second; from its start the ship is on its way back.
bool ReviveCame(ShipController* ship) {
    return !ship->isDead || Tweens::IsTweening(ship->myTransform());
}

DataKeeper& Keeper() {
    return *GameData::Instance()->dataKeeper;
}

int PlayedLevel() {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    return play ? play->CurrentLevel() : 1;
}
} // namespace

void UINaviInGame::Awake() {
    instance = this;
    if (UIPlayerInfor* play = UIPlayerInfor::Instance()) {
        mShip = play->CurrentChosenShip();
        mode = play->CurModePlay();
        curLevel = play->CurrentLevel();
    }
}

void UINaviInGame::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
}

void UINaviInGame::Start() {
    for (auto* popup : {&popupWarning, &popupVictory, &popupDieCountDown, &popupDefeat})
        SetActive(*popup, false);
    reviveCount = kRevivesPerLevel;
    ShowPowerBar();
    // Leaves this level's two-star piece in the reward table for the victory's extras.
    UIConfig::Instance().GetCampaignRewardConfig().GetRewardLevel2(curLevel);
    if (UIPlayerInfor* play = UIPlayerInfor::Instance();
        play && SceneManager::GetActiveScene().name() == "SceneTestShip")
        play->isTestRide = true;
    if (tutUnlock)
        tutUnlock->ResetTut();
}

void UINaviInGame::ShowPopupQuestInGame() {
    auto* notice = popupQuestInGame ? popupQuestInGame->GetComponent<QuestInGame>() : nullptr;
    if (notice && notice->SetContent())
        popupQuestInGame->SetActive(true);
}

bool UINaviInGame::isLevelPassed() const {
    return Keeper().GetStarRatingByLevel(PlayedLevel()) > 0;
}

void UINaviInGame::ShowPopupWarning() {
    SetActive(popupWarning, true);
    StartRoutine(HideWarningLater());
}

Routine UINaviInGame::HideWarningLater() {
    co_await WaitForSeconds(warningShowTime);
    SetActive(popupWarning, false);
}

void UINaviInGame::ShowPopupVictory(bool status1, bool status2, bool status3,
                                    const std::vector<int>& goldReward) {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    int level = PlayedLevel();
    // The gold rows first (collected, then the first-clear reward), each granted as it is listed.
    int paid = 0;
    for (int gold : goldReward) {
        if (play)
            play->AddReward(ITEM_NAME::GOLD_SMALL_AMOUNT, gold);
        paid += gold;
    }
    int stars = (status1 ? 1 : 0) + (status2 ? 1 : 0) + (status3 ? 1 : 0);
    Keeper().SetCurrentLevelUnlock(level);
    Keeper().UpdateLevelProgress(level, true, stars);
    // The extras of this result, which the progress just stored decides.
    for (const UIReward& row :
         UIConfig::Instance().GetCampaignRewardConfig().GetRewardEndGame2(stars, level, false))
        if (play)
            play->AddReward(row.itemReward, static_cast<int>(row.sumReward));
    if (victoryText)
        victoryText->setText(UIInGame::FormatText(Localized("txt_hud_victory"), stars, std::to_string(paid)));
    SetActive(popupVictory, true);
    if (InGameSound* sound = InGameSound::Instance()) {
        sound->StopSoundTrack();
        sound->PlayVictory();
    }
    if (UIInGame* hud = UIInGame::Instance())
        hud->WarningUI(false);
    StartRoutine(GoHomeLater());
}

void UINaviInGame::ShowPopupDieCownDown(float share) {
    percent = share;
    StartRoutine(ReviveOffer());
}

Routine UINaviInGame::ReviveOffer() {
    co_await NextFrame();
    GameController* match = GameController::Instance();
    ShipController* ship = match ? match->PlayerShip() : nullptr;
    if (reviveCount >= 1) {
        SetActive(popupDieCountDown, true);
        for (float left = reviveOfferTime; left > 0 && ship && !ReviveCame(ship); left -= 0.1f) {
            if (countDownText)
                countDownText->setText(
                    UIInGame::FormatText(Localized("txt_hud_revive"), static_cast<int>(std::ceil(left))));
            co_await WaitForSecondsRealtime(0.1f);
        }
        SetActive(popupDieCountDown, false);
        if (ship && ReviveCame(ship)) {
            --reviveCount;
            QuestDataCollection::UseRevive();
            co_return;
        }
    }
    // Trying a ship is never lost: the offer's end goes back to the upgrade tab.
    if (match && match->isTestShip() && popupEndTestShip) {
        popupEndTestShip->Quit();
        co_return;
    }
    // The defeat ends the match; nothing of it is recorded.
    if (match) {
        match->ClearAllEnemy();
        match->GameOver(true);
    }
    if (defeatText)
        defeatText->setText(
            UIInGame::FormatText(Localized("txt_hud_defeat"), static_cast<int>(percent * 100)));
    SetActive(popupDefeat, true);
    if (UIInGame* hud = UIInGame::Instance())
        hud->WarningUI(false);
    StartRoutine(GoHomeLater());
}

Routine UINaviInGame::GoHomeLater() {
    co_await WaitForSecondsRealtime(resultShowTime);
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(SCREEN_NAME::HOME);
}

void UINaviInGame::ShowPowerBar() {
    GameController* match = GameController::Instance();
    ShipController* ship = match ? match->PlayerShip() : nullptr;
    int max = ship ? ship->MaxPowerUp() : 0;
    for (size_t i = 0; i < barPowerSlots.size(); ++i)
        SetActive(barPowerSlots[i], static_cast<int>(i) < max);
    if (powerBarText)
        powerBarText->setText(UIInGame::FormatText(Localized("lb_title_power"), numPowerActivated));
}

void UINaviInGame::SetPowerBarCount() {
    ShowPowerBar();
}

void UINaviInGame::SetNumPowerActivated(int currentPowerup) {
    numPowerActivated = currentPowerup;
    ShowPowerBar();
}

void UINaviInGame::InCreaseNumPowerActived() {
    GameController* match = GameController::Instance();
    ShipController* ship = match ? match->PlayerShip() : nullptr;
    if (ship && numPowerActivated < ship->MaxPowerUp())
        ++numPowerActivated;
    ShowPowerBar();
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_POWER_UP_COLLECTED, std::any());
}

Vector3 UINaviInGame::NextPowerUpPosition() const {
    auto slot = static_cast<size_t>(numPowerActivated);
    if (slot >= barPowerSlots.size() || !barPowerSlots[slot])
        return {0, 0, 0};
    Transform* at = barPowerSlots[slot]->transform();
    // A slot on the HUD's canvas stands at a screen point; the power-up flies there in the world.
    if (dynamic_cast<RectTransform*>(at))
        return Canvas::ScreenToWorld(Vector2(at->position()));
    return at->position();
}
