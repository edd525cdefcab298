/*
 * Runs the home screen: it shows the chosen ship, sends the player on to the map, shop,
 * leaderboard and popups, and polls the back key and the supply shortcut every frame. Tab and map
 * changes go through UINavigatorController, while popups are shown directly. The shortcut is drawn
 * from values shared through Static and SupplyKeeper, and itSupplyInHome remembers which item was
 * drawn last, so that the per-frame check redraws only on a change. OnEnable resets that memory
 * and checks the endless lock again each time the screen appears.
 */
#include "ui/screens/UIHomeController.h"

#include "core/EventDispatcher.h"
#include "core/OutGameSound.h"
#include "core/Static.h"
#include "data/config/UIConfig.h"
#include "economy/SupplyKeeper.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/cloudsave/PopupConfirmSaveFb.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/platform/AdsManager.h"
#include "online/profiles/PopupUserInfor.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/Tooltip.h"
#include "shell/widgets/BackKey.h"
#include "shell/widgets/ScreenOffset.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/screens/CreateCredits.h"
#include "ui/screens/PopupAnnounce.h"
#include "ui/screens/QuitPopup.h"
#include "ui/screens/UINavigatorController.h"
#include "ui/widgets/TimedTooltip.h"
#include "ui/widgets/TutorialStep.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
void HomeClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

// Without a CheckLiveTime the feature counts as locked.
bool HomeFeatureOpen(UNLOCK_PROGRESS feature) {
    CheckLiveTime* live = CheckLiveTime::Instance();
    return live && live->IsUnlockProgression(feature);
}

std::string HomeShipPreview() {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    int shipId = play ? play->CurrentChosenShip().shipId : 0;
    return UIConfig::Instance().GetUpgradeConfig().GetSpritePreShow(shipId);
}
} // namespace

void UIHomeController::Start() {
    if (toolTip) {
        // The layout's box is a template: the screen keeps a copy of its own.
        GameObject* copy = Instantiate(*toolTip->gameObject(), transform());
        // From here on toolTip means the copy, which stays inactive until a tooltip is asked for.
        toolTip = copy->GetComponent<Tooltip>();
        copy->SetActive(false);
    }
    EventDispatcher::Instance()->RegisterListener(EventID::CHANGE_LANG,
                                                  {this, &UIHomeController::OnChangeLanguage});
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundTrackHome();
    itSupplyInHome = ITEM_NAME::NONE_ITEM;
    SupplyKeeper::Instance().LoadContent();
    // OnDestroy reads this to remove the listener only if it was registered.
    started_ = true;
}

void UIHomeController::OnDestroy() {
    if (started_ && EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_LANG,
                                                    {this, &UIHomeController::OnChangeLanguage});
}

void UIHomeController::OnEnable() {
    AnalyticDataCollector::EnterHome();
    if (img_cur_ship)
        img_cur_ship->setSprite(HomeShipPreview());
    // UINavigatorController tells the home screen from the level map by this mode, so it is set
    // back whenever home appears.
    if (UIPlayerInfor* play = UIPlayerInfor::Instance())
        play->CurModePlay(MODE_PLAY::HOME);
    CheckCanSwitchEndless();
    // Forgetting the drawn item makes the refresh below draw the shortcut anew instead of stopping
    // at its unchanged-item test.
    itSupplyInHome = ITEM_NAME::NONE_ITEM;
    RefreshSupplyShortcut();
}

void UIHomeController::OnDisable() {
    BaseLayer::OnDisable();
    AnalyticDataCollector::ExitHome();
}

void UIHomeController::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        HandleBackKey();
    // Polled because the picked item and the readiness of a video can change with no event
    // reaching this screen.
    RefreshSupplyShortcut();
}

// The checks run from what lies on top down to the bare screen, and the first that applies ends
// the call; the quit popup is what remains when nothing else is open.
void UIHomeController::HandleBackKey() {
    // Another open layer or popup handles the key itself.
    for (Transform* sibling : transform()->parent()->children()) {
        GameObject* other = sibling->gameObject();
        // Only active siblings with "(Clone)" in their name, the mark of an object made from a
        // template, block the key. This screen is left out, as it is active itself and would block
        // its own key.
        if (other != gameObject() && other->activeSelf() &&
            other->name().find("(Clone)") != std::string::npos)
            return;
    }
    // The credits are no layer but an overlay of the canvas; they take the key themselves.
    if (BackKey::IsOpen("PopupQuitConfirm") || CreateCredits::Instance().IsOpen())
        return;
    // With the leaderboard open the key closes it and goes no further, so one press cannot also
    // ask to quit.
    if (CreateLeaderboard::Instance().IsActive()) {
        if (UINavigatorController* navigator = UINavigatorController::Instance())
            navigator->HideLeaderboard(true);
        return;
    }
    if (QuitPopup* quit = QuitPopup::GetInstance())
        quit->Show(LAYER_TYPE::POPUP);
}

// Any sender but the play button is ignored, null included.
void UIHomeController::OnClickUIHome(Button* pSender) {
    if (!pSender || pSender != btnPlay.get())
        return;
    if (UINavigatorController* navigator = UINavigatorController::Instance())
        navigator->SwitchToPlay(MODE_PLAY::CAMPAIGN, false);
    if (campaignTutFocusController)
        campaignTutFocusController->ChangeTutorialStep();
}

void UIHomeController::Endless_OnClick() {
    // A running endless tutorial is ended before the map opens.
    if (TutorialUnlock::isTutEndlessShowing)
        TutorialStep::Run(&TutorialUnlock::EndTutUnlockEndless);
    if (UINavigatorController* navigator = UINavigatorController::Instance())
        navigator->SwitchToPlay(MODE_PLAY::ENDLESS, false);
    if (endlessTutFocusController)
        endlessTutFocusController->ChangeTutorialStep();
}

void UIHomeController::ShowSupplyShop() {
    HomeClick();
    // Raised before the tab switch, so the flag already holds when the shop layer is shown.
    Static::supplyShopInHomeclicked = true;
    if (UINavigatorController* navigator = UINavigatorController::Instance())
        navigator->SwitchTab_OnClick(navigator->btnTabShop.get());
}

void UIHomeController::LeaderBoardOnClick() {
    CreateLeaderboard::Instance().Init();
    if (UINavigatorController* navigator = UINavigatorController::Instance())
        navigator->ShowHeaderLeaderboard();
    HomeClick();
}

void UIHomeController::SaveFbOnClick(Button*) {
    HomeClick();
    if (auto* popup = PopupConfirmSaveFb::GetInstance())
        popup->Show(LAYER_TYPE::POPUP);
}

void UIHomeController::ShowUserInfor() {
    HomeClick();
    if (auto* popup = PopupUserInfor::GetInstance())
        popup->Show(LAYER_TYPE::POPUP);
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
}

void UIHomeController::ShowAnnounce_OnClick() {
    if (auto* popup = PopupAnnounce::GetInstance())
        popup->Show(LAYER_TYPE::POPUP);
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
    HomeClick();
}

// Sets the button, the lock picture and the press tooltip from one answer, so the three agree. An
// open button loses its press callback, or it would go on showing the lock text.
void UIHomeController::CheckCanSwitchEndless() {
    if (!btnEndless)
        return;
    auto* press = btnEndless->GetComponent<BuffTooltip>();
    bool open = HomeFeatureOpen(UNLOCK_PROGRESS::UNLOCK_ENDLESS);
    btnEndless->interactable = open;
    if (img_lock_endless)
        img_lock_endless->gameObject()->SetActive(!open);
    if (!press)
        return;
    if (open)
        press->RemoveDelegate();
    else
        press->SetDelegateEvent([this](int id) { ShowEndlessLockTooltip(id); }, nullptr, 0);
}

void UIHomeController::ShowEndlessLockTooltip(int) {
    if (!toolTip || !btnEndless)
        return;
    std::string text = UINavigatorController::GetToolTipContentProgression(UNLOCK_PROGRESS::UNLOCK_ENDLESS,
                                                                           toolTip->TextContent());
    TimedTooltip::Show(toolTip.get(), btnEndless->transform()->position() + ScreenOffset::Of({0, 2}), &text);
}

void UIHomeController::RefreshSupplyShortcut() {
    // While the shop is locked the button is left as it stands.
    if (!HomeFeatureOpen(UNLOCK_PROGRESS::UNLOCK_SHOP) || !buttonSupply)
        return;
    ITEM_NAME item = Static::itemNameSupplyInHome;
    if (item == ITEM_NAME::NONE_ITEM) {
        buttonSupply->SetActive(false);
        return;
    }
    if (item == itSupplyInHome)
        return;
    Transform* marks = buttonSupply->transform();
    // The video slot shows the second mark, any other slot the first.
    bool videoSlot = SupplyKeeper::Instance().indexItemSupplySlect == SupplyKeeper::kVideoSlot;
    if (marks->childCount() > 1) {
        marks->GetChild(0)->gameObject()->SetActive(!videoSlot);
        marks->GetChild(1)->gameObject()->SetActive(videoSlot);
    }
    AdsManager* ads = AdsManager::Instance();
    if (videoSlot && !(ads && ads->VideoAdsReady())) {
        // Tried again next frame, until a video is ready or another item is picked.
        buttonSupply->SetActive(false);
        return;
    }
    // Recorded only after the video check. Set earlier, it would make the next frame stop at the
    // unchanged-item test, and the button would stay hidden once a video is ready.
    itSupplyInHome = item;
    if (imgSupplyShopInHome) {
        imgSupplyShopInHome->setSprite(UIConfig::Instance().GetItemConfig().GetSpriteItemWithName(item));
        if (imgSupplyShopInHome->transform()->childCount() > 0)
            if (auto* sale = imgSupplyShopInHome->transform()->GetChild(0)->GetComponent<Text>()) {
                // 20 reads "-20%"; 0 or less empties the label, so no old discount stays behind.
                int percent = Static::itemNameSupplyInHomeSale;
                sale->setText(percent > 0 ? "-" + std::to_string(percent) + "%" : "");
            }
    }
    // Shown last, once the marks, picture and discount fit the new item.
    buttonSupply->SetActive(true);
}
