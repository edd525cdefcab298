#include "economy/EconomyTemplates.h"

#include "economy/EconomyWidgets.h"

#include "core/UIBuilder.h"
#include "economy/ItemReward.h"
#include "economy/PopupConfirmBought.h"
#include "economy/PopupNotEnought.h"
#include "economy/RewardVictory.h"
#include "shell/LayerManager.h"
#include "ui/widgets/UIKit.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"

#include <memory>

using namespace engine;

namespace {
using W = EconomyWidgets;
const Color kGold = EconomyWidgets::kGold;
constexpr Vector2 kRewardCellSize{120, 140};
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

void BuildNotEnought(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {600, 440}, "txt_not_enought_title");
    auto* popup = root.AddComponent<PopupNotEnought>();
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
    RectTransform* price = UIBuilder::Node("Price", panel, UIBuilder::kCenter, {0, -100}, {240, 50});
    W::Picture("Gold", price, {0, 0.5f}, {0, 0}, {44, 44}, "icon_gold");
    popup->txt_price_item =
        W::Plain(UIBuilder::Node("PriceItem", price, {1, 0.5f}, {0, 0}, {180, 50}), 34, kGold);
    popup->btn_action = UIKit::KeyButton("btnBuy", panel, UIBuilder::kBottom, {130, 36}, {220, 84},
                                         "button_primary", "btn_buy", 30);
    popup->btn_close = UIKit::KeyButton("btnClose", panel, UIBuilder::kBottom, {-130, 36}, {220, 84},
                                        "button_secondary", "btn_close", 30);
    UIKit::Bind(popup->btn_action.get(), popup, &PopupConfirmBought::Buy_OnClick);
    UIKit::Bind(popup->btn_close.get(), popup, &PopupConfirmBought::Close_OnClick);
}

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
void RewardCellBody(RectTransform* rect, Image*& icon, Image*& piece, Text*& amount) {
    Image* slot = W::Picture("Slot", rect, UIBuilder::kTop, {0, 0}, {110, 110}, "bg_cell_common");
    icon = W::Picture("img_Content", slot->transform(), UIBuilder::kCenter, {0, 0}, {88, 88},
                      "item_gold_small_amount");
    piece = W::Picture("img_peice", slot->transform(), {1, 1}, {0, 0}, {30, 30}, "piece_badge");
    amount = W::Plain(UIBuilder::Node("Sumvalue", rect, UIBuilder::kBottom, {0, 0}, {kRewardCellSize.x, 30}),
                      24, kGold);
}

void BuildRewardVictory(GameObject& root) {
    auto* rect = dynamic_cast<RectTransform*>(root.transform());
    rect->setSizeDelta(kRewardCellSize);
    auto* cell = root.AddComponent<RewardVictory>();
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
    cell->animation = root.AddComponent<Animator>(DoubleIntroClip());
}

void BuildItemReward(GameObject& root) {
    auto* rect = dynamic_cast<RectTransform*>(root.transform());
    rect->setSizeDelta(kRewardCellSize);
    Image *icon = nullptr, *piece = nullptr;
    Text* amount = nullptr;
    RewardCellBody(rect, icon, piece, amount);
    auto* marks = root.AddComponent<ItemReward>();
    marks->img_hover = W::Picture("img_hover", rect, UIBuilder::kTop, {0, 0}, {110, 110}, "white");
    marks->img_stick = W::Picture("img_stick", rect, UIBuilder::kTop, {0, -20}, {64, 64}, "reward_tick");
    marks->SetStatus(false);
}

} // namespace

namespace EconomyTemplates {

void RegisterAll() {
    if (Templates::Exists(kPopupNotEnought))
        return;
    W::RegisterUI(kPopupNotEnought, BuildNotEnought);
    W::RegisterUI(kPopupConfirmBought, BuildConfirmBought);
    W::RegisterUI(kRewardVictory, BuildRewardVictory);
    W::RegisterUI(kItemReward, BuildItemReward);
}

void AddLayers(LayerManager& manager) {
    manager.AddLayerTemplate<PopupNotEnought>(kPopupNotEnought);
    manager.AddLayerTemplate<PopupConfirmBought>(kPopupConfirmBought);
}

} // namespace EconomyTemplates
