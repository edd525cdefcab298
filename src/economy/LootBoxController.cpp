/*
 * Runs the supply box screen: choosing a page, paying for an open, drawing rewards and showing
 * them. Start fills the rarity table, then SelectBox_OnClick sets the current box type, which
 * steers both the prices shown and the rewards drawn. An open takes payment first, fills
 * listRewardBox through GenItemLootBox, grants it in AddReward, refreshes the screen and hands the
 * list to a popup whose buttons call back into the same open methods. UpdateUI decides between
 * free box, video and countdown, and leaves isFree and isWatchAds for the page and open methods to
 * read.
 */
#include "economy/LootBoxController.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/types/PlayerEvents.h"
#include "economy/EconomyCalls.h"
#include "economy/PopupNotEnought.h"
#include "economy/PopupOpen5Box.h"
#include "economy/PopupOpenBox.h"
#include "economy/ShopCrystalSupplyController.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/platform/AdsManager.h"
#include "progression/tutorials/TutFocusController.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/HomeNavigator.h"
#include "shell/widgets/BackKey.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/PageView.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

using namespace engine;
using EconomyCalls::Click;
using EconomyCalls::SetShown;

namespace {

// The ship whose piece a ship page gives for the roll of that rarity, or none.
std::optional<ITEM_NAME> PageShipPiece(BOX_TYPE box, ITEM_TYPE rarity) {
    // Four pages replace the RARE list with their ship's piece and four others replace the EPIC
    // list; the remaining rarities of a page still use the shared lists. On VALIANT_BOX a RARE
    // roll gives VALIANT_PIECES, while an EPIC roll returns none here and is drawn from the epic
    // list.
    if (rarity == ITEM_TYPE::RARE) {
        switch (box) {
        case BOX_TYPE::VALIANT_BOX:
            return ITEM_NAME::VALIANT_PIECES;
        case BOX_TYPE::SPITFIRE_BOX:
            return ITEM_NAME::SPITFIRE_PIECES;
        case BOX_TYPE::REDTAIL_BOX:
            return ITEM_NAME::REDTAIL_PIECES;
        case BOX_TYPE::FIZARD_BOX:
            return ITEM_NAME::FIZARD_PIECES;
        default:
            return std::nullopt;
        }
    }
    if (rarity == ITEM_TYPE::EPIC) {
        switch (box) {
        case BOX_TYPE::PROXIMO_BOX:
            return ITEM_NAME::PROXIMO_PIECES;
        case BOX_TYPE::TEMPEST_BOX:
            return ITEM_NAME::TEMPEST_PIECES;
        case BOX_TYPE::CORVUS_BOX:
            return ITEM_NAME::CORVUS_PIECES;
        case BOX_TYPE::CRYO_BOX:
            return ITEM_NAME::CRYO_PIECES;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

const char* LootBoxRarityName(ITEM_TYPE rarity) {
    switch (rarity) {
    case ITEM_TYPE::EPIC:
        return "epic";
    case ITEM_TYPE::RARE:
        return "rare";
    default:
        return "common";
    }
}
} // namespace

const char* LootBoxController::BoxNameKey(BOX_TYPE type) {
    // Entry i names the box whose BOX_TYPE value is i, so the order must follow the enum. A value
    // outside the table gives an empty key.
    static constexpr const char* kKeys[kBoxTypeCount] = {
        "txt_classic_box", "txt_valiant_box", "txt_spitfire_box", "txt_redtail_box", "txt_fizard_box",
        "txt_proximo_box", "txt_tempest_box", "txt_corvus_box",   "txt_cryo_box"};
    int i = static_cast<int>(type);
    return i >= 0 && i < kBoxTypeCount ? kKeys[i] : "";
}

const std::string& LootBoxController::FeaturedPicture(BOX_TYPE type) const {
    // Same order as the name keys. The index is not checked here, so the caller must pass a type
    // below kBoxTypeCount; SelectBox_OnClick tests the id first.
    const std::string* pictures[kBoxTypeCount] = {&spAsk,         &spValianShip, &spSpitfireShip,
                                                  &spRedtailShip, &spFizardShip, &spProximoShip,
                                                  &spTempestShip, &spCorvusShip, &spCryoShip};
    return *pictures[static_cast<int>(type)];
}

// ---- Lifecycle ----

void LootBoxController::Awake() {
    BaseLayer::Awake();
    instance = this;
}

void LootBoxController::OnEnable() {
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (live && live->IsWatchAdsGacha()) {
        if (DataKeeper* keeper = GameData::Keeper())
            keeper->SetViewedNotiAdsSupplyBox();
        live->ShowNotiWatchAdsGacha();
    }
    // On the first enable Start has not run yet and does this refresh itself; later enables need
    // it because time, boxes or crystals may have changed meanwhile.
    if (isContentLoaded)
        UpdateUI();
    // Paired with the removal in OnDisable, so the screen reacts to a language change only while
    // it is enabled.
    EventDispatcher::Instance()->RegisterListener(
        EventID::CHANGE_LANG, EventDispatcher::Callback(this, &LootBoxController::UpdateLocalization));
    AnalyticDataCollector::EnterGacha();
}

void LootBoxController::Start() {
    // The real page count replaces the default, so the next arrow stops at the last page that
    // exists.
    if (swipeBox)
        MAX_NUMBER_BOX = swipeBox->pageCount();
    listRewardBox.clear();
    curBoxType = BOX_TYPE::CLASSIC_BOX;
    // Needed before the first draw: until then the 100 entries all hold the same default rarity.
    MixArrTypeBox();
    UpdateUI();
    if (swipeBox) {
        Ref<LootBoxController> self = this;
        swipeBox->onPageChanged.AddListener([self](int page) {
            // SelectBox_OnClick stores curIdBox before it moves the page view, so the page change
            // it causes arrives with an equal page number and is ignored. Without this test a
            // selection would trigger itself again.
            if (self && page != self->curIdBox)
                self->SelectBox_OnClick(page);
        });
    }
    SelectBox_OnClick(0);
    // From here on OnEnable may refresh the screen and the arrow buttons may change pages.
    isContentLoaded = canChangeShip = true;
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (live && live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_GACHA))
        if (TutorialUnlock* tut = TutorialUnlock::Instance())
            tut->EndTutUnlockGacha();
}

void LootBoxController::OnDisable() {
    BaseLayer::OnDisable();
    EventDispatcher::Instance()->RemoveListener(
        EventID::CHANGE_LANG, EventDispatcher::Callback(this, &LootBoxController::UpdateLocalization));
    AnalyticDataCollector::ExitGacha();
}

void LootBoxController::Update() {
    BaseLayer::Update();
    if (Static::isFreeClassicSupplyBoxFromNoti) {
        // Cleared before the box is added, so one notification gives one box and not one per
        // frame.
        Static::isFreeClassicSupplyBoxFromNoti = false;
        if (DataKeeper* keeper = GameData::Keeper())
            keeper->AddFreeSupplyBox(1);
        UpdateUI();
    }
    if (!BackKey::Down())
        return;
    // While one of these is open, the back key is left to it and this screen does nothing.
    for (const char* open :
         {"Tab_Setting", "PopupAnnouncement", "PopupUserInfor", "PopupOpenBox", "PopupOpen5Boxes"})
        if (BackKey::IsOpen(open))
            return;
    // The detail panel is closed first; only a further press leaves for the play tab.
    if (popupDetail && popupDetail->activeSelf())
        popupDetail->SetActive(false);
    else if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->SwitchTab(TAB_TYPE::TAB_PLAY);
}

void LootBoxController::UpdateLocalization(const std::any&) {
    // Selecting the current page again looks its name up in the new language.
    SelectBox_OnClick(curIdBox);
}

// ---- The draw ----

void LootBoxController::MixArrTypeBox() {
    // Fills slots 0 to 14 with EPIC, 15 to 64 with COMMON and 65 to 99 with RARE, which gives odds
    // of 15, 50 and 35 in 100.
    for (int i = 0; i < kTableSize; ++i)
        arrItemType[i] = i < kEpicSlots                  ? ITEM_TYPE::EPIC
                         : i < kEpicSlots + kCommonSlots ? ITEM_TYPE::COMMON
                                                         : ITEM_TYPE::RARE;
    // Swapping only moves entries, so the counts, and with them the odds, stay the same after both
    // passes.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kTableSize; ++i)
            std::swap(arrItemType[i], arrItemType[Random::Range(0, kTableSize)]);
}

bool LootBoxController::Roll(int& epicCount, UIReward& reward) const {
    const LootBoxConfig& boxes = UIConfig::Instance().GetLootBoxConfig();
    // The slot is read and not used up, so each roll has the same odds whatever came before.
    ITEM_TYPE rarity = arrItemType[Random::Range(0, kTableSize)];
    // The counter rises only on an EPIC roll, because the right side is not evaluated otherwise.
    // The third EPIC makes it 3, above kMaxEpicPerOpen, and turns COMMON. This comes before the
    // piece lookup, so a capped roll on an EPIC ship page gives no piece either.
    if (rarity == ITEM_TYPE::EPIC && ++epicCount > kMaxEpicPerOpen)
        rarity = ITEM_TYPE::COMMON;
    if (std::optional<ITEM_NAME> piece = PageShipPiece(curBoxType, rarity)) {
        reward = UIReward(*piece, 1);
        reward.itemType = rarity;
        return true;
    }
    const std::vector<UIReward>& rows = rarity == ITEM_TYPE::EPIC   ? boxes.GetLootBoxEpic()
                                        : rarity == ITEM_TYPE::RARE ? boxes.GetLootBoxRare()
                                                                    : boxes.GetLootBoxCommon();
    if (rows.empty()) {
        // The configuration check refuses empty lists; a list emptied anyway costs a reward, not the open.
        Log::Warning("loot box: the {} reward list is empty, one reward skipped", LootBoxRarityName(rarity));
        return false;
    }
    const UIReward& row = rows[Random::Range(0, static_cast<int>(rows.size()))];
    reward = UIReward(row.itemReward, row.sumReward);
    // Set from the roll, after the cap, so a capped EPIC is shown and reported as COMMON.
    reward.itemType = rarity;
    return true;
}

void LootBoxController::GenItemLootBox(int sumBox) {
    listRewardBox.clear();
    // One counter for the whole open: five boxes make 15 rolls and still share the limit of two
    // EPIC rewards.
    int epicCount = 0;
    for (int i = 0; i < kRewardsPerBox * sumBox; ++i) {
        UIReward reward;
        // A failed roll adds nothing, so the list may hold fewer than kRewardsPerBox * sumBox
        // rewards and readers must go by its size.
        if (Roll(epicCount, reward))
            listRewardBox.push_back(reward);
    }
    for (const UIReward& reward : listRewardBox) {
        int amount = static_cast<int>(reward.sumReward);
        EventDispatcher::Publish(BoxRewardDrawn{reward.itemType, reward.itemReward, amount});
    }
    if (gachaTutFocusController)
        gachaTutFocusController->ChangeTutorialStep();
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->AddTutorialSuccess(TutorialData::Gacha);
}

void LootBoxController::AddReward() {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!player)
        return;
    for (const UIReward& reward : listRewardBox) {
        player->AddReward(reward.itemReward, EconomyCalls::GrantedAmount(reward));
        int earned = static_cast<int>(reward.sumReward);
        // Only gold and crystal rewards are reported as earned currency; the flag is false for
        // gold and true for crystals. Other items are granted without this event.
        if (reward.itemReward == ITEM_NAME::GOLD_SMALL_AMOUNT)
            EventDispatcher::Publish(CurrencyEarned{CurrencyEarned::From::Box, false, earned});
        else if (reward.itemReward == ITEM_NAME::CRYSTAL_SMALL_AMOUNT ||
                 reward.itemReward == ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT)
            EventDispatcher::Publish(CurrencyEarned{CurrencyEarned::From::Box, true, earned});
    }
}

// ---- Opening ----

void LootBoxController::RefreshShortage() {
    DataKeeper* keeper = GameData::Keeper();
    // Without a keeper the balance counts as zero, which marks both opens as too dear.
    int crystals = keeper ? keeper->Crystal() : 0;
    notEnough1Box = crystals < reqCrystalOpen1Box;
    notEnough5Box = crystals < reqCrystalOpen5Box;
}

void LootBoxController::ShowShortage() {
    PopupNotEnought::ShowShortage("txt_tooltip_not_enought_crystal", "btn_gotoshop", [] {
        LayerManager::CreateLayer<ShopCrystalSupplyController>();
        ShopCrystalSupplyController::TabId = 0;
        if (HomeNavigator* navigator = HomeNavigator::Current())
            navigator->OpenTabOrShowLock(TAB_TYPE::TAB_SHOP);
    });
    Click();
}

void LootBoxController::Open1Box_OnClick() {
    DataKeeper* keeper = GameData::Keeper();
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!keeper || !player)
        return;
    // The balance may have changed since the screen last looked: pay now and go on only when it was taken.
    RefreshShortage();
    // isFree dates from the last UpdateUI, so the box count is read again here. Free boxes apply
    // to the classic page alone; on other pages the same press costs crystals. If the box cannot
    // be taken, the open ends before anything is drawn.
    if (isFree && curBoxType == BOX_TYPE::CLASSIC_BOX && keeper->GetNumberSupplyBox() > 0) {
        if (!keeper->AddFreeSupplyBox(-1))
            return;
    } else if (notEnough1Box || !player->AddCrystal(-reqCrystalOpen1Box)) {
        ShowShortage();
        return;
    } else {
        EventDispatcher::Publish(BoxesOpened{static_cast<int>(reqCrystalOpen1Box), 1, isFree, isWatchAds});
    }
    // This order matters: the draw fills the list, AddReward grants that same list, and UpdateUI
    // then sees the balance and box count left after payment and grant.
    GenItemLootBox(1);
    AddReward();
    UpdateUI();
    if (PopupOpenBox* popup = LayerManager::CreateLayer<PopupOpenBox>()) {
        popup->Show(LAYER_TYPE::POPUP);
        popup->SetContentOpenBox(listRewardBox, curBoxType);
        Ref<LootBoxController> self = this;
        // Another open runs the full method again, with its own payment check. The Ref is tested
        // because the popup may outlive this layer.
        popup->SetActOpenAnother([self] {
            if (self)
                self->Open1Box_OnClick();
        });
    }
    Click();
}

void LootBoxController::Open5Box_OnClick() {
    DataKeeper* keeper = GameData::Keeper();
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!keeper || !player)
        return;
    RefreshShortage();
    // canOpen5FreeBox is set only by SetFree, thus only on the classic page with five or more
    // boxes. The count is read again because it may have dropped since.
    if (canOpen5FreeBox && keeper->GetNumberSupplyBox() >= kBoxesOfBigOpen) {
        if (!keeper->AddFreeSupplyBox(-kBoxesOfBigOpen))
            return;
        EventDispatcher::Publish(BoxesOpened{0, kBoxesOfBigOpen, isFree, isWatchAds});
    } else if (notEnough5Box || !player->AddCrystal(-reqCrystalOpen5Box)) {
        ShowShortage();
        return;
    } else {
        EventDispatcher::Publish(
            BoxesOpened{static_cast<int>(reqCrystalOpen5Box), kBoxesOfBigOpen, isFree, isWatchAds});
    }
    // Draws all 15 rewards in one call, so that the EPIC limit spans the five boxes.
    GenItemLootBox(kBoxesOfBigOpen);
    // The popup keeps its own copy: a later open refills the list.
    std::vector<UIReward> shown = listRewardBox;
    AddReward();
    UpdateUI();
    if (PopupOpen5Box* popup = LayerManager::CreateLayer<PopupOpen5Box>()) {
        popup->Show(LAYER_TYPE::POPUP);
        popup->SetContentOpenBox(shown, curBoxType);
        Ref<LootBoxController> self = this;
        popup->SetActOpen1Another([self] {
            if (self)
                self->Open1Box_OnClick();
        });
        popup->SetActOpen5Another([self] {
            if (self)
                self->Open5Box_OnClick();
        });
    }
    Click();
}

// ---- Screen state ----

int LootBoxController::SecondsLeftForVideo() const {
    DataKeeper* keeper = GameData::Keeper();
    // Zero or below means the cool-down is over. Without a keeper the full cool-down is reported.
    return Static::resetGachaTime - (keeper ? keeper->TimesSinceLastWatchAdsGacha() : 0);
}

void LootBoxController::UpdateUI() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    // Cleared first because SetNotFree does not touch these flags; only SetFree turns them on
    // again.
    canOpen1FreeBox = canOpen5FreeBox = false;
    bool classic = curBoxType == BOX_TYPE::CLASSIC_BOX;
    CheckLiveTime* live = CheckLiveTime::Instance();
    // The cases are tried in order of priority: an owned free box, then a video that is both due
    // and loaded, then plain prices with a countdown. A player with a free box is therefore not
    // offered the video.
    if (keeper->GetNumberSupplyBox() > 0) {
        isFree = true;
        isWatchAds = false;
        classic ? SetFree() : SetNotFree();
        SetShown(btnWatchAds, false);
        SetShown(btnOpen1Box, true);
        SetShown(txt_title_free_time, false);
        SetShown(txt_remain_free_time, false);
    } else if (live && live->IsWatchAdsGacha() && AdsManager::Instance() &&
               AdsManager::Instance()->VideoAdsReady()) {
        isFree = false;
        isWatchAds = true;
        SetShown(txt_title_free_time, false);
        SetShown(txt_remain_free_time, false);
        SetNotFree();
        // The video button takes the single open button's place on the classic page only;
        // elsewhere that button stays and shows its price.
        SetShown(btnWatchAds, classic);
        SetShown(btnOpen1Box, !classic);
    } else {
        isFree = isWatchAds = false;
        SetShown(btnWatchAds, false);
        SetShown(btnOpen1Box, true);
        SetNotFree();
        int remaining = SecondsLeftForVideo();
        SetShown(txt_title_free_time, remaining > 0);
        SetShown(txt_remain_free_time, remaining > 0);
        if (remaining > 0) {
            // UpdateUI runs often, so the old countdown is stopped before a new one starts;
            // otherwise several would write the same text. A routine is started only on an active
            // object.
            StopRoutine(corCondown);
            if (gameObject()->activeInHierarchy())
                corCondown = StartRoutine(StartCountTimeAds());
        }
    }
    RefreshShortage();
}

void LootBoxController::SetFree() {
    DataKeeper* keeper = GameData::Keeper();
    int boxes = keeper ? keeper->GetNumberSupplyBox() : 0;
    canOpen1FreeBox = true;
    // With three free boxes the single open shows as free while the five-box open keeps its price.
    canOpen5FreeBox = boxes >= kBoxesOfBigOpen;
    SetShown(txt_1_free_box, true);
    SetShown(g_buy1Box.get(), false);
    SetShown(txt_5_free_box, canOpen5FreeBox);
    SetShown(g_buy5Box.get(), !canOpen5FreeBox);
}

void LootBoxController::SetNotFree() {
    // Changes labels only; callers reset canOpen1FreeBox and canOpen5FreeBox themselves
    // beforehand.
    SetShown(txt_1_free_box, false);
    SetShown(txt_5_free_box, false);
    SetShown(g_buy1Box.get(), true);
    SetShown(g_buy5Box.get(), true);
}

// ---- Pages ----

void LootBoxController::SelectBox_OnClick(int id) {
    // An id outside the box types keeps the current page, but the buttons below are still
    // refreshed.
    if (id >= 0 && id < kBoxTypeCount) {
        curBoxType = static_cast<BOX_TYPE>(id);
        if (imgEpicFocus)
            imgEpicFocus->setSprite(FeaturedPicture(curBoxType));
        if (txt_box_name)
            txt_box_name->setText(UILocalization::Instance()->GetLocalizedValue(BoxNameKey(curBoxType)));
        curIdBox = id;
    }
    // Page 0 has no previous button, and of nine pages page 8 has no next one.
    SetShown(btnPreBox, curIdBox > 0);
    SetShown(btnNextBox, curIdBox + 1 < MAX_NUMBER_BOX);
    bool classic = curBoxType == BOX_TYPE::CLASSIC_BOX;
    canOpen1FreeBox = canOpen5FreeBox = false;
    // Relies on isFree and isWatchAds from the last UpdateUI, since turning a page changes neither
    // the free boxes nor the video.
    if (isFree) {
        SetShown(btnOpen1Box, true);
        SetShown(btnWatchAds, false);
        classic ? SetFree() : SetNotFree();
    } else {
        bool video = isWatchAds && classic;
        SetShown(btnWatchAds, video);
        SetShown(btnOpen1Box, !video);
        SetNotFree();
    }
    ShowAniChangeBox(curIdBox);
    Click();
}

void LootBoxController::ShowAniChangeBox(int idBox) {
    // After a swipe the view is already on this page, so it is moved only when the selection came
    // from elsewhere.
    if (swipeBox && swipeBox->currentPage() != idBox)
        swipeBox->GoToPage(idBox);
    if (!listViewBox)
        return;
    Transform* pages = listViewBox->transform();
    // Each child counts as one page: the chosen one grows to 1.3 and the others shrink to 0.8.
    for (int i = 0; i < pages->childCount(); ++i)
        Tweens::Scale(pages->GetChild(i), i == idBox ? Vector3{1.3f, 1.3f, 1} : Vector3{0.8f, 0.8f, 0.8f},
                      kPageScaleSeconds);
}

void LootBoxController::NextBox_OnClick() {
    if (curIdBox + 1 < MAX_NUMBER_BOX && canChangeShip)
        SelectBox_OnClick(curIdBox + 1);
    else
        Click();
}

void LootBoxController::PreBox_OnClick() {
    if (curIdBox > 0 && canChangeShip)
        SelectBox_OnClick(curIdBox - 1);
    else
        Click();
}

void LootBoxController::ShowDetail_OnClick() {
    if (popupDetail && !popupDetail->activeSelf())
        popupDetail->SetActive(true);
}

void LootBoxController::CloseDetail_OnClick() {
    SetShown(popupDetail.get(), false);
    Click();
}

// ---- The video box ----

void LootBoxController::OpenBoxWatchAds_OnClick() {
    Click();
    Ref<LootBoxController> self = this;
    AdsManager* ads = AdsManager::Instance();
    if (!ads)
        return;
    ads->ShowRewardVideoAds([self](bool watched) {
        // The layer may be gone by the time the video ends.
        if (!self)
            return;
        if (watched) {
            if (DataKeeper* keeper = GameData::Keeper()) {
                // A watched video adds one free box and restarts the cool-down. Both are stored
                // before UpdateUI below, which then finds the box and switches the classic page to
                // its free look.
                keeper->SetNotViewedNotiAdsSupplyBox();
                keeper->AddFreeSupplyBox(1);
                keeper->SetTimeWatchAdsGacha();
            }
        } else {
            SetShown(self->btnWatchAds, false);
        }
        self->UpdateUI();
    });
}

Routine LootBoxController::StartCountTimeAds() {
    while (true) {
        co_await WaitForSeconds(1);
        int remaining = SecondsLeftForVideo();
        // A remainder above the full cool-down leaves the text as it is and the loop keeps
        // waiting. At zero or below, UpdateUI picks the next state and the routine ends.
        if (remaining > 0 && remaining <= Static::resetGachaTime) {
            if (txt_remain_free_time)
                txt_remain_free_time->setText(Static::FormatTime(remaining));
        } else if (remaining <= 0) {
            UpdateUI();
            co_await WaitForSeconds(1);
            co_return;
        }
    }
}
