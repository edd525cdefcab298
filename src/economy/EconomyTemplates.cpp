/*
 * Builds the UI trees of the shop screens, their popups and the reward cells in code and registers
 * them as named templates. RegisterAll pairs a template name with a Build function, which lays out
 * nodes, adds the component to the root and stores parts in its fields or binds buttons to its
 * handlers. Parts without a field are reached by child index, so the order in which nodes are
 * created matters. AddLayers then hands the screens and popups, but not the two reward cells, to
 * the LayerManager. Both entry points also call their loot-box and upgrade counterparts.
 */
#include "economy/EconomyTemplates.h"

#include "economy/EconomyWidgets.h"

#include "core/ui/UIBuilder.h"
#include "core/ui/UIButtonPressedTooltip.h"
#include "core/ui/UIFader.h"
#include "economy/GachaController.h"
#include "economy/ItemReward.h"
#include "economy/LootBoxTemplates.h"
#include "economy/PopupConfirmBought.h"
#include "economy/PopupNotEnought.h"
#include "economy/RewardVictory.h"
#include "economy/ShopCrystalSupplyController.h"
#include "economy/UIShopController.h"
#include "economy/UpgradeTemplates.h"
#include "shell/ItemNameClickTooltip.h"
#include "shell/LayerManager.h"
#include "shell/widgets/UIKit.h"

#include "core/Static.h"
#include "data/config/SupplyShopConfig.h"
#include "data/config/UIConfig.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"

#include <memory>

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
using W = EconomyWidgets;
const Color kEconomyGold = EconomyWidgets::kGold;
// The slot, the amount and the good's name on two short lines.
constexpr Vector2 kRewardCellSize{120, 180};
// The pulse of a reward cell when its bonus count-up starts.
constexpr float kDoubleIntroSeconds = 0.5f;

// A button whose first child is a label the popup writes (not tagged for relabelling: the caller's key,
// not the template's, is what it shows).
template <typename C>
Button* LabelledButton(const std::string& name, Transform* parent, Vector2 position,
                       const std::string& sprite, C* target, void (C::*handler)()) {
    RectTransform* rect = UIBuilder::Node(name, parent, UIBuilder::kBottom, position, {220, 84});
    Button* button = UIBuilder::AddButton(rect, sprite, "");
    UIBuilder::Label(rect, "", 30)->fontStyle = FontStyle::Bold;
    UIKit::Bind(button, target, handler);
    return button;
}

// The component is added before the buttons because LabelledButton binds their handlers to that
// very instance. The message and the button labels are created empty; their texts are written at
// run time.
void BuildNotEnought(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {600, 440}, "txt_not_enought_title");
    auto* popup = root.AddComponent<PopupNotEnought>();
    // The title is found by node name, so this string must stay the same as the one given to
    // PopupPanel above: the result of Find is dereferenced at once.
    popup->txt_title = panel->Find("txt_not_enought_title")->gameObject()->GetComponent<Text>();
    RectTransform* body = UIBuilder::Node("Content", panel, UIBuilder::kCenter, {0, 20}, {540, 170});
    popup->txt_content = W::Plain(body, 32);
    popup->txt_content->wordWrap = true;
    popup->btnLeft = LabelledButton("btnLeft", panel, {-190, 36}, "button_secondary", popup,
                                    &PopupNotEnought::Switch_Left_OnClick);
    popup->btnCenter = LabelledButton("btnCenter", panel, {0, 36}, "button_primary", popup,
                                      &PopupNotEnought::Switch_Center_OnClick);
    popup->btnRight = LabelledButton("btnRight", panel, {190, 36}, "button_secondary", popup,
                                     &PopupNotEnought::Switch_Right_OnClick);
    // The shortages set only the centre button; the side ones wait for an action.
    popup->btnLeft->gameObject()->SetActive(false);
    popup->btnRight->gameObject()->SetActive(false);
    // The centre button starts hidden as well, so none of the three is seen until code outside
    // this builder activates it.
    popup->btnCenter->gameObject()->SetActive(false);
}

void BuildConfirmBought(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {600, 560}, "txt_confirm_bought");
    auto* popup = root.AddComponent<PopupConfirmBought>();
    popup->img_slot_item =
        W::Picture("img_slot_item", panel, UIBuilder::kCenter, {0, 70}, {150, 150}, "bg_cell_common");
    popup->img_item = W::Picture("img_item", popup->img_slot_item->transform(), UIBuilder::kCenter, {0, 0},
                                 {120, 120}, "item_gold_small_amount");
    popup->txt_name_item =
        W::Plain(UIBuilder::Node("NameItem", panel, UIBuilder::kCenter, {0, -40}, {540, 50}), 32);
    // The coin and the number share a 240 unit wide node from opposite ends: 44 for the coin and
    // 180 for the text leave a gap of 16 between them.
    RectTransform* price = UIBuilder::Node("Price", panel, UIBuilder::kCenter, {0, -100}, {240, 50});
    W::Picture("Gold", price, {0, 0.5f}, {0, 0}, {44, 44}, "icon_gold");
    popup->txt_price_item =
        W::Plain(UIBuilder::Node("PriceItem", price, {1, 0.5f}, {0, 0}, {180, 50}), 34, kEconomyGold);
    popup->btn_action = UIKit::KeyButton("btnBuy", panel, UIBuilder::kBottom, {130, 36}, {220, 84},
                                         "button_primary", "btn_buy", 30);
    popup->btn_close = UIKit::KeyButton("btnClose", panel, UIBuilder::kBottom, {-130, 36}, {220, 84},
                                        "button_secondary", "btn_close", 30);
    // The fields have to be set before these two calls, which read the buttons back through them.
    UIKit::Bind(popup->btn_action.get(), popup, &PopupConfirmBought::Buy_OnClick);
    UIKit::Bind(popup->btn_close.get(), popup, &PopupConfirmBought::Close_OnClick);
}

// The controller is built on the first call and kept in a function-local static, so all reward
// cells share one const object. Its default state is Idle, which has an empty clip name, so a new
// cell stays still until the kDoubleIntro state is played.
std::shared_ptr<const AnimatorController> DoubleIntroClip() {
    static const auto controller = [] {
        auto made = std::make_shared<AnimatorController>();
        made->clips[RewardVictory::kDoubleIntro] = {
            RewardVictory::kDoubleIntro, kDoubleIntroSeconds, false, {}};
        made->states = {{"Idle", "", 1}, {RewardVictory::kDoubleIntro, RewardVictory::kDoubleIntro, 1}};
        made->defaultState = "Idle";
        return made;
    }();
    return controller;
}

// The slot, icon, piece badge and amount that both reward cells show.
// The good's name in the cell's last 40 units, under its amount.
Text* ItemNameBelow(RectTransform* cell) {
    return UIKit::ItemNameLabel(cell, UIBuilder::kBottom, {0, 0}, {kRewardCellSize.x, 40});
}

// The parts stack from the top of the 180 unit high cell: the slot takes 0 to 110 and the amount
// 110 to 140, which leaves exactly the 40 units that ItemNameBelow uses. Changing one height means
// moving the others. The icon, badge and amount go back through the reference parameters so that
// the caller can store them in its component.
void RewardCellBody(RectTransform* rect, Image*& icon, Image*& piece, Text*& amount) {
    Image* slot = W::Picture("Slot", rect, UIBuilder::kTop, {0, 0}, {110, 110}, "bg_cell_common");
    icon = W::Picture("img_Content", slot->transform(), UIBuilder::kCenter, {0, 0}, {88, 88},
                      "item_gold_small_amount");
    piece = W::Picture("img_peice", slot->transform(), {1, 1}, {0, 0}, {30, 30}, "piece_badge");
    amount = W::Plain(UIBuilder::Node("Sumvalue", rect, UIBuilder::kTop, {0, -110}, {kRewardCellSize.x, 30}),
                      24, kEconomyGold);
}

void BuildRewardVictory(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, kRewardCellSize);
    auto* cell = root.AddComponent<RewardVictory>();
    // The effect is created before the slot so that it is drawn behind it. At 130 units against
    // the slot's 110, raised by 8, it stands out 10 units on the left and right, 8 above and 12
    // below.
    RectTransform* fx = UIBuilder::Node("fxDoubleGold", rect, UIBuilder::kTop, {0, 8}, {130, 130});
    UIBuilder::AddImage(fx, "fx_double_gold")->raycastTarget = false;
    fx->gameObject()->SetActive(false);
    cell->fxDoubleGold = fx->gameObject();
    Image *icon = nullptr, *piece = nullptr;
    Text* amount = nullptr;
    RewardCellBody(rect, icon, piece, amount);
    cell->img_Content = icon;
    cell->img_peice = piece;
    cell->lb_Sumvalue = amount;
    // The animator sits on the cell's root, so its states apply to the whole cell and not to the
    // effect node alone.
    cell->animation = root.AddComponent<Animator>(DoubleIntroClip());
    cell->lb_name = ItemNameBelow(rect);
}

// A level's reward cell, filled by position: its own picture the background, child 0 the icon, child 1
// the amount (child 0 the piece badge, child 1 the number), then the received marks and the name.
void BuildItemReward(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, kRewardCellSize);
    UIBuilder::AddImage(rect, "bg_cell_common")->raycastTarget = false;
    W::Picture("img_Content", rect, UIBuilder::kTop, {0, -8}, {88, 88}, "item_gold_small_amount");
    RectTransform* amount =
        UIBuilder::Node("Amount", rect, UIBuilder::kTop, {0, -104}, {kRewardCellSize.x, 30});
    // The badge belongs to the amount node, not to the icon, because the cell is filled by
    // position. The offset of 44 lifts it back over the picture: the amount's middle is 119 units
    // below the cell's top, so the badge's middle lands at 75, by the lower right corner of the
    // icon, which ends at 96.
    W::Picture("img_peice", amount, {1, 0.5f}, {0, 44}, {30, 30}, "piece_badge");
    W::Plain(UIBuilder::Stretch("Sumvalue", amount), 24, kEconomyGold);
    auto* marks = root.AddComponent<ItemReward>();
    // The marks are created after the icon and the amount, which keeps those two at child 0 and
    // child 1 and draws the marks over the picture.
    marks->img_hover = W::Picture("img_hover", rect, UIBuilder::kTop, {0, -4}, {100, 100}, "white");
    marks->img_stick = W::Picture("img_stick", rect, UIBuilder::kTop, {0, -20}, {64, 64}, "reward_tick");
    marks->SetStatus(false);
    marks->lb_name = ItemNameBelow(rect);
}

// ---- Shop tab ----

// The strip between the home header and the tab bar.
constexpr float kContentTop = 130;
constexpr float kContentBottom = 140;
constexpr Vector2 kSupplyCellSize{220, 275};
constexpr float kSupplyCellSpacing = 12;
// The header shows the shop tab's own row above the content.
constexpr float kHeaderRow = 70;
constexpr Vector2 kPackRowSize{660, 120};
constexpr float kPackRowSpacing = 10;
// Four is what fits beside the price tag. The last reward starts at 20 + 3 * 118 = 374 and its
// amount ends at 488, while the tag begins at 660 - 16 - 130 = 514. A fifth would start at 492 and
// run under the tag.
constexpr size_t kPackRewardsShown = 4;
// One step holds a 40 unit icon, a gap of 4, an amount 70 wide and another gap of 4.
constexpr float kPackRewardStep = 118;
// Amounts of a pack in full, with thousands marks.
constexpr int64_t kNoShortening = 1'000'000'000;
constexpr int kSupplyColumns = 3;
// The older shop's booster rows: one per booster kind.
constexpr int kOlderBoosterRows = 3;

// A slot cell: 0 background, 1 price area (price, gold, crystal, video), 2 item slot (icon, piece
// marker), 3 discount badge (its text), 4 old price, 5 details (duration, amount), 6 sold-out cover,
// 7 the good's name.
void BuildSupplyCell(ShopCrystalSupplyController* shop, RectTransform* grid) {
    // The position given here is only a placeholder, as the grid's layout group places the cell.
    // The nodes below must be created in the order listed above, because that order is their child
    // index; a new part belongs after the name label.
    RectTransform* cell = UIBuilder::Node("ItemSupply", grid, UIBuilder::kTop, {0, 0}, kSupplyCellSize);
    Button* press = UIBuilder::AddButton(cell, "shop_cell_bg", "");
    W::Picture("Frame", cell, UIBuilder::kCenter, {0, 0}, kSupplyCellSize, "shop_cell_frame");
    RectTransform* priceArea = UIBuilder::Node("Price", cell, UIBuilder::kBottom, {0, 10}, {200, 50});
    W::Plain(UIBuilder::Node("Price", priceArea, {1, 0.5f}, {-8, 0}, {140, 46}), 28);
    // The three icons lie on the same spot at the left of the price, so they are alternatives:
    // whoever fills the cell has to show one and hide the other two.
    W::Picture("Gold", priceArea, {0, 0.5f}, {10, 0}, {40, 40}, "icon_gold");
    W::Picture("Crystal", priceArea, {0, 0.5f}, {10, 0}, {40, 40}, "icon_crystal");
    W::Picture("Video", priceArea, {0, 0.5f}, {10, 0}, {40, 40}, "icon_video");
    Image* slot = W::Picture("Slot", cell, UIBuilder::kTop, {0, -14}, {106, 106}, "bg_cell_common");
    W::Picture("Icon", slot->transform(), UIBuilder::kCenter, {0, 0}, {86, 86}, "item_gold_small_amount");
    // The piece marker on the slot's left corner, clear of the discount badge on the right.
    W::Picture("Piece", slot->transform(), {0, 1}, {0, 0}, {30, 30}, "piece_badge");
    Image* badge = W::Picture("Discount", cell, {1, 1}, {-4, -4}, {80, 40}, "discount_badge");
    W::Plain(UIBuilder::Stretch("Discount", badge->transform()), 22);
    Text* old = W::Plain(UIBuilder::Node("OldPrice", cell, UIBuilder::kBottom, {0, 58}, {200, 28}), 22,
                         Color{0.7f, 0.7f, 0.75f, 1});
    old->fontStyle = FontStyle::Italic;
    RectTransform* details = UIBuilder::Node("Details", cell, UIBuilder::kTop, {0, -122}, {200, 34});
    W::Plain(UIBuilder::Node("Duration", details, {0, 0.5f}, {0, 0}, {100, 40}), 22);
    W::Plain(UIBuilder::Node("Amount", details, {1, 0.5f}, {0, 0}, {100, 40}), 26, kEconomyGold);
    // Over the whole cell, the old price with it; the good's name, drawn after it, still reads.
    RectTransform* cover = UIBuilder::Stretch("SoldOut", cell);
    // The cover takes no raycasts, so pressing a sold-out cell still reaches the cell's button and
    // calls ItemSupplyOnClick.
    UIBuilder::AddImage(cover, "shop_sold_out")->raycastTarget = false;
    Text* state = UIKit::KeyText(
        UIBuilder::Node("txt_sold_out", cover, UIBuilder::kCenter, {0, 30}, {200, 90}), "txt_sold_out", 28);
    state->wordWrap = true;
    // The name fits a narrow band: the details end 156 units below the cell's top and the old
    // price starts at 189, so the label, 158 to 188, just clears both. It is created after the
    // cover to be drawn over it.
    UIKit::ItemNameLabel(cell, UIBuilder::kTop, {0, -158}, {210, 30}, 20);
    // The listener holds Refs and tests both before use, so a press after the shop or the cell is
    // gone does nothing. The cell object itself is passed on, which tells the one shared handler
    // which cell was pressed.
    Ref<ShopCrystalSupplyController> ref = shop;
    Ref<GameObject> go = cell->gameObject();
    press->onClick.AddListener([ref, go] {
        if (ref && go)
            ref->ItemSupplyOnClick(go.get());
    });
    cell->gameObject()->AddComponent<UIButtonPressedTooltip>()->usePress = true;
}

// The confirmation's panel: 0 title, 1 item slot (icon, piece marker), 2 details (duration, amount),
// 3 discount, 4 old price, 5 buy button as the price group (price, gold, crystal), 6 close, 7 number held,
// 8 description, 9 video button (its text).
GameObject* BuildSupplyConfirm(ShopCrystalSupplyController* shop, RectTransform* parent) {
    RectTransform* root = UIBuilder::Stretch("PopupConfirmSupplyItem", parent);
    UIBuilder::AddImage(root, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", root, UIBuilder::kCenter, {0, 0}, {600, 700});
    UIBuilder::AddImage(panel, "popup_panel");
    // From this title on, creation order gives the child index the panel is filled by. A new part
    // has to be added after the video button, or the indices listed above shift.
    W::KeyTitle("Title", panel, UIBuilder::kTop, {0, -20}, {560, 70}, "txt_confirm_bought", 40);
    Image* slot = W::Picture("Slot", panel, UIBuilder::kTop, {0, -110}, {150, 150}, "bg_cell_common");
    // The slot must receive raycasts, since the two tooltip components added to this same object
    // react to presses on it.
    slot->raycastTarget = true;
    W::Picture("Icon", slot->transform(), UIBuilder::kCenter, {0, 0}, {120, 120}, "item_gold_small_amount");
    W::Picture("Piece", slot->transform(), {1, 1}, {0, 0}, {34, 34}, "piece_badge");
    slot->gameObject()->AddComponent<UIButtonPressedTooltip>()->usePress = true;
    slot->gameObject()->AddComponent<ItemNameClickTooltip>()->parentTooltip = slot->transform();
    RectTransform* details = UIBuilder::Node("Details", panel, UIBuilder::kTop, {0, -270}, {400, 40});
    W::Plain(UIBuilder::Node("Duration", details, {0, 0.5f}, {0, 0}, {200, 40}), 26);
    W::Plain(UIBuilder::Node("Amount", details, {1, 0.5f}, {0, 0}, {200, 40}), 30, kEconomyGold);
    W::Plain(UIBuilder::Node("Discount", panel, {1, 1}, {-20, -110}, {100, 40}), 26, Color{1, 0.4f, 0.3f, 1});
    W::Plain(UIBuilder::Node("OldPrice", panel, UIBuilder::kBottom, {0, 150}, {300, 34}), 24,
             Color{0.7f, 0.7f, 0.75f, 1});
    RectTransform* buyRect = UIBuilder::Node("btnBuy", panel, UIBuilder::kBottom, {130, 40}, {240, 90});
    // The empty key leaves the button without a label of its own, so the Price node created next
    // becomes child 0 of the group, with gold as child 1 and crystal as child 2.
    Button* buy = UIBuilder::AddButton(buyRect, "button_primary", "");
    W::Plain(UIBuilder::Node("Price", buyRect, {1, 0.5f}, {-16, 0}, {150, 80}), 34);
    W::Picture("Gold", buyRect, {0, 0.5f}, {18, 0}, {44, 44}, "icon_gold");
    W::Picture("Crystal", buyRect, {0, 0.5f}, {18, 0}, {44, 44}, "icon_crystal");
    UIKit::Bind(buy, shop, &ShopCrystalSupplyController::ConfirmItemSupply);
    Button* close = UIKit::KeyButton("btnClose", panel, UIBuilder::kBottom, {-130, 40}, {240, 90},
                                     "button_secondary", "btn_close", 30);
    W::Plain(UIBuilder::Node("Hold", panel, UIBuilder::kTop, {0, -320}, {540, 34}), 24);
    Text* desc = W::Plain(UIBuilder::Node("Desc", panel, UIBuilder::kTop, {0, -400}, {540, 110}), 26);
    desc->wordWrap = true;
    // The video button has the same place and size as the buy button and is drawn over it, so the
    // two are alternatives and one of them has to be hidden when the popup is filled.
    RectTransform* videoRect = UIBuilder::Node("btnVideo", panel, UIBuilder::kBottom, {130, 40}, {240, 90});
    Button* video = UIBuilder::AddButton(videoRect, "button_watch", "");
    W::Plain(UIBuilder::Stretch("Video", videoRect), 30);
    UIKit::Bind(video, shop, &ShopCrystalSupplyController::ConfirmItemSupplyAds);
    // Closing only deactivates the popup. The tree stays in place and is refilled for the next
    // item, so nothing here may destroy it.
    Ref<GameObject> popup = root->gameObject();
    close->onClick.AddListener([popup] {
        if (popup)
            popup->SetActive(false);
    });
    W::Fader(root->gameObject());
    return root->gameObject();
}

// The shortage panel: child 0 the panel, whose child 0 is the body (background, title, message) and
// child 1 the button to sub-tab 0.
GameObject* BuildSupplyShortage(ShopCrystalSupplyController* shop, RectTransform* parent) {
    RectTransform* root = UIBuilder::Stretch("PopupDontEnoughMoney", parent);
    UIBuilder::AddImage(root, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", root, UIBuilder::kCenter, {0, 0}, {580, 400});
    // The body fills the panel and carries the panel picture, so that the background and its texts
    // form child 0 together.
    RectTransform* body = UIBuilder::Stretch("Body", panel);
    UIBuilder::AddImage(body, "popup_panel");
    W::KeyTitle("Title", body, UIBuilder::kTop, {0, -20}, {540, 70}, "txt_not_enought_title", 40);
    W::Plain(UIBuilder::Node("Message", body, UIBuilder::kCenter, {0, 20}, {520, 120}), 30)->wordWrap = true;
    // This button is created on the panel and not in the body. That makes it child 1, and being
    // the later sibling it is drawn over the body that covers the whole panel.
    Button* toPacks = UIKit::KeyButton("btnGoToPacks", panel, UIBuilder::kBottom, {0, 36}, {260, 84},
                                       "button_primary", "btn_gotoshop", 30);
    Ref<ShopCrystalSupplyController> ref = shop;
    // The listener only switches to sub-tab 0, the packs page; it does not hide the shortage panel
    // itself.
    toPacks->onClick.AddListener([ref] {
        if (ref)
            ref->SetActiveTab(0);
    });
    W::Fader(root->gameObject());
    return root->gameObject();
}

// The received popup: child 0 the panel, whose child 1 is the item slot (icon, amount, piece marker) and
// child 2 the good's name.
GameObject* BuildSupplyReceived(RectTransform* parent) {
    // This popup needs no shop pointer, because its one button does nothing but hide it again.
    RectTransform* root = UIBuilder::Stretch("PopupRewardsReceived", parent);
    UIBuilder::AddImage(root, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", root, UIBuilder::kCenter, {0, 0}, {560, 520});
    UIBuilder::AddImage(panel, "popup_panel");
    W::KeyTitle("Title", panel, UIBuilder::kTop, {0, -20}, {520, 70}, "lb_received", 40);
    Image* slot = W::Picture("Slot", panel, UIBuilder::kCenter, {0, 50}, {150, 150}, "bg_cell_common");
    W::Picture("Icon", slot->transform(), UIBuilder::kCenter, {0, 0}, {120, 120}, "item_gold_small_amount");
    // The amount is a child of the slot but hangs below it: its lower edge is 44 units under the
    // slot's, and with a height of 40 it starts 4 units beneath the picture. The piece badge must
    // follow it to stay child 2.
    W::Plain(UIBuilder::Node("Amount", slot->transform(), UIBuilder::kBottom, {0, -44}, {200, 40}), 30,
             kEconomyGold);
    W::Picture("Piece", slot->transform(), {1, 1}, {0, 0}, {34, 34}, "piece_badge");
    UIKit::ItemNameLabel(panel, UIBuilder::kCenter, {0, -105}, {500, 40}, 30);
    Button* ok = UIKit::KeyButton("btnOk", panel, UIBuilder::kBottom, {0, 36}, {240, 84}, "button_primary",
                                  "btn_ok", 30);
    Ref<GameObject> popup = root->gameObject();
    ok->onClick.AddListener([popup] {
        if (popup)
            popup->SetActive(false);
    });
    W::Fader(root->gameObject());
    return root->gameObject();
}

// One pack of the catalogue: its name, what it holds and its price. The desktop build sells nothing, so
// the price is a tag, not a button.
void BuildPackRow(RectTransform* list, const ProductConfig& pack) {
    RectTransform* row = UIBuilder::Node(pack.nameProduct, list, UIBuilder::kTop, {0, 0}, kPackRowSize);
    UIBuilder::AddImage(row, "shop_cell_bg")->raycastTarget = false;
    // The title's text key is made from the pack's nameProduct, so a pack called Demo needs a text
    // under txt_pack_Demo. A new pack in the config therefore also needs its entry in the texts.
    W::KeyTitle("Name", row, {0, 1}, {20, -8}, {440, 40}, "txt_pack_" + pack.nameProduct, 28)->alignment =
        TextAnchor::MiddleLeft;
    const ItemConfig& items = UIConfig::Instance().GetItemConfig();
    // The loop ends at whichever comes first, the end of the rewards or the fourth one. A pack
    // with six rewards shows its first four, and one with none shows just its name and price.
    for (size_t i = 0; i < pack.listReward.size() && i < kPackRewardsShown; ++i) {
        const UIReward& reward = pack.listReward[i];
        float x = 20 + static_cast<float>(i) * kPackRewardStep;
        // The widest amount ("20,000") fits between its icon and the next one.
        W::Picture("Icon", row, {0, 0}, {x, 16}, {40, 40}, items.GetSpriteItemWithName(reward.itemReward));
        Text* amount = W::Plain(
            UIBuilder::Node("Amount", row, {0, 0}, {x + 44, 12}, {kPackRewardStep - 48, 48}), 18, W::kGold);
        amount->alignment = TextAnchor::MiddleLeft;
        amount->setText(
            Static::FormatNumberAddChar(static_cast<int64_t>(reward.sumReward), ",", kNoShortening));
    }
    RectTransform* tag = UIBuilder::Node("Price", row, {1, 0.5f}, {-16, 0}, {130, 64});
    UIBuilder::AddImage(tag, "button_disabled")->raycastTarget = false;
    // The price is shown exactly as the config spells it, with no formatting or conversion.
    W::Plain(UIBuilder::Stretch("Price", tag), 28)->setText(pack.priceString);
}

// The packs of the catalogue in a list that drags, under the page's title, and a line saying where they
// are sold.
GameObject* BuildPackPage(RectTransform* content) {
    RectTransform* packs = UIBuilder::Stretch("ListPackCrystal", content);
    // The page begins 170 units below the content's top: the sub-tabs start at 80 and are 80 high,
    // so a gap of 10 remains.
    packs->StretchToParent(20, 10, 20, 100 + kHeaderRow);
    W::KeyTitle("Title", packs, UIBuilder::kTop, {0, -10}, {640, 60}, "txt_shop_packs", 40);
    RectTransform* view = UIBuilder::Stretch("ViewPacks", packs);
    // The 80 units at the top keep clear of the title, which ends at 70, and the 60 at the bottom
    // clear of the note, which ends at 56.
    view->StretchToParent(0, 60, 0, 80);
    // The image is fully transparent but still takes raycasts. The rows switch theirs off, so this
    // is the surface that receives a drag; without it the list could not be pulled by its
    // background.
    UIBuilder::AddImage(view, "white")->color = Color{1, 1, 1, 0};
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    const auto& catalogue = UIConfig::Instance().GetIAPConfig().GetListProduct();
    // The scroll range comes from this height, as nothing here resizes the list to its rows. It
    // counts 130 units for a catalogue entry, 120 for the row and 10 for the spacing, so ten
    // entries make 1300.
    RectTransform* list = UIBuilder::Node(
        "Packs", view, UIBuilder::kTop, {0, 0},
        {kPackRowSize.x, static_cast<float>(catalogue.size()) * (kPackRowSize.y + kPackRowSpacing)});
    // The group stacks the rows from the top, which is why BuildPackRow can create them all at
    // position zero.
    auto* rows = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->spacing = kPackRowSpacing;
    rows->childAlignment = TextAnchor::UpperCenter;
    scroll->content = list;
    // Rows follow the order of the catalogue, and a pack that is not available to purchase gets
    // none.
    for (const ProductConfig& pack : catalogue)
        if (pack.availableToPurchase)
            BuildPackRow(list, pack);
    Text* note =
        UIKit::KeyText(UIBuilder::Node("txt_shop_packs_note", packs, UIBuilder::kBottom, {0, 4}, {640, 52}),
                       "txt_shop_packs_note", 22, Color{0.7f, 0.75f, 0.85f, 1});
    note->wordWrap = true;
    W::Fader(packs->gameObject());
    return packs->gameObject();
}

void BuildShop(GameObject& root) {
    RectTransform* content = W::Content(root);
    // The component comes before the parts because the builders called below bind buttons to it or
    // capture a Ref to it.
    auto* shop = root.AddComponent<ShopCrystalSupplyController>();
    UIBuilder::AddImage(content, "screen_bg")->raycastTarget = false;
    RectTransform* tabs =
        UIBuilder::Node("SubTabs", content, UIBuilder::kTop, {0, -10 - kHeaderRow}, {680, 80});
    shop->btnPackCrystal = UIKit::KeyButton("btn_tab_packshop", tabs, {0, 0.5f}, {10, 0}, {320, 72},
                                            "button_sub_tab", "btn_tab_packshop", 28);
    shop->btnSupplyPack = UIKit::KeyButton("btn_tab_supplyshop", tabs, {1, 0.5f}, {-10, 0}, {320, 72},
                                           "button_sub_tab", "btn_tab_supplyshop", 28);
    UIBuilder::TabLook(shop->btnPackCrystal.get());
    UIBuilder::TabLook(shop->btnSupplyPack.get());
    Ref<ShopCrystalSupplyController> ref = shop;
    // These are lambdas and not UIKit::Bind calls because SetActiveTab needs an argument. The
    // indices are fixed by meaning: 0 is the packs page, which the shortage popup also opens, and
    // 1 is the supply page.
    shop->btnPackCrystal->onClick.AddListener([ref] {
        if (ref)
            ref->SetActiveTab(0);
    });
    shop->btnSupplyPack->onClick.AddListener([ref] {
        if (ref)
            ref->SetActiveTab(1);
    });

    // The header is a node of its own outside the scrolling list, so the count-down stays in place
    // while the grid moves. It takes the space from 162 to 218 units below the content's top, just
    // under the sub-tabs, which end at 160.
    RectTransform* header =
        UIBuilder::Node("SupplyHeader", content, UIBuilder::kTop, {0, -92 - kHeaderRow}, {680, 56});
    W::KeyTitle("Title", header, {0, 0.5f}, {10, 0}, {380, 56}, "txt_supply_shop", 34);
    shop->txtCountDown =
        W::Plain(UIBuilder::Node("CountDown", header, {1, 0.5f}, {-10, 0}, {260, 56}), 30, kEconomyGold);
    W::Fader(header->gameObject());
    shop->supplyHeader = header->gameObject();

    shop->listPackCrystal = BuildPackPage(content);

    // The grid is taller than the strip it scrolls in: it drags, and the wheel moves it.
    RectTransform* list = UIBuilder::Stretch("ListViewSupply", content);
    // The top inset of 224 starts the list 6 units below the supply header. A change to the
    // header's height or position has to be carried over here by hand.
    list->StretchToParent(15, 0, 15, 154 + kHeaderRow);
    UIBuilder::AddImage(list, "white")->color = Color{1, 1, 1, 0};
    list->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Integer division rounded up, so that a last row that is not full still counts. With 3
    // columns, 9 goods give (9 + 2) / 3 = 3 rows and 10 goods give 4.
    constexpr int kSupplyRows = (SupplyShopConfig::kStockSize + kSupplyColumns - 1) / kSupplyColumns;
    // The grid's size is worked out from the same constants as the layout below, with one spacing
    // fewer than there are cells. Three columns make 3 * 220 + 2 * 12 = 684 wide, and three rows
    // would make 3 * 275 + 2 * 12 = 849 high.
    RectTransform* grid =
        UIBuilder::Node("Grid", list, UIBuilder::kTop, {0, 0},
                        {kSupplyColumns * kSupplyCellSize.x + (kSupplyColumns - 1) * kSupplyCellSpacing,
                         kSupplyRows * kSupplyCellSize.y + (kSupplyRows - 1) * kSupplyCellSpacing});
    scroll->content = grid;
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = kSupplyCellSize;
    layout->spacing = {kSupplyCellSpacing, kSupplyCellSpacing};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = kSupplyColumns;
    layout->childAlignment = TextAnchor::UpperCenter;
    // One cell is built for each stock place, in order, so the grid's child index equals the
    // place's index.
    for (int i = 0; i < SupplyShopConfig::kStockSize; ++i)
        BuildSupplyCell(shop, grid);
    W::Fader(list->gameObject());
    shop->mListViewSupply = list->gameObject();

    // The popups hang from the root and not from the content, and are created after it, so their
    // dimmers span the whole screen rectangle and are drawn over both pages.
    RectTransform* popups = UIBuilder::Stretch("PopupPurchases", UIBuilder::RootRect(root));
    shop->popupPurchases = popups->gameObject();
    shop->mPopupConfirmSupplyItem = BuildSupplyConfirm(shop, popups);
    shop->mPopupConfirmSupplyItemDontEnoughMoney = BuildSupplyShortage(shop, popups);
    shop->mPopupRewardsReceivedSupplyShop = BuildSupplyReceived(popups);
    // The popups are hidden here in one go, while their parent stays active, so showing one takes
    // a single SetActive. A popup added under this parent before the loop starts hidden without
    // further code.
    for (int i = 0; i < popups->childCount(); ++i)
        popups->GetChild(i)->gameObject()->SetActive(false);
    shop->tooltipTemplate = "UI/Tooltip/Tooltip";
}

// ---- The older gacha and shop layers ----

void BuildGachaController(GameObject& root) {
    RectTransform* content = W::Content(root);
    UIBuilder::AddImage(content, "screen_bg")->raycastTarget = false;
    W::KeyTitle("Title", content, UIBuilder::kTop, {0, -60}, {680, 90}, "lb_title_gacha", 48);
    // The controller gets no parts assigned; this template gives it a background and a title only.
    root.AddComponent<GachaController>();
}

void BuildShopController(GameObject& root) {
    RectTransform* content = W::Content(root);
    UIBuilder::AddImage(content, "screen_bg")->raycastTarget = false;
    auto* shop = root.AddComponent<UIShopController>();
    W::KeyTitle("Title", content, UIBuilder::kTop, {0, -20}, {680, 70}, "txt_tab_shop", 44);
    shop->btnTabFirst = UIKit::KeyButton("btnTabFirst", content, UIBuilder::kTop, {-170, -110}, {320, 72},
                                         "button_sub_tab", "btn_tab_packshop", 28);
    shop->btnTabBooster = UIKit::KeyButton("btnTabBooster", content, UIBuilder::kTop, {170, -110}, {320, 72},
                                           "button_sub_tab", "btn_tab_boosters", 28);
    UIKit::Bind(shop->btnTabFirst.get(), shop, &UIShopController::ShowTabFirst_OnClick);
    UIKit::Bind(shop->btnTabBooster.get(), shop, &UIShopController::ShowTabBooster_OnClick);
    // Both pages have the same place and size, so their lists must be shown one at a time. This
    // first list is created empty, whereas the booster rows are built right here.
    RectTransform* firstPage = UIBuilder::Node("PageFirst", content, UIBuilder::kTop, {0, -200}, {680, 600});
    shop->listViewFirst = UIBuilder::Stretch("List", firstPage)->gameObject();
    RectTransform* boosterPage =
        UIBuilder::Node("PageBooster", content, UIBuilder::kTop, {0, -200}, {680, 600});
    RectTransform* list = UIBuilder::Stretch("ListBooster", boosterPage);
    auto* rows = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->spacing = 12;
    rows->childAlignment = TextAnchor::UpperCenter;
    // A row: 0 the amount, 1 the booster's picture, 2 the buy button with its price.
    for (int i = 0; i < kOlderBoosterRows; ++i) {
        // The row's height and spacing give 3 * 110 + 2 * 12 = 354 units, which fits the 600 unit
        // page, so this list needs no scrolling.
        RectTransform* row =
            UIBuilder::Node("Booster" + std::to_string(i), list, UIBuilder::kTop, {0, 0}, {640, 110});
        UIBuilder::AddImage(row, "shop_cell_bg")->raycastTarget = false;
        W::Plain(UIBuilder::Node("Amount", row, {0, 0.5f}, {20, 0}, {100, 60}), 30, kEconomyGold);
        W::Picture("Icon", row, UIBuilder::kCenter, {-60, 0}, {90, 90}, "bg_cell_common");
        RectTransform* buy = UIBuilder::Node("btnBuy", row, {1, 0.5f}, {-20, 0}, {220, 84});
        Button* button = UIBuilder::AddButton(buy, "button_primary", "");
        W::Plain(UIBuilder::Stretch("Price", buy), 30);
        Ref<UIShopController> ref = shop;
        // The index is captured by value, so each row keeps its own: the second row's button calls
        // BuyBoost_OnClick(1). Capturing it by reference would leave the listeners with a variable
        // that has ended with the loop.
        button->onClick.AddListener([ref, i] {
            if (ref)
                ref->BuyBoost_OnClick(i);
        });
    }
    shop->listViewBooster = list->gameObject();
    UIKit::Bind(UIKit::KeyButton("btnClose", content, UIBuilder::kBottom, {0, 30}, {240, 84},
                                 "button_secondary", "btn_close", 30),
                shop, &UIShopController::ClosePopupShop_OnClick);
}
} // namespace

namespace EconomyTemplates {

// The first template stands for the whole set: once it exists, a repeated call returns before
// registering anything, the loot-box and upgrade templates included. New registrations therefore
// belong below this check, and kPopupNotEnought should not be registered anywhere else.
void RegisterAll() {
    if (Templates::Exists(kPopupNotEnought))
        return;
    RegisterUI(kPopupNotEnought, BuildNotEnought);
    RegisterUI(kPopupConfirmBought, BuildConfirmBought);
    RegisterUI(kRewardVictory, BuildRewardVictory);
    RegisterUI(kItemReward, BuildItemReward);
    RegisterUI(kShop, BuildShop);
    RegisterUI(kGachaController, BuildGachaController);
    RegisterUI(kUIShopController, BuildShopController);
    LootBoxTemplates::RegisterAll();
    UpgradeTemplates::RegisterAll();
}

// The type given for a layer is the component its builder adds to the root, and the name is the
// one used in RegisterAll; the two lists have to be kept in step. The reward cells are left out
// because they are parts placed inside other screens, not layers.
void AddLayers(LayerManager& manager) {
    manager.AddLayerTemplate<PopupNotEnought>(kPopupNotEnought);
    manager.AddLayerTemplate<PopupConfirmBought>(kPopupConfirmBought);
    manager.AddLayerTemplate<ShopCrystalSupplyController>(kShop);
    manager.AddLayerTemplate<GachaController>(kGachaController);
    manager.AddLayerTemplate<UIShopController>(kUIShopController);
    LootBoxTemplates::AddLayers(manager);
    UpgradeTemplates::AddLayers(manager);
}

} // namespace EconomyTemplates
