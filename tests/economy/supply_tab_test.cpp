/*
 * Exercises the shop's supply tab from the home scene: the cells, buying, the timed restock, the
 * home offer that leads here, the packs page and scrolling. The display and buying tests put their
 * own slots into the SupplyKeeper singleton, call UpdateUI to redraw, and then compare cells,
 * wallet, stock and popups. Slot i of the stock belongs to cell i. Parts of cells and popups are
 * reached by child index, so reordering the children in those layouts breaks the checks here.
 */
#include "economy/economy_home.h"
#include "support/FakeAdvertNetwork.h"

#include "data/config/UIConfig.h"
#include "economy/ShopCrystalSupplyController.h"
#include "economy/SupplyKeeper.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/loop/WallClock.h"

#include <initializer_list>
#include <vector>

using engine::GameObject;

namespace {
// The discount is an amount of currency and not a percentage: a cost of 1000 with a discount of
// 400 sells for 600. IsActive keeps its default, which the tests rely on to mean for sale.
ItemSupplyProperties SupplyTabGood(ITEM_NAME item, int cost, int discount, ItemSupplyTypeCurrency currency,
                                   ItemSupplyType kind, int sum, int hours = 0) {
    ItemSupplyProperties good;
    good.itemName = item;
    good.Cost = cost;
    good.CostDiscount = discount;
    good.TypeCurrency = currency;
    good.itemSupplyType = kind;
    good.sumItem = sum;
    good.timeBuff = hours;
    return good;
}

// Walks down by child index: {5, 1} is the second child of the root's sixth child. The path has to
// exist, as nothing is checked on the way.
GameObject* Part(GameObject* root, std::initializer_list<int> path) {
    engine::Transform* t = root->transform();
    for (int i : path)
        t = t->GetChild(i);
    return t->gameObject();
}
std::string TextOf(GameObject* root, std::initializer_list<int> path) {
    return Part(root, path)->GetComponent<engine::Text>()->text();
}
bool Shown(GameObject* root, std::initializer_list<int> path) {
    return Part(root, path)->activeSelf();
}
} // namespace

struct SupplyTab : EconomyHome {
    // TabId is static and keeps its value between screens, so it is set before the tab opens to
    // land on the supply grid, sub-tab 1. The setup goes to Boot and so prepares the save first.
    ShopCrystalSupplyController* Open(const std::function<void(DataKeeper&)>& setup = {}) {
        Boot(setup);
        ShopCrystalSupplyController::TabId = 1;
        return OpenTab<ShopCrystalSupplyController>(TAB_TYPE::TAB_SHOP);
    }
    static SupplyKeeper& Stock() { return SupplyKeeper::Instance(); }
    // The cells are not direct children of the list view; they sit under its first child.
    static GameObject* Cell(ShopCrystalSupplyController* shop, int i) {
        return shop->mListViewSupply->transform()->GetChild(0)->GetChild(i)->gameObject();
    }
};

TEST_F(SupplyTab, SlotCellsShowPricesDiscountsAmountsAndState) {
    ShopCrystalSupplyController* shop = Open([](DataKeeper& keeper) { SetMoney(keeper, 600, 10); });
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(MissingSprites(shop->gameObject()).empty()) << MissingSprites(shop->gameObject()).front();
    ItemSupplyProperties bought = SupplyTabGood(ITEM_NAME::GOLD_SMALL_AMOUNT, 10, 0,
                                                ItemSupplyTypeCurrency::Crystal, ItemSupplyType::Gold, 5000);
    bought.IsActive = false;
    // Six slots replace the whole stock: two discounts, a plain price, a buff, a sold slot and a
    // video slot. The seventh cell is left without a slot on purpose.
    Stock().mListItemSupplyProperties = {
        SupplyTabGood(ITEM_NAME::SHIELD_BOOST, 1000, 400, ItemSupplyTypeCurrency::Gold,
                      ItemSupplyType::BoostersX5, 3),
        SupplyTabGood(ITEM_NAME::DAMAGE_BOOST, 999, 333, ItemSupplyTypeCurrency::Gold,
                      ItemSupplyType::BoostersX5, 5),
        SupplyTabGood(ITEM_NAME::GOLD_SMALL_AMOUNT, 12500, 0, ItemSupplyTypeCurrency::Crystal,
                      ItemSupplyType::Gold, 5000),
        SupplyTabGood(ITEM_NAME::GOLD_BOOST, 20, 0, ItemSupplyTypeCurrency::Crystal, ItemSupplyType::Buff, 0,
                      2),
        bought,
        SupplyTabGood(ITEM_NAME::GOLD_SMALL_AMOUNT, 0, 0, ItemSupplyTypeCurrency::GoldAds,
                      ItemSupplyType::GoldAds, 1500)};
    shop->UpdateUI();
    struct Row {
        int slot;
        const char *price, *discount, *oldPrice, *amount;
        bool red;
    };
    // With 600 gold and 10 crystals: 1000 - 400 = 600 is exactly affordable and not red, and 400 /
    // 1000 gives -40%. 999 - 333 = 666 is too much, and its 33.3% is shown as -33%. 12,500
    // crystals are far beyond 10.
    for (const Row& r : std::vector<Row>{{0, "600", "-40%", "1,000", "x3", false},
                                         {1, "666", "-33%", "999", "x5", true},
                                         {2, "12,500", "", "", "5,000", true}}) {
        GameObject* cell = Cell(shop, r.slot);
        EXPECT_EQ(TextOf(cell, {1, 0}), r.price) << r.slot;
        // An empty string in the row means no discount, in which case the badge must be hidden and
        // the old price is not compared.
        EXPECT_EQ(Shown(cell, {3}), *r.discount != 0) << r.slot;
        if (*r.discount) {
            EXPECT_EQ(TextOf(cell, {3, 0}), r.discount);
            EXPECT_EQ(TextOf(cell, {4}), r.oldPrice);
        }
        EXPECT_EQ(TextOf(cell, {5, 1}), r.amount);
        // The green channel tells the two colours apart: 0 for red, 1 for the normal text.
        EXPECT_EQ(Part(cell, {1, 0})->GetComponent<engine::Text>()->color.g, r.red ? 0 : 1)
            << "red when unaffordable";
        EXPECT_TRUE(Shown(cell, {1, 2}) == (r.slot == 2)) << "the crystal icon";
    }
    // A buff has a sum of 0 and uses timeBuff instead, shown in a different child from the amounts
    // above.
    EXPECT_EQ(TextOf(Cell(shop, 3), {5, 0}), "2h") << "a buff's hours, shown as time";
    EXPECT_TRUE(Shown(Cell(shop, 4), {6})) << "sold out";
    EXPECT_EQ(TextOf(Cell(shop, 4), {1, 0}), "10");
    EXPECT_FALSE(Shown(Cell(shop, 4), {1})) << "no price for what is gone";
    EXPECT_TRUE(Inside(ScreenRect(Part(Cell(shop, 4), {4})), ScreenRect(Part(Cell(shop, 4), {6}))))
        << "the cover hides the old price too";
    EXPECT_FALSE(Cell(shop, 4)->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Shown(Cell(shop, 5), {6})) << "a video slot without a video";
    EXPECT_FALSE(Cell(shop, 5)->GetComponent<engine::Button>()->interactable);
    // Nothing in the stock changes here. The slot opens because a video is now ready, and the cell
    // shows it after the next UpdateUI.
    FakeAdvertNetwork::Install().SetVideoReady(true);
    shop->UpdateUI();
    EXPECT_TRUE(Cell(shop, 5)->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(Shown(Cell(shop, 5), {6}));
    // The list has more cells than this stock has slots, and the spare ones are switched off.
    EXPECT_FALSE(Cell(shop, 6)->activeSelf()) << "a cell without a slot";
}

TEST_F(SupplyTab, ExactGoldBuysTheSlotAndARefusedChargeLeavesItForSale) {
    ShopCrystalSupplyController* shop = Open([](DataKeeper& keeper) { SetMoney(keeper, 600, 0); });
    Stock().mListItemSupplyProperties = {
        SupplyTabGood(ITEM_NAME::SHIELD_BOOST, 1000, 400, ItemSupplyTypeCurrency::Gold,
                      ItemSupplyType::BoostersX5, 3),
        SupplyTabGood(ITEM_NAME::REDTAIL_PIECES, 500, 0, ItemSupplyTypeCurrency::Gold,
                      ItemSupplyType::ShipParts, 4)};
    shop->UpdateUI();
    int shields = Keeper().BoosterShieldCount();
    ASSERT_TRUE(Tap("ItemSupply"));
    ASSERT_TRUE(shop->mPopupConfirmSupplyItem->activeSelf());
    EXPECT_EQ(TextOf(shop->mPopupConfirmSupplyItem.get(), {0, 5, 0}), "600");
    EXPECT_EQ(TextOf(shop->mPopupConfirmSupplyItem.get(), {0, 3}), "-40%");
    ASSERT_TRUE(Tap("btnBuy"));
    EXPECT_EQ(Keeper().Gold(), 0);
    // The grant follows the slot's sum, 3, and not the X5 in its kind.
    EXPECT_EQ(Keeper().BoosterShieldCount(), shields + 3);
    EXPECT_FALSE(Stock().mListItemSupplyProperties[0].IsActive);
    EXPECT_TRUE(shop->mPopupRewardsReceivedSupplyShop->activeSelf());
    EXPECT_EQ(TextOf(shop->mPopupRewardsReceivedSupplyShop.get(), {0, 1, 1}), "x3");
    EXPECT_EQ(TextOf(shop->mPopupRewardsReceivedSupplyShop.get(), {0, 2}), "Shield booster") << "named";
    // A separate keeper loads the stock from storage, so it can see the sale only if the purchase
    // has already been saved.
    SupplyKeeper reread;
    ASSERT_TRUE(reread.LoadSupplyShop());
    EXPECT_FALSE(reread.mListItemSupplyProperties[0].IsActive) << "written at once";

    // The confirmation was opened with enough gold; the gold is gone when Buy is pressed.
    SetMoney(Keeper(), 500, 0);
    shop->UpdateUI();
    shop->ItemSupplyOnClick(Cell(shop, 1));
    ASSERT_TRUE(shop->mPopupConfirmSupplyItem->activeSelf());
    // 499 gold against a price of 500. The check made when the popup opened is out of date, so
    // ConfirmItemSupply has to test the balance again and leave gold, pieces and slot as they
    // were.
    Keeper().AddGold(-1);
    int pieces = UIPlayerInfor::Instance()->GetShipPieceQuantity(2);
    shop->ConfirmItemSupply();
    EXPECT_EQ(Keeper().Gold(), 499);
    EXPECT_EQ(UIPlayerInfor::Instance()->GetShipPieceQuantity(2), pieces);
    EXPECT_TRUE(Stock().mListItemSupplyProperties[1].IsActive) << "still for sale";
    EXPECT_TRUE(shop->mPopupConfirmSupplyItemDontEnoughMoney->activeSelf());
    ASSERT_TRUE(Tap("btnGoToPacks"));
    EXPECT_TRUE(Active("ListPackCrystal")) << "the shortage leads to sub-tab 0";
}

TEST_F(SupplyTab, TheStockRefreshesAtTheEndOfItsPeriod) {
    // The clock is fixed before the tab opens, so the restock time can be set to the second.
    engine::WallClock::SetOverride(1700000000);
    ShopCrystalSupplyController* shop = Open();
    DataKeeper& keeper = Keeper();
    // The period is 14400 seconds and the stock is made 14399 seconds old, so one second is left.
    // The first Advance brings the age to 14400: the countdown shows zero but the stock stays. The
    // second makes it 14401, and only then is the stock replaced and the countdown full again.
    keeper.trackingData->supplyShopCreateTime = static_cast<int>(Static::CurrentTimeInSecond()) - 14400 + 1;
    // The sold slot serves as a marker: it is for sale again once the stock has been replaced.
    Stock().mListItemSupplyProperties[0].IsActive = false;
    host.StepSeconds(1.05);
    engine::WallClock::Advance(1);
    host.StepSeconds(1.05);
    EXPECT_EQ(shop->txtCountDown->text(), Static::FormatTimeLong(0));
    EXPECT_FALSE(Stock().mListItemSupplyProperties[0].IsActive) << "not yet";
    engine::WallClock::Advance(1);
    host.StepSeconds(1.05);
    EXPECT_TRUE(Stock().mListItemSupplyProperties[0].IsActive) << "a new stock";
    EXPECT_EQ(shop->txtCountDown->text(), Static::FormatTimeLong(14400));
    // Drops the fixed time so that later tests do not inherit it.
    engine::WallClock::SetOverride(std::nullopt);
}

TEST_F(SupplyTab, TheHomeOfferOpensItsConfirmationAfterAFifthOfASecond) {
    // Plenty of both currencies, so the offered slot leads to the confirmation and not to the
    // shortage popup, whichever slot it is.
    Boot([](DataKeeper& keeper) { SetMoney(keeper, 1000000, 1000000); });
    ASSERT_GE(Stock().indexItemSupplySlect, 0);
    // Starting from sub-tab 0 makes the later check for the supply list prove that the offer
    // switched to it.
    ShopCrystalSupplyController::TabId = 0;
    ASSERT_TRUE(Tap("buttonSupply"));
    // The popup is looked for at about 0.05 s, when it must still be closed, and again at 0.25 s,
    // just past the delay of 0.2 s.
    host.StepSeconds(0.05);
    auto* shop = LayerManager::CreateLayer<ShopCrystalSupplyController>();
    EXPECT_TRUE(Active("ListViewSupply")) << "sub-tab 1";
    EXPECT_FALSE(shop->mPopupConfirmSupplyItem->activeSelf());
    host.StepSeconds(0.2);
    EXPECT_TRUE(shop->mPopupConfirmSupplyItem->activeSelf());
    EXPECT_GE(shop->mIndexItemSupplySelect, 0) << "the offered slot";
    // The first Back is used up by the popup and leaves the tab open; the second returns to the
    // play tab.
    BackKey();
    EXPECT_FALSE(shop->mPopupConfirmSupplyItem->activeSelf()) << "Back closes the popup first";
    EXPECT_TRUE(UIPlayerInfor::Instance()->curTab() == TAB_TYPE::TAB_SHOP);
    BackKey();
    EXPECT_TRUE(UIPlayerInfor::Instance()->curTab() == TAB_TYPE::TAB_PLAY);
}

// The packs page showed its heading and nothing else.
TEST_F(SupplyTab, ThePacksPageListsTheCatalogueWithNamesAndPricesAndDragsToTheLast) {
    Open();
    ASSERT_TRUE(Tap("btn_tab_packshop"));
    host.StepSeconds(0.5);
    ASSERT_TRUE(Active("ViewPacks"));
    GameObject* list = Find("Packs");
    const auto& catalogue = UIConfig::Instance().GetIAPConfig().GetListProduct();
    ASSERT_EQ(list->transform()->childCount(), static_cast<int>(catalogue.size()));
    for (int i = 0; i < list->transform()->childCount(); ++i) {
        GameObject* row = list->transform()->GetChild(i)->gameObject();
        SCOPED_TRACE(catalogue[i].nameProduct);
        // The text object is named after its language key, so finding it under row i also proves
        // that the rows follow the catalogue's order.
        std::string name = row->transform()
                               ->Find("txt_pack_" + catalogue[i].nameProduct)
                               ->gameObject()
                               ->GetComponent<engine::Text>()
                               ->text();
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find("txt_"), std::string::npos) << "a name, not its key";
        EXPECT_EQ(row->transform()->Find("Price/Price")->gameObject()->GetComponent<engine::Text>()->text(),
                  catalogue[i].priceString);
        EXPECT_TRUE(MissingSprites(row).empty()) << MissingSprites(row).front();
    }
    engine::Rect view = ScreenRect(Find("ViewPacks"));
    GameObject* last = list->transform()->GetChild(list->transform()->childCount() - 1)->gameObject();
    // If the last pack were visible from the start, the drag below would prove nothing.
    ASSERT_FALSE(view.Overlaps(ScreenRect(last))) << "below the view at first";
    DragUp(view.center(), 800);
    engine::Rect at = ScreenRect(last);
    // Only the vertical edges are compared, as the list is dragged up and down.
    EXPECT_TRUE(at.y >= view.y && at.y + at.height <= view.y + view.height) << "dragged into view";
}

TEST_F(SupplyTab, TheGridDragsAndTheWheelScrollsItToTheLastRowAndBack) {
    ShopCrystalSupplyController* shop = Open();
    // The test counts on the nine slots of a generated stock, which makes cell 8 the last one, in
    // the third row.
    ASSERT_EQ(Stock().mListItemSupplyProperties.size(), 9u);
    engine::Rect view = ScreenRect(shop->mListViewSupply.get());
    GameObject *first = Cell(shop, 0), *last = Cell(shop, 8);
    ASSERT_TRUE(Inside(ScreenRect(first), view));
    ASSERT_FALSE(Inside(ScreenRect(last), view)) << "the third row starts beyond the strip";
    DragUp(view.center(), 400);
    EXPECT_TRUE(Inside(ScreenRect(last), view)) << "dragged up to the last row";
    // The wheel turned away from the player brings the first row back; towards, the last again.
    auto wheel = [&](float notches) {
        // The scroll is queued at a point over the grid and takes effect in the frames that
        // follow, hence the two steps.
        engine::Input::QueueScroll(view.center(), notches);
        host.Step(2);
    };
    // Five notches are enough to cross the whole grid. Both cells are checked each way, because
    // the strip is too short to hold the first and the last row at once.
    wheel(5);
    EXPECT_TRUE(Inside(ScreenRect(first), view));
    EXPECT_FALSE(Inside(ScreenRect(last), view));
    wheel(-5);
    EXPECT_TRUE(Inside(ScreenRect(last), view));
}
