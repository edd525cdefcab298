/*
 * Shows a lost match and leads the player out of it. ShowPopupDefeat resets the display, starts
 * the percentage counter and closes the match through ResultPopup; curPercent should be set
 * beforehand, since the counter climbs towards it. The three exits share one path: press sound,
 * then AdvertGate::LeaveOnce with the button's own flag and isWatchedAds, then the matching Click
 * method as its callback. A booster earned by video sets isWatchedAds, which those exits then pass
 * on.
 */
#include "ui/ingame/PopupDefeat.h"

#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/OutGameSound.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/types/PlayerEvents.h"
#include "match/GameController.h"
#include "shell/Tooltip.h"
#include "shell/widgets/ScreenOffset.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/ResultPopup.h"
#include "ui/screens/UINavigatorController.h"
#include "ui/widgets/AdvertGate.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"

#include <fmt/format.h>

using namespace engine;

void PopupDefeat::Start() {
    // A display only: the engine's slider takes no drags.
    if (m_progress)
        m_progress->setRange(0, 1);
}

void PopupDefeat::OnDisable() {
    ResultPopup::RestoreSound();
    UiCalls::HideCrossPromotion();
}

void PopupDefeat::ShowPopupDefeat() {
    // Switched on before the counter starts, because a routine lives only as long as its object.
    gameObject()->SetActive(true);
    isWatchedAds = false;
    if (m_progress)
        m_progress->setValue(0);
    StartRoutine(ShowPercentTimer());
    EventDispatcher::Publish(CampaignLost{});
    UiCalls::PlayDefeatSound();
    ResultPopup::GateUpgrade(
        btnUpgrade.get(), [this](int id) { ShowToolTip(id); }, [this](int id) { HideToolTip(id); });
    if (toolTip)
        toolTip->gameObject()->SetActive(false);
    if (btnBooster)
        btnBooster->gameObject()->SetActive(AdvertGate::VideoReady());
    if (UINaviInGame* navi = UINaviInGame::Instance())
        navi->HideWarning();
    ResultPopup::EndMatch(false);
    ResultPopup::FinishLevel();
    UiCalls::ShowMenuTutorialFocus(goFocus);
}

Routine PopupDefeat::ShowPercentTimer() {
    co_await WaitForSeconds(0.02f);
    float p = 0;
    // The body runs before the test, so 0% is written even when curPercent is 0. Progress grows by
    // half the bar per second: reaching 0.6 takes about 1.2 seconds, and the cross promotion waits
    // for that.
    do {
        if (lb_percent_killer)
            lb_percent_killer->setText(fmt::format("{}%", static_cast<int>(p * 100)));
        if (m_progress)
            m_progress->setValue(p);
        p += Time::deltaTime() * 0.5f;
        co_await NextFrame();
    } while (p < curPercent);
    UiCalls::ShowCrossPromotion();
}

void PopupDefeat::PressSound(bool retry) {
    ResultPopup::PressSound(retry);
    UiCalls::HideCrossPromotion();
}

void PopupDefeat::Upgrade_OnClick() {
    PressSound(false);
    // The action is passed as a callback and not called here, so the gate decides when the popup
    // is left.
    AdvertGate::LeaveOnce(*this, isClickUpgrade, isWatchedAds, [this] { ClickUpgrade(); });
}

void PopupDefeat::MainMenu_OnClick() {
    PressSound(false);
    AdvertGate::LeaveOnce(*this, isClickBack, isWatchedAds, [this] { ClickMainMenu(); });
}

void PopupDefeat::Retry_Onclick() {
    PressSound(true);
    AdvertGate::LeaveOnce(*this, isClickRetry, isWatchedAds, [this] { ClickRetry(); });
}

void PopupDefeat::ClickUpgrade() {
    ResultPopup::OpenUpgradeTab();
}

void PopupDefeat::ClickMainMenu() {
    ResultPopup::BackToMap();
}

void PopupDefeat::ClickRetry() {
    gameObject()->SetActive(false);
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonReplay();
    ResultPopup::ConfirmRetry();
}

void PopupDefeat::BoosterOnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    else if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonClick();
    StartRoutine(AdvertGate::WatchVideo([this](bool earned) {
        // A video that earned nothing changes nothing here, and the button stays for another try.
        if (earned)
            GrantBooster();
    }));
}

void PopupDefeat::GrantBooster() {
    const BoosterConfig* drawn = UiCalls::RandomBoosterRow();
    // Without a drawn row nothing is granted: the button stays and isWatchedAds remains false.
    if (!drawn)
        return;
    const BoosterConfig& row = *drawn;
    if (UIPlayerInfor* play = UiCalls::Play()) {
        // The booster goes two ways: one piece as a reward, and its type into the list of
        // pre-activated boosters.
        play->AddReward(UiCalls::BoosterItem(row.type), 1);
        play->listBoosterPreActived.push_back(row.type);
    }
    if (btnBooster)
        btnBooster->gameObject()->SetActive(false);
    if (popupReceivedBooster) {
        Transform* panel = popupReceivedBooster->transform();
        // The icon is found by position: the panel's first child, then that one's third child,
        // whose own first child is the fill. Reordering the popup's children breaks this; the
        // counts are tested because GetChild needs an existing index.
        if (panel->childCount() > 0 && panel->GetChild(0)->childCount() > 2) {
            Transform* slot = panel->GetChild(0)->GetChild(2);
            if (auto* image = slot->gameObject()->GetComponent<Image>())
                image->setSprite(row.spSlotFill);
            if (slot->childCount() > 0)
                if (auto* fill = slot->GetChild(0)->gameObject()->GetComponent<Image>())
                    fill->setSprite(row.spFill);
        }
        popupReceivedBooster->SetActive(true);
    }
    isWatchedAds = true;
}

void PopupDefeat::ShowQuestProgress() {
    ResultPopup::ShowQuestProgress();
}

// The bounds are not sorted: 150 gold gives 200 and 300, but 50 gives 200 and 100. At 300 the pair
// is 200 and 450, at 1000 it is 600 and 1000.
std::pair<float, float> PopupDefeat::BonusBand(int gold) {
    auto g = static_cast<float>(gold);
    if (gold < 200)
        return {200, 2 * g};
    if (gold < 500)
        return {200, 1.5f * g};
    if (gold < 1000)
        return {300, 1.2f * g};
    return {600, g};
}

void PopupDefeat::Bonus_OnClick() {
    GameController* match = GameController::Instance();
    auto [a, b] = BonusBand(match ? match->collectedGold : 0);
    // Sorted here because a small haul yields the larger bound first. Without a match the gold
    // counts as 0, and the draw lies between 0 and 200.
    float amount = Random::Range(std::min(a, b), std::max(a, b));
    if (UIPlayerInfor* play = UiCalls::Play())
        play->AddGold(static_cast<float>(static_cast<int>(amount)), false);
}

void PopupDefeat::ShowToolTip(int) {
    // A tooltip already showing is left alone, neither moved nor refilled.
    if (!toolTip || toolTip->IsShowing() || !btnUpgrade)
        return;
    Vector3 at = btnUpgrade->transform()->position() + ScreenOffset::Of({0, 2.5f});
    toolTip->Show({at.x, at.y, 0});
    toolTip->SetContent(UINavigatorController::GetToolTipContentProgression(
        UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP, toolTip->TextContent()));
}

void PopupDefeat::HideToolTip(int) {
    if (toolTip)
        toolTip->SetDelayHide(1);
}
