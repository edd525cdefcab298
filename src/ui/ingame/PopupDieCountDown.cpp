/*
 * Offers a revive while the game's time stands still. Opening prices the offer, shows the price
 * and starts a countdown in real time; it ends by a paid or free revive, a rewarded video,
 * surrender or timeout. Revives meet in ReviveShip, and refusals in LoseRoute, which picks the
 * endless or the campaign result. numRevive raises the price from one offer to the next, while the
 * navigator's reviveCount limits how many offers come. Closing the popup restores the time scale,
 * so whichever way it ends must switch the object off.
 */
#include "ui/ingame/PopupDieCountDown.h"

#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/SoundManager.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayerEvents.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/ResultPopup.h"
#include "ui/widgets/AdvertGate.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;
using ResultPopup::ShowButton;

namespace {
GameObject* Child(const Ref<Button>& button, int index) {
    if (!button || index >= button->transform()->childCount())
        return nullptr;
    return button->transform()->GetChild(index)->gameObject();
}

bool IsCampaign() {
    GameController* match = GameController::Instance();
    // With no match at hand the campaign rules apply.
    return !match || !match->isEndless();
}
} // namespace

void PopupDieCountDown::OnDisable() {
    // Undoes the freeze made on opening. It sits here so that each way of closing, the countdown's
    // included, sets the time running; MuteSound(true) likewise pairs with the false passed on
    // opening.
    Time::setTimeScale(1);
    if (SoundManager* sound = SoundManager::Instance())
        sound->MuteSound(true);
}

void PopupDieCountDown::ShowPopupDieCountDown(bool) {
    gameObject()->SetActive(true);
    if (btn_Revive)
        btn_Revive->interactable = true;
    if (btn_ReviveAds)
        btn_ReviveAds->interactable = true;
    // Cleared before pricing, because PriceOffer only ever sets it to true.
    useFreeRevive = false;
    countDown = StartRoutine(StartCownDownTime());
    PriceOffer();
    ShowPrice();
    Time::setTimeScale(0);
    if (SoundManager* sound = SoundManager::Instance())
        sound->MuteSound(false);
}

void PopupDieCountDown::PriceOffer() {
    int level = UiCalls::CurrentLevel();
    bool waived;
    // The first revive costs 1 crystal, and later ones double: 2 when numRevive is 1, 4 when it is
    // 2. A video is offered for the first one only, and while it is, the surrender button is
    // hidden; the back key still surrenders. The price is waived in the campaign up to level 4 for
    // the first revive, and on level 2 alone for later ones.
    if (numRevive == 0) {
        realRevivePrice = 1;
        bool video = AdvertGate::VideoReady();
        ShowButton(btn_ReviveAds, video);
        ShowButton(btn_Surrender, !video);
        waived = IsCampaign() && level <= 4;
    } else {
        realRevivePrice = std::pow(2.0f, static_cast<float>(numRevive));
        ShowButton(btn_ReviveAds, false);
        ShowButton(btn_Surrender, true);
        waived = IsCampaign() && level == 2;
    }
    priceRevive = realRevivePrice;
    // The waiver is tested before the stock of free revives, so a waived revive does not use one
    // up.
    if (waived)
        priceRevive = 0;
    else if (UiCalls::Keeper().GetNumberFreeRevive() >= 1) {
        priceRevive = 0;
        useFreeRevive = true;
    }
}

void PopupDieCountDown::ShowPrice() {
    DataKeeper& keeper = UiCalls::Keeper();
    bool affordable = priceRevive <= static_cast<float>(keeper.Crystal());
    if (btn_Revive)
        btn_Revive->interactable = affordable;
    // The button's children are known by index: 0 holds the price, 1 marks a waived price, 2 a
    // free revive from the stock. The conditions below exclude one another, so one of them shows
    // at a time.
    GameObject* priceGroup = Child(btn_Revive, 0);
    if (priceGroup && priceGroup->transform()->childCount() > 1)
        if (auto* text = priceGroup->transform()->GetChild(1)->gameObject()->GetComponent<Text>())
            text->color = affordable ? Color::white() : Color{1, 0.2f, 0.2f, 1};
    bool paid = priceRevive > 0;
    if (priceGroup)
        priceGroup->SetActive(paid);
    if (lb_price_revive)
        lb_price_revive->setText(fmt::format("{:.0f}", priceRevive));
    if (GameObject* free = Child(btn_Revive, 1))
        free->SetActive(!paid && !useFreeRevive);
    if (GameObject* item = Child(btn_Revive, 2))
        item->SetActive(!paid && useFreeRevive);
    if (txt_crystal)
        txt_crystal->setText(std::to_string(keeper.Crystal()));
    if (txt_revive)
        txt_revive->setText(std::to_string(keeper.GetNumberFreeRevive()));
}

Routine PopupDieCountDown::StartCownDownTime() {
    timeCountDown = kCountDownTime;
    if (lb_countDown)
        lb_countDown->color = Color{0.93f, 0.87f, 0.35f, 1};
    while (timeCountDown > 0) {
        if (lb_countDown)
            // Halves round away from zero, so 3.5 reads [04].
            lb_countDown->setText(fmt::format("[{:02.0f}]", std::round(timeCountDown)));
        timeCountDown -= 0.5f;
        // Real time, because the time scale is 0 while the offer is up and a wait in game time
        // would not end.
        co_await WaitForSecondsRealtime(0.5f);
    }
    // LoseRoute follows with no wait between, since a routine ends with its object.
    gameObject()->SetActive(false);
    LoseRoute();
}

void PopupDieCountDown::StopCountDown() {
    StopRoutine(countDown);
}

void PopupDieCountDown::LoseRoute() {
    GameController* match = GameController::Instance();
    UINaviInGame* navi = UINaviInGame::Instance();
    // The endless branch does not close this popup, so callers have to. ShowPopupLose does close
    // it, and switching it off twice does no harm.
    if (match && match->isEndless() && navi)
        navi->ShowPopupLoseEndless(UINaviInGame::EndlessWaveNumber(), {match->collectedGold});
    else
        ShowPopupLose();
}

void PopupDieCountDown::ShowPopupLose() {
    gameObject()->SetActive(false);
    if (UINaviInGame* navi = UINaviInGame::Instance())
        navi->ShowPopupLose();
}

void PopupDieCountDown::ReviveShip() {
    GameController* match = GameController::Instance();
    if (ShipController* ship = match ? match->PlayerShip() : nullptr)
        ship->Revive();
    EventDispatcher::Instance()->PostEvent(EventID::REVIVE_SHIP, false);
    if (UINaviInGame* navi = UINaviInGame::Instance())
        --navi->reviveCount;
    ++numRevive;
    EventDispatcher::Publish(ReviveUsed{});
}

void PopupDieCountDown::Revive_OnClick() {
    // Paid first: a refused charge revives nothing and leaves the offer running.
    if (priceRevive > 0 && !(UiCalls::Play() && UiCalls::Play()->AddCrystal(-priceRevive)))
        return;
    // Reached at price 0 when a stocked revive pays. If it cannot be taken off the stock, nothing
    // is revived and the countdown goes on.
    if (useFreeRevive && !UiCalls::Keeper().AddFreeRevive(-1))
        return;
    useFreeRevive = false;
    // Stopped so that it cannot run out and open the defeat over a revived ship.
    StopCountDown();
    gameObject()->SetActive(false);
    ReviveShip();
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonRevive();
    // The price still holds what was charged; 0 stands for a waived revive as well as a stocked
    // one.
    EventDispatcher::Publish(ReviveTaken{false, priceRevive == 0, static_cast<int>(priceRevive)});
}

void PopupDieCountDown::ReviveAds() {
    if (UINaviInGame* navi = UINaviInGame::Instance())
        navi->watchingAds = true;
    StopCountDown();
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonRevive();
    // The popup stays on until the video has answered, since it carries this routine; its
    // countdown is already stopped, so it cannot time out meanwhile.
    StartRoutine(AdvertGate::WatchVideo([this](bool earned) {
        if (earned) {
            ReviveAdsSuccess();
        } else {
            if (btn_ReviveAds)
                btn_ReviveAds->interactable = false;
            ReviveAdsFail();
        }
        if (UINaviInGame* navi = UINaviInGame::Instance())
            navi->ReviveAds();
        // Last, after the navigator has begun its half-second wait; in an endless run that failed
        // the video, this is what closes the offer.
        gameObject()->SetActive(false);
    }));
}

void PopupDieCountDown::ReviveAdsSuccess() {
    ReviveShip();
    EventDispatcher::Publish(ReviveTaken{true, false, 0});
}

void PopupDieCountDown::ReviveAdsFail() {
    LoseRoute();
}

void PopupDieCountDown::Surrender_OnClick() {
    gameObject()->SetActive(false);
    StopCountDown();
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonClick();
    LoseRoute();
}
