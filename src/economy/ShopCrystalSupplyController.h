#pragma once

#include "core/ItemName.h"
#include "shell/SingletonLayer.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class SupplyKeeper;
class Tooltip;
struct ItemSupplyProperties;

// The shop tab: sub-tab 0 (its page) and sub-tab 1, the supply shop. The supply shop sells each slot of
// the keeper's current stock once, counts down to the next stock and keeps the home screen's featured
// offer current. A purchase pays first and grants only once the wallet took the payment.
class ShopCrystalSupplyController : public SingletonLayer<ShopCrystalSupplyController> {
public:
    static constexpr float kCountDownTick = 1;
    // The home screen's offer opens its slot a moment after the shop shows.
    static constexpr float kHomeOfferDelay = 0.2f;
    static constexpr float kTooltipHideSeconds = 1.5f;

    // The sub-tab the shop shows when it starts or is enabled again; back to 0 whenever it is disabled.
    // Other screens set it before they open the shop tab.
    static inline int TabId = 0;

    // The supply list (its child 0 the grid of slot cells) and header (its count-down), the sub-tab-0
    // page, the two sub-tab buttons.
    engine::Ref<engine::GameObject> mListViewSupply, supplyHeader, listPackCrystal;
    engine::Ref<engine::Text> txtCountDown;
    engine::Ref<engine::Button> btnSupplyPack, btnPackCrystal;
    // The container of the layer's popups, and the three supply popups among them.
    engine::Ref<engine::GameObject> popupPurchases;
    engine::Ref<engine::GameObject> mPopupConfirmSupplyItem, mPopupConfirmSupplyItemDontEnoughMoney,
        mPopupRewardsReceivedSupplyShop;
    std::string tooltipTemplate;

    SupplyKeeper* mSupplyKeeper = nullptr;
    int mIndexItemSupplySelect = -1;
    engine::Ref<Tooltip> toolTip;
    bool isContentLoaded = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetActiveTab(int type);
    void UpdateUI();
    void ItemSupplyOnClick(engine::GameObject* go);
    void ButtonItemSupplyShopPressed(engine::GameObject* go, int id);
    void ConfirmItemSupply();
    void ConfirmItemSupplyAds();
    void HideAllPopup();
    void PlaySoundButtonOnClick();
    engine::Routine ShopCountDownTimer(float dTime);
    static bool IsShipParts(ITEM_NAME item);

    // The texts a slot shows, as its cell and the confirmation write them.
    static std::string PriceText(const ItemSupplyProperties& good);
    // "-40%", or empty when the slot shows no discount.
    static std::string DiscountText(const ItemSupplyProperties& good);
    static std::string AmountText(const ItemSupplyProperties& good);
    // A buff's duration (the stock holds hours), or empty.
    static std::string DurationText(const ItemSupplyProperties& good);

private:
    engine::GameObject* Cell(int index) const;
    int CellCount() const;
    int SlotOf(engine::GameObject* cell) const;
    const ItemSupplyProperties* Row(int index) const;
    void DrawCell(engine::GameObject* cell, const ItemSupplyProperties& good, int index);
    void FillConfirmation(const ItemSupplyProperties& good);
    void ShowShortage(const ItemSupplyProperties& good);
    void ShowReceived(const ItemSupplyProperties& good);
    void AfterSale(const ItemSupplyProperties& good);
};
