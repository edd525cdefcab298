/*
 * Runs the shop tab: it draws the supply keeper's stock into a grid of cells, sells from it and
 * keeps the count-down to the next stock. A cell's position in the grid is also its index in the
 * stock, and mIndexItemSupplySelect carries that index from a tap to the later confirmation. A tap
 * fills the confirmation popup or shows the shortage panel, and a successful purchase ends in
 * AfterSale, which redraws the grid and shows what was received. Start loads the stock before
 * anything is drawn, and a routine restarted on each later enable refreshes it when it runs out.
 */
#include "economy/ShopCrystalSupplyController.h"

#include "core/OutGameSound.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "core/ui/UIButtonPressedTooltip.h"
#include "core/ui/UIFader.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "economy/EconomyCalls.h"
#include "economy/SupplyKeeper.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/platform/AdsManager.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/HomeNavigator.h"
#include "shell/ItemNameClickTooltip.h"
#include "shell/Tooltip.h"
#include "shell/widgets/BackKey.h"
#include "shell/widgets/UIKit.h"
#include "state/CheckLiveTime.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <fmt/format.h>

#include <initializer_list>

using namespace engine;
using EconomyCalls::Click;
using EconomyCalls::SetShown;
using EconomyCalls::SetText;

namespace {
constexpr int64_t kNumberCap = 999999999;
constexpr int kSecondsPerHour = 3600;

// The part of a popup or cell at a path of child indexes, or null.
GameObject* At(GameObject* root, std::initializer_list<int> path) {
    // The path {1, 2} means the third child of the root's second child. A null root or an index
    // past the last child gives null, and an empty path gives the root itself. The paths used
    // below depend on the child order of the cells and popups, so reordering those children breaks
    // them.
    Transform* t = root ? root->transform() : nullptr;
    for (int i : path) {
        if (!t || i >= t->childCount())
            return nullptr;
        t = t->GetChild(i);
    }
    return t ? t->gameObject() : nullptr;
}

// Null means either that the path leads nowhere or that the object there has no such component.
template <typename T> T* Get(GameObject* root, std::initializer_list<int> path) {
    GameObject* go = At(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

void SetSprite(Image* image, const std::string& sprite) {
    if (image)
        image->setSprite(sprite);
}

void FadeIn(GameObject* go) {
    if (!go)
        return;
    // Objects without a fader are simply switched on, so callers can use this for both kinds.
    if (auto* fader = go->GetComponent<UIFader>())
        fader->FadeIn();
    else
        go->SetActive(true);
}

std::string Grouped(int64_t value) {
    return Static::FormatNumberAddChar(value, ",", kNumberCap);
}

std::string CrystalShopLocalized(const std::string& key) {
    return UILocalization::Instance()->GetLocalizedValue(key);
}

// Without a keeper nothing is affordable. Goods priced in neither crystals nor gold, such as video
// goods, need no balance and pass.
bool Affordable(const ItemSupplyProperties& good) {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return false;
    switch (good.TypeCurrency) {
    case ItemSupplyTypeCurrency::Crystal:
        return keeper->Crystal() >= good.Price();
    case ItemSupplyTypeCurrency::Gold:
        return keeper->Gold() >= good.Price();
    default:
        return true;
    }
}

bool PieceMarker(const ItemSupplyProperties& good) {
    return good.itemSupplyType == ItemSupplyType::ShipParts &&
           ShopCrystalSupplyController::IsShipParts(good.itemName);
}

const ItemConfig& Items() {
    return UIConfig::Instance().GetItemConfig();
}
} // namespace

// ---- Texts ----

bool ShopCrystalSupplyController::IsShipParts(ITEM_NAME item) {
    // The test goes by the numeric values of ITEM_NAME, so the ship parts must keep the values 0
    // to 9 and no other item may take one of them.
    int n = static_cast<int>(item);
    return n >= 0 && n <= 9;
}

std::string ShopCrystalSupplyController::PriceText(const ItemSupplyProperties& good) {
    return Grouped(good.Price());
}

std::string ShopCrystalSupplyController::DiscountText(const ItemSupplyProperties& good) {
    // The test on Cost also rules out a division by zero below. A Cost of 500 with a CostDiscount
    // of 200 gives "-40%".
    if (good.CostDiscount < 1 || good.Cost < 1 || good.TypeCurrency == ItemSupplyTypeCurrency::GoldAds)
        return "";
    return fmt::format("-{}%", good.CostDiscount * 100 / good.Cost);
}

std::string ShopCrystalSupplyController::AmountText(const ItemSupplyProperties& good) {
    if (good.sumItem <= 0)
        return "";
    // Gold and ship parts come in large sums and are written as grouped numbers; other goods are
    // written as a count, so three of them read "x3".
    switch (good.itemSupplyType) {
    case ItemSupplyType::Gold:
    case ItemSupplyType::ShipParts:
    case ItemSupplyType::GoldAds:
        return Grouped(good.sumItem);
    default:
        return "x" + std::to_string(good.sumItem);
    }
}

std::string ShopCrystalSupplyController::DurationText(const ItemSupplyProperties& good) {
    // The stock and the grant count a buff in hours; the time format reads seconds.
    return good.timeBuff > 0 ? Static::FormatTime(static_cast<int64_t>(good.timeBuff) * kSecondsPerHour) : "";
}

// ---- Lifecycle ----

void ShopCrystalSupplyController::Start() {
    mSupplyKeeper = &SupplyKeeper::Instance();
    // The stock has to be loaded before UpdateUI, because Row reads the cells' goods straight from
    // the keeper's list.
    mSupplyKeeper->LoadContent();
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (live && live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_SHOP))
        if (TutorialUnlock* tut = TutorialUnlock::Instance())
            tut->EndTutUnlockShop();
    UpdateUI();
    // From here on OnEnable may draw and start the count-down itself. Until then it only reports
    // the visit, since there is no stock to show.
    isContentLoaded = true;
    StartRoutine(ShopCountDownTimer(kCountDownTick));
    SetActiveTab(TabId);
}

void ShopCrystalSupplyController::OnEnable() {
    AnalyticDataCollector::EnterShop();
    if (!isContentLoaded)
        return;
    SetActiveTab(TabId);
    // OnDisable stops all routines, so the count-down has to be started again on each return to
    // the shop.
    StartRoutine(ShopCountDownTimer(kCountDownTick));
    UpdateUI();
}

void ShopCrystalSupplyController::OnDisable() {
    BaseLayer::OnDisable();
    AnalyticDataCollector::ExitShop();
    StopAllRoutines();
    TabId = 0;
}

void ShopCrystalSupplyController::Update() {
    if (!BackKey::Down() || BackKey::IsOpen("Tab_Setting") || BackKey::IsOpen("PopupAnnouncement") ||
        BackKey::IsOpen("PopupUserInfor"))
        return;
    // The back key closes open popups first and leaves for the play tab only when none was
    // showing. Each popup's state must be read before it is hidden, or the key would always leave
    // the shop.
    bool anyShown = false;
    if (popupPurchases)
        for (int i = 0; i < popupPurchases->transform()->childCount(); ++i) {
            GameObject* popup = popupPurchases->transform()->GetChild(i)->gameObject();
            anyShown = anyShown || popup->activeSelf();
            popup->SetActive(false);
        }
    if (!anyShown)
        if (HomeNavigator* navigator = HomeNavigator::Current())
            navigator->SwitchTab(TAB_TYPE::TAB_PLAY);
}

// ---- Sub-tabs ----

void ShopCrystalSupplyController::SetActiveTab(int type) {
    // Popups belong to the sub-tab being left, so they close before the switch.
    HideAllPopup();
    Click();
    TabId = type;
    // Any value other than 0 selects the supply shop. The button of the sub-tab on show is
    // disabled and the other one enabled.
    bool supply = type != 0;
    if (btnPackCrystal)
        btnPackCrystal->interactable = supply;
    if (btnSupplyPack)
        btnSupplyPack->interactable = !supply;
    if (supply) {
        SetShown(listPackCrystal.get(), false);
        FadeIn(mListViewSupply.get());
        FadeIn(supplyHeader.get());
    } else {
        FadeIn(listPackCrystal.get());
        SetShown(mListViewSupply.get(), false);
        SetShown(supplyHeader.get(), false);
    }
}

void ShopCrystalSupplyController::HideAllPopup() {
    if (!popupPurchases)
        return;
    for (int i = 0; i < popupPurchases->transform()->childCount(); ++i)
        popupPurchases->transform()->GetChild(i)->gameObject()->SetActive(false);
}

void ShopCrystalSupplyController::PlaySoundButtonOnClick() {
    Click();
}

// ---- Slots ----

GameObject* ShopCrystalSupplyController::Cell(int index) const {
    // Child 0 of the supply list is the grid, and its children are the cells in stock order.
    return At(mListViewSupply.get(), {0, index});
}

int ShopCrystalSupplyController::CellCount() const {
    GameObject* grid = At(mListViewSupply.get(), {0});
    return grid ? grid->transform()->childCount() : 0;
}

// The inverse of Cell: the slot comes from the cell's place among its siblings, so cells must not
// be reordered or mixed with other children of the grid.
int ShopCrystalSupplyController::SlotOf(GameObject* cell) const {
    return cell ? cell->transform()->GetSiblingIndex() : -1;
}

// Returns a pointer into the keeper's list, or null for an index outside it, including the initial
// -1. Later steps keep the index and look the row up again, because a refresh can replace the
// stock between a tap and its confirmation.
const ItemSupplyProperties* ShopCrystalSupplyController::Row(int index) const {
    if (!mSupplyKeeper || index < 0 ||
        index >= static_cast<int>(mSupplyKeeper->mListItemSupplyProperties.size()))
        return nullptr;
    return &mSupplyKeeper->mListItemSupplyProperties[index];
}

void ShopCrystalSupplyController::UpdateUI() {
    if (!mSupplyKeeper)
        return;
    // The number of cells is the limit: cells without a good are hidden, and goods beyond the last
    // cell are not drawn.
    int cells = CellCount();
    for (int i = 0; i < cells; ++i) {
        const ItemSupplyProperties* good = Row(i);
        SetShown(Cell(i), good != nullptr);
        if (good)
            DrawCell(Cell(i), *good, i);
    }
}

void ShopCrystalSupplyController::DrawCell(GameObject* cell, const ItemSupplyProperties& good, int index) {
    bool video = good.TypeCurrency == ItemSupplyTypeCurrency::GoldAds;
    bool crystal = good.TypeCurrency == ItemSupplyTypeCurrency::Crystal;
    // Exactly one of the three currency marks shows: child 2 for crystals, child 3 for a video,
    // child 1 for the rest.
    SetShown(At(cell, {1, 1}), !video && !crystal);
    SetShown(At(cell, {1, 2}), crystal);
    SetShown(At(cell, {1, 3}), video);
    SetSprite(Get<Image>(cell, {2}), Items().GetSpriteBgItem(good.itemName));
    SetSprite(Get<Image>(cell, {2, 0}), Items().GetSpriteItemWithName(good.itemName));
    if (Text* name = Get<Text>(cell, {7}))
        UIKit::ShowItemName(name, good.itemName);
    Text* price = Get<Text>(cell, {1, 0});
    SetText(price, PriceText(good));
    std::string discount = DiscountText(good);
    SetText(Get<Text>(cell, {4}), Grouped(good.Cost));
    SetText(Get<Text>(cell, {3, 0}), discount);
    SetShown(At(cell, {3}), !discount.empty());
    SetShown(At(cell, {4}), !discount.empty());
    SetText(Get<Text>(cell, {5, 0}), DurationText(good));
    SetShown(At(cell, {5, 0}), good.timeBuff > 0);
    SetText(Get<Text>(cell, {5, 1}), AmountText(good));
    SetShown(At(cell, {5, 1}), good.sumItem > 0);
    SetShown(At(cell, {2, 1}), PieceMarker(good));
    // Cells are redrawn in place, so a price left red by an earlier draw has to be reset before it
    // is judged again.
    if (price)
        price->color = Color::white();

    auto* button = cell->GetComponent<Button>();
    // A good is for sale while it is active and, if it is paid by video, only while a video is
    // ready. One the player can't afford stays tappable with a red price, so that the tap can open
    // the shortage panel.
    bool forSale = good.IsActive;
    if (forSale && video) {
        SetText(price, CrystalShopLocalized("txt_quest_ads"));
        forSale = AdsManager::Instance() && AdsManager::Instance()->VideoAdsReady();
    } else if (forSale && !Affordable(good) && price) {
        price->color = Color{1, 0, 0, 1};
    }
    if (button)
        button->interactable = forSale;
    SetShown(At(cell, {1}), forSale);
    SetShown(At(cell, {6}), !forSale);
    // A video good waiting for its video is not sold out: its cover says what it waits for.
    if (Text* cover = Get<Text>(cell, {6, 0}))
        UIKit::ShowKey(cover, good.IsActive ? "txt_video_not_ready" : "txt_sold_out");

    if (auto* hold = cell->GetComponent<UIButtonPressedTooltip>()) {
        // The cell keeps this callback, so it holds the shop through a Ref and checks it before
        // the call.
        Ref<ShopCrystalSupplyController> self = this;
        hold->SetButtonPressedCallBack(
            [self](GameObject* go, int id) {
                if (self)
                    self->ButtonItemSupplyShopPressed(go, id);
            },
            index);
    }
}

void ShopCrystalSupplyController::ItemSupplyOnClick(GameObject* go) {
    Click();
    // The slot is remembered here because the confirm buttons pass no cell of their own.
    mIndexItemSupplySelect = SlotOf(go);
    const ItemSupplyProperties* good = Row(mIndexItemSupplySelect);
    if (!good)
        return;
    // The popup is filled even when the shortage panel is shown instead; only the branch below
    // decides which of the two appears.
    FillConfirmation(*good);
    if (!Affordable(*good)) {
        ShowShortage(*good);
        return;
    }
    SetShown(At(mPopupConfirmSupplyItem.get(), {0, 1, 1}), PieceMarker(*good));
    FadeIn(mPopupConfirmSupplyItem.get());
}

void ShopCrystalSupplyController::FillConfirmation(const ItemSupplyProperties& good) {
    GameObject* popup = mPopupConfirmSupplyItem.get();
    bool video = good.TypeCurrency == ItemSupplyTypeCurrency::GoldAds;
    SetText(Get<Text>(popup, {0, 5, 0}), PriceText(good));
    // The same popup serves every good, so both currency icons are hidden first and then only the
    // matching one is shown: child 2 for crystals, child 1 otherwise. A video good hides the whole
    // price button and shows the video button, child 9, in its place.
    SetShown(At(popup, {0, 5, 1}), false);
    SetShown(At(popup, {0, 5, 2}), false);
    SetShown(At(popup, {0, 5}), !video);
    SetShown(At(popup, {0, 9}), video);
    if (video)
        SetText(Get<Text>(popup, {0, 9, 0}), CrystalShopLocalized("txt_quest_ads"));
    else
        SetShown(At(popup, {0, 5, good.TypeCurrency == ItemSupplyTypeCurrency::Crystal ? 2 : 1}), true);
    SetText(Get<Text>(popup, {0, 2, 0}), DurationText(good));
    SetShown(At(popup, {0, 2, 0}), good.timeBuff > 0);
    SetText(Get<Text>(popup, {0, 2, 1}), AmountText(good));
    SetShown(At(popup, {0, 2, 1}), good.sumItem > 0);
    DataKeeper* keeper = GameData::Keeper();
    // Without a keeper the count reads as zero.
    SetText(Get<Text>(popup, {0, 7}),
            Grouped(keeper ? keeper->GetNumberItemRemainSupplyShop(good.itemName) : 0));
    SetText(Get<Text>(popup, {0, 8}), CrystalShopLocalized(Static::GetTooltipTextby(good.itemName)));
    std::string discount = good.CostDiscount > 0 ? DiscountText(good) : "";
    SetText(Get<Text>(popup, {0, 3}), discount);
    SetText(Get<Text>(popup, {0, 4}), Grouped(good.Cost));
    SetShown(At(popup, {0, 3}), !discount.empty());
    SetShown(At(popup, {0, 4}), !discount.empty());
    SetSprite(Get<Image>(popup, {0, 1}), Items().GetSpriteBgItem(good.itemName));
    SetSprite(Get<Image>(popup, {0, 1, 0}), Items().GetSpriteItemWithName(good.itemName));
    // The icon has its own tooltip, which must be told about the item each time the popup is
    // filled.
    if (auto* tip = Get<ItemNameClickTooltip>(popup, {0, 1}))
        tip->itemName = good.itemName;
}

void ShopCrystalSupplyController::ShowShortage(const ItemSupplyProperties& good) {
    GameObject* panel = mPopupConfirmSupplyItemDontEnoughMoney.get();
    // Only two messages exist: a good not priced in crystals gets the gold one.
    SetText(Get<Text>(panel, {0, 0, 2}),
            CrystalShopLocalized(good.TypeCurrency == ItemSupplyTypeCurrency::Crystal
                                     ? "txt_tooltip_not_enought_crystal"
                                     : "txt_tooltip_not_enought_gold"));
    FadeIn(panel);
}

void ShopCrystalSupplyController::ConfirmItemSupply() {
    Click();
    const ItemSupplyProperties* good = Row(mIndexItemSupplySelect);
    // A video slot is sold only through its video.
    if (!good || good->TypeCurrency == ItemSupplyTypeCurrency::GoldAds)
        return;
    // mSupplyKeeper needs no check of its own here, since Row returns null without a keeper.
    if (!mSupplyKeeper->BuyItemSupply(mIndexItemSupplySelect)) {
        // The wallet refused (the balance changed since the confirmation): nothing granted, still for sale.
        Log::Info("supply slot {} not sold: the payment was refused", mIndexItemSupplySelect);
        // The shortage panel is one of the popups being hidden, so it can only be shown after this
        // call.
        HideAllPopup();
        ShowShortage(*good);
        return;
    }
    AfterSale(*good);
}

void ShopCrystalSupplyController::ConfirmItemSupplyAds() {
    Click();
    Ref<ShopCrystalSupplyController> self = this;
    AdsManager* ads = AdsManager::Instance();
    if (!ads)
        return;
    // The result arrives later, when the shop may be gone or the stock replaced. The callback
    // therefore checks the shop, looks the row up again and goes on only if the slot still holds a
    // video good. An unfinished video buys nothing.
    ads->ShowRewardVideoAds([self](bool watched) {
        if (!self || !watched)
            return;
        const ItemSupplyProperties* good = self->Row(self->mIndexItemSupplySelect);
        if (!good || good->TypeCurrency != ItemSupplyTypeCurrency::GoldAds)
            return;
        if (self->mSupplyKeeper->BuyItemSupply(self->mIndexItemSupplySelect))
            self->AfterSale(*good);
    });
}

void ShopCrystalSupplyController::AfterSale(const ItemSupplyProperties& good) {
    // The grid is redrawn first so that the sold slot is already up to date behind the popup.
    // Hiding must come before ShowReceived, whose popup is in the same container.
    UpdateUI();
    HideAllPopup();
    ShowReceived(good);
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClaimGem();
}

void ShopCrystalSupplyController::ShowReceived(const ItemSupplyProperties& good) {
    GameObject* popup = mPopupRewardsReceivedSupplyShop.get();
    SetSprite(Get<Image>(popup, {0, 1}), Items().GetSpriteBgItem(good.itemName));
    SetSprite(Get<Image>(popup, {0, 1, 0}), Items().GetSpriteItemWithName(good.itemName));
    // Unlike AmountText, this goes by item name for crystals and gold, so 500 crystals are written
    // as a grouped number whatever the supply type of the good. Items outside these groups get the
    // "x" form.
    bool plain = good.itemName == ITEM_NAME::CRYSTAL_SMALL_AMOUNT ||
                 good.itemName == ITEM_NAME::GOLD_SMALL_AMOUNT ||
                 good.itemSupplyType == ItemSupplyType::ShipParts;
    SetText(Get<Text>(popup, {0, 1, 1}), plain ? Grouped(good.sumItem) : "x" + std::to_string(good.sumItem));
    SetShown(At(popup, {0, 1, 2}), PieceMarker(good));
    if (Text* name = Get<Text>(popup, {0, 2}))
        UIKit::ShowItemName(name, good.itemName);
    FadeIn(popup);
}

void ShopCrystalSupplyController::ButtonItemSupplyShopPressed(GameObject* go, int) {
    // Holding a cell also changes the selected slot, just as a tap does. The slot comes from the
    // cell itself, and the id passed along is ignored.
    mIndexItemSupplySelect = SlotOf(go);
    const ItemSupplyProperties* good = Row(mIndexItemSupplySelect);
    if (!good)
        return;
    // The tooltip is created on the first press, under the shop's own transform, and reused
    // afterwards. A reused one may have been hidden since, so it is switched on before it is
    // placed.
    if (!toolTip) {
        const Template* source = Templates::Load(tooltipTemplate);
        if (!source)
            return;
        toolTip = Instantiate(*source, transform())->GetComponent<Tooltip>();
        if (!toolTip)
            return;
    } else {
        toolTip->gameObject()->SetActive(true);
    }
    toolTip->SetHideSelf();
    // The tooltip sits half a unit below the cell's position, with its depth set to 0.
    Vector3 at = go->transform()->position() + Vector3{0, -0.5f, 0};
    toolTip->Show({at.x, at.y, 0});
    if (Text* text = toolTip->TextContent())
        text->setText(
            UILocalization::Instance()->GetLocalizedValue(Static::GetTooltipTextby(good->itemName), text));
    toolTip->SetHideTouchOut();
    toolTip->SetDelayHide(kTooltipHideSeconds);
}

// ---- Count-down ----

Routine ShopCrystalSupplyController::ShopCountDownTimer(float dTime) {
    // A visit from the home screen's offer goes to the supply shop and opens the featured slot as
    // if it had been tapped. The flag is cleared before the wait, so leaving the shop during the
    // delay doesn't repeat the offer on the next visit.
    if (Static::supplyShopInHomeclicked) {
        Static::supplyShopInHomeclicked = false;
        SetActiveTab(1);
        co_await WaitForSeconds(kHomeOfferDelay);
        // A negative index means no slot is featured, and then only the sub-tab changes.
        if (mSupplyKeeper && mSupplyKeeper->indexItemSupplySlect >= 0)
            if (GameObject* cell = Cell(mSupplyKeeper->indexItemSupplySlect))
                ItemSupplyOnClick(cell);
    }
    // The loop has no exit of its own; it runs until OnDisable stops the routines.
    while (true) {
        DataKeeper* keeper = GameData::Keeper();
        // The refresh comes before the remaining time is read, so that the same tick can already
        // show the time for the new stock.
        if (keeper && mSupplyKeeper && keeper->IsRefreshSupplyShop()) {
            mSupplyKeeper->RefreshSupplyShopCreateNewData();
            UpdateUI();
        }
        int remaining = keeper ? keeper->GetTimeRemainSupplyShopReset() : -1;
        // With no keeper or a negative time the label keeps its last text.
        if (remaining >= 0)
            SetText(txtCountDown.get(), Static::FormatTimeLong(remaining));
        co_await WaitForSeconds(dTime);
    }
}
