/*
 * Builds in code the object trees of the level confirmation, the ship chooser, the slider and
 * their cells, and registers each builder under a template name. A builder creates the nodes, adds
 * the controlling component to the root and stores in its fields the widgets it will drive, so
 * both those fields and the child order the component relies on are set here. The popups' buttons
 * are bound to the component's methods. Cell templates are passed on by name only, so RegisterAll
 * has to run before the names defined here can be loaded.
 */
#include "ui/popups/PopupTemplates.h"

#include "core/ui/UIBuilder.h"
#include "economy/EconomyTemplates.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/ButtonPressed.h"
#include "shell/LayerManager.h"
#include "shell/widgets/UIKit.h"
#include "ui/popups/ItemBooster.h"
#include "ui/popups/ItemSelectShip.h"
#include "ui/popups/ItemSelectShipInMap.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/popups/PopupSelectShip.h"
#include "ui/popups/SliderSelectShip.h"

#include "engine/gui/Button.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/PageView.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <fmt/format.h>

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
// Shared by the level title, star counts, gold amounts and the chooser's power line, so a change
// here recolours them together.
const Color kPopupGold = Color::FromBytes(0xff, 0xd5, 0x4f);
const Color kCaption = Color::FromBytes(0x90, 0xa4, 0xae);

// Anchors the button at the parent's centre, so position is an offset from there with y growing
// upwards: in a panel 1060 high the lower edge is at -530, and a button at y -440 sits just above
// it.
Button* ButtonAt(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                 const std::string& key, const char* sprite = "button_primary", int fontSize = 30) {
    return UIKit::KeyButton(name, parent, UIBuilder::kCenter, position, size, sprite, key, fontSize);
}

// An invisible press area over a locked button.
Button* PressArea(const std::string& name, Transform* over) {
    RectTransform* rect = UIBuilder::Stretch(name, over);
    // Alpha zero hides the image, which is there to give the new button an area to press; unlike
    // the decorations in these layouts it keeps its raycastTarget.
    UIBuilder::AddImage(rect, "white", Color{0, 0, 0, 0});
    return rect->gameObject()->AddComponent<Button>();
}

// Builds one slot whose root carries both the ItemBooster and the button; BuildLevelConfirm
// fetches that button again to attach the click.
ItemBooster* BoosterSlot(Transform* row, BOOSTER_TYPE type, float x) {
    RectTransform* rect = UIBuilder::Node(fmt::format("Booster{}", static_cast<int>(type)), row,
                                          UIBuilder::kCenter, {x, 0}, {160, 190});
    auto* slot = rect->gameObject()->AddComponent<ItemBooster>();
    slot->type = type;
    slot->img_status = UIBuilder::AddImage(rect, slot->spNormalStatus);
    rect->gameObject()->AddComponent<Button>();
    RectTransform* holder = UIBuilder::Node("Slot", rect, UIBuilder::kCenter, {0, 20}, {110, 110});
    slot->img_slot_booster = UIBuilder::AddImage(holder, "white");
    // The pictures inside let presses through to the slot's button; another image laid over the
    // slot needs the same setting.
    slot->img_slot_booster->raycastTarget = false;
    slot->img_booster = UIBuilder::AddImage(
        UIBuilder::Node("Booster", holder, UIBuilder::kCenter, {0, 0}, {60, 70}), "white");
    slot->img_booster->raycastTarget = false;
    slot->txt_sum_booster = UIBuilder::TextNode("Count", rect, UIBuilder::kCenter, {50, 70}, {60, 36}, 26);
    // The active caption, the inactive caption and the price all sit at {0, -65}, so they would
    // overlap if shown together.
    slot->txt_status_active =
        UIKit::KeyText(UIBuilder::Node("lbl_booster_active", rect, UIBuilder::kCenter, {0, -65}, {150, 36}),
                       "lbl_booster_active", 22);
    slot->txt_status_inactive =
        UIKit::KeyText(UIBuilder::Node("lbl_booster_inactive", rect, UIBuilder::kCenter, {0, -65}, {150, 36}),
                       "lbl_booster_inactive", 22);
    RectTransform* bought = UIBuilder::Node("g_bought", rect, UIBuilder::kCenter, {0, -65}, {150, 40});
    slot->txt_price_bought = UIBuilder::TextNode("Price", bought, UIBuilder::kCenter, {-12, 0}, {110, 36}, 26,
                                                 TextAnchor::MiddleCenter, kPopupGold);
    UIBuilder::AddImage(UIBuilder::Node("Gold", bought, UIBuilder::kCenter, {58, 0}, {30, 30}), "icon_gold")
        ->raycastTarget = false;
    slot->g_bought = bought->gameObject();
    slot->boosterTutFocusController = TutFocusController::Create(rect, {TutorialData::Booster}, 0, 1, false);
    // Its tip at the slot's right edge, clear of the count and price lines.
    if (slot->boosterTutFocusController)
        slot->boosterTutFocusController->PlacePointer({1, 0.5f}, {0, 1}, {-10, 10});
    return slot;
}

void BuildLevelConfirm(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {640, 1060}, "txt_level_confirm");
    auto* confirm = root.AddComponent<PopupLevelConfirm>();
    confirm->rewardCellTemplate = EconomyTemplates::kItemReward;
    confirm->txt_level = UIBuilder::TextNode("Level", panel, UIBuilder::kCenter, {0, 400}, {560, 80}, 54,
                                             TextAnchor::MiddleCenter, kPopupGold);
    confirm->txt_level->fontStyle = FontStyle::Bold;

    RectTransform* starRow = UIBuilder::Node("g_star", panel, UIBuilder::kCenter, {0, 320}, {360, 80});
    // Creation order is child order: the stars are 0 to 2, then the caption is 3 and the number 4.
    // The children of g_star are told apart by these indexes, so a node added earlier would shift
    // them. The stars land at x -90, 0 and 90.
    for (int i = 0; i < 3; ++i)
        UIBuilder::AddImage(UIBuilder::Node(fmt::format("Star{}", i), starRow, UIBuilder::kCenter,
                                            {-90.f + 90 * i, 0}, {70, 70}),
                            "star_off")
            ->raycastTarget = false;
    UIKit::KeyText(UIBuilder::Node("lbl_star_require", starRow, UIBuilder::kCenter, {-40, 0}, {240, 50}),
                   "lbl_star_require", 28);
    confirm->txt_star_require = UIBuilder::TextNode("StarRequire", starRow, UIBuilder::kCenter, {110, 0},
                                                    {100, 50}, 32, TextAnchor::MiddleCenter, kPopupGold);
    confirm->g_star = starRow->gameObject();
    // The player's own stars beside the level's, named so they are not read as the level's.
    UIKit::KeyText(UIBuilder::Node("lbl_your_stars", panel, UIBuilder::kCenter, {240, 338}, {140, 26}),
                   "lbl_your_stars", 18, kCaption);
    UIBuilder::AddImage(UIBuilder::Node("StarIcon", panel, UIBuilder::kCenter, {205, 306}, {30, 30}),
                        "star_on")
        ->raycastTarget = false;
    confirm->txt_sum_star = UIBuilder::TextNode("SumStar", panel, UIBuilder::kCenter, {265, 306}, {80, 36},
                                                26, TextAnchor::MiddleCenter, kPopupGold);

    RectTransform* list = UIBuilder::Node("listViewReward", panel, UIBuilder::kCenter, {0, 174}, {560, 180});
    // The group places the reward cells, so none is positioned by hand; a short row stays centred
    // with 12 between cells.
    auto* row = list->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = TextAnchor::MiddleCenter;
    confirm->listViewReward = list->gameObject();

    // One line: the power the level asks for, then the chosen ship's, each a space after its caption.
    UIKit::KeyText(UIBuilder::Node("lbl_power_require", panel, UIBuilder::kCenter, {-205, 52}, {170, 40}),
                   "lbl_power_require", 22, kCaption)
        ->alignment = TextAnchor::MiddleRight;
    // The right-aligned caption ends at -205 + 85 = -120 and this left-aligned value starts at -57
    // - 50 = -107, a gap of 13. The second pair keeps the same gap, from 180 to 193.
    confirm->txt_powerShip =
        UIBuilder::TextNode("PowerShip", panel, UIBuilder::kCenter, {-57, 52}, {100, 44}, 30);
    confirm->txt_powerShip->alignment = TextAnchor::MiddleLeft;
    UIKit::KeyText(UIBuilder::Node("lbl_power_current", panel, UIBuilder::kCenter, {95, 52}, {170, 40}),
                   "lbl_power_current", 22, kCaption)
        ->alignment = TextAnchor::MiddleRight;
    confirm->txt_cur_power =
        UIBuilder::TextNode("CurPower", panel, UIBuilder::kCenter, {243, 52}, {100, 44}, 30,
                            TextAnchor::MiddleCenter, Color::FromBytes(0x4f, 0xc3, 0xf7));
    confirm->txt_cur_power->alignment = TextAnchor::MiddleLeft;

    RectTransform* ship = UIBuilder::Node("Ship", panel, UIBuilder::kCenter, {0, -60}, {560, 170});
    UIBuilder::AddImage(ship, "hud_panel")->raycastTarget = false;
    confirm->img_cur_ship = UIBuilder::AddImage(
        UIBuilder::Node("img_cur_ship", ship, UIBuilder::kCenter, {-190, 0}, {130, 130}), "white");
    confirm->img_cur_ship->raycastTarget = false;
    confirm->shipName = UIBuilder::TextNode("shipName", ship, UIBuilder::kCenter, {20, 40}, {260, 50}, 30);
    RectTransform* evolve = UIBuilder::Node("stars", ship, UIBuilder::kCenter, {20, -10}, {260, 34});
    // Six slots run from x -100 to 100 in steps of 40; each is 30 wide, which leaves 10 between
    // them.
    for (int i = 0; i < 6; ++i) {
        RectTransform* slot = UIBuilder::Node(fmt::format("Evolve{}", i), evolve, UIBuilder::kCenter,
                                              {-100.f + 40 * i, 0}, {30, 30});
        UIBuilder::AddImage(slot, "evolve_slot")->raycastTarget = false;
        // The mark has to stay child 0 of its slot, since that is the child taken as the filled
        // state.
        UIBuilder::AddImage(UIBuilder::Node("Mark", slot, UIBuilder::kCenter, {0, 0}, {24, 24}),
                            "evolve_mark")
            ->raycastTarget = false;
    }
    confirm->stars = evolve->gameObject();
    confirm->btnSwitchShip = ButtonAt("btnSwitchShip", ship, {210, 40}, {130, 60}, "", "button_secondary");
    confirm->txt_switch_ship = UIKit::KeyLabel(confirm->btnSwitchShip->transform(), "txt_switch_ship", 20);
    UIKit::Bind(confirm->btnSwitchShip.get(), confirm, &PopupLevelConfirm::SwitchShip_OnClick);
    // The button is 130 by 60, so its upper right corner is at {65, 30} and the mark at {56, 22}
    // sits on that corner.
    RectTransform* fx = UIBuilder::Node("fx_switch_ship", confirm->btnSwitchShip->transform(),
                                        UIBuilder::kCenter, {56, 22}, {20, 20});
    UIBuilder::AddImage(fx, "count_flash")->raycastTarget = false;
    confirm->fx_switch_ship = fx->gameObject();
    UIKit::Bind(
        ButtonAt("btnSelectShip", ship, {210, -40}, {130, 60}, "btn_select_ship", "button_secondary", 22),
        confirm, &PopupLevelConfirm::SelectShip_OnClick);

    RectTransform* boosters = UIBuilder::Node("Boosters", panel, UIBuilder::kCenter, {0, -250}, {560, 190});
    // The slots are 160 wide and 185 apart, leaving 25 between them; the outer edges at 265 stay
    // inside the row's half width of 280.
    for (auto [type, x] : {std::pair{BOOSTER_TYPE::SHIELD, -185.f}, std::pair{BOOSTER_TYPE::OVERLOAD, 0.f},
                           std::pair{BOOSTER_TYPE::GUN, 185.f}}) {
        ItemBooster* slot = BoosterSlot(boosters, type, x);
        Ref<PopupLevelConfirm> ref = confirm;
        Ref<ItemBooster> item = slot;
        // The handler is written out because Booster_OnClick needs the slot that was pressed,
        // while the methods bound through UIKit::Bind here take no argument.
        slot->gameObject()->GetComponent<Button>()->onClick.AddListener([ref, item] {
            if (ref && item)
                ref->Booster_OnClick(item.get());
        });
    }

    RectTransform* gold = UIBuilder::Node("Gold", panel, UIBuilder::kTop, {200, -40}, {180, 44});
    UIBuilder::AddImage(UIBuilder::Node("Icon", gold, UIBuilder::kCenter, {-70, 0}, {36, 36}), "icon_gold")
        ->raycastTarget = false;
    confirm->txt_cur_gold = UIBuilder::TextNode("CurGold", gold, UIBuilder::kCenter, {20, 0}, {140, 44}, 26,
                                                TextAnchor::MiddleCenter, kPopupGold);

    confirm->btnUpgrade =
        ButtonAt("btnUpgrade", panel, {-200, -440}, {180, 90}, "btn_upgrade", "button_secondary");
    UIKit::Bind(confirm->btnUpgrade.get(), confirm, &PopupLevelConfirm::Upgrade_OnClick);
    // The area is a child of the button and stretched over it, so it moves and resizes with the
    // button and, while active, takes the press in its place.
    confirm->btn_tooltip_not_upgrade = PressArea("TooltipNotUpgrade", confirm->btnUpgrade->transform());
    UIKit::Bind(confirm->btn_tooltip_not_upgrade.get(), confirm,
                &PopupLevelConfirm::ShowToolTipNotUpgrade_OnClick);
    UIKit::Bind(ButtonAt("btnClose", panel, {0, -440}, {180, 90}, "btn_close", "button_secondary"), confirm,
                &PopupLevelConfirm::Close_OnClick);
    confirm->btnPlay = ButtonAt("btnPlayLevel", panel, {200, -440}, {180, 90}, "btn_play");
    UIKit::Bind(confirm->btnPlay.get(), confirm, &PopupLevelConfirm::Play_OnClick);
    // Covers Play in the same way, with the star hint as its action.
    confirm->btn_tooltip_star = PressArea("TooltipNotEnoughStar", confirm->btnPlay->transform());
    UIKit::Bind(confirm->btn_tooltip_star.get(), confirm, &PopupLevelConfirm::ShowToolTipNotEnoughtStar);
    // A booster chosen, the booster tutorial ends on Play.
    confirm->boosterStartTutFocusController =
        TutFocusController::Create(confirm->btnPlay->transform(), {TutorialData::Booster}, 1, 0, true);
}

// The cell has the same size as the chooser's view, 360 by 300, so one page shows one ship; the
// two sizes have to change together.
void BuildShipCell(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {360, 300});
    auto* cell = root.AddComponent<ItemSelectShipInMap>();
    cell->imge_bg_ship = UIBuilder::AddImage(
        UIBuilder::Node("imge_bg_ship", rect, UIBuilder::kCenter, {0, 0}, {240, 240}), "bg_cell_common");
    // The border is 256 wide against the background's 240, so 8 show on each side.
    cell->img_border_chooce = UIBuilder::AddImage(
        UIBuilder::Node("img_border_chooce", rect, UIBuilder::kCenter, {0, 0}, {256, 256}), "select_border");
    cell->img_border_chooce->raycastTarget = false;
    cell->img_ship = UIBuilder::AddImage(
        UIBuilder::Node("img_ship", rect, UIBuilder::kCenter, {0, 0}, {180, 180}), "white");
    cell->img_ship->raycastTarget = false;
    RectTransform* fx = UIBuilder::Node("fxNewShip", rect, UIBuilder::kCenter, {100, 100}, {40, 40});
    UIBuilder::AddImage(fx, "count_flash")->raycastTarget = false;
    cell->fxNewShip = fx->gameObject();
    // The chooser writes the ship id and list index into this component; without it ShipAt gives
    // -1 and the cell is skipped when the highlight is set.
    root.AddComponent<ButtonPressed>();
    // The background is the one image of the cell that takes presses; the border, the ship and the
    // mark let them through.
    root.AddComponent<Button>()->targetGraphic = cell->imge_bg_ship;
}

void BuildSelectShip(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {640, 1000}, "txt_select_ship");
    auto* chooser = root.AddComponent<PopupSelectShip>();
    chooser->shipCellTemplate = PopupTemplates::kShipCell;
    chooser->img_pre_ship = UIBuilder::AddImage(
        UIBuilder::Node("img_pre_ship", panel, UIBuilder::kCenter, {0, 230}, {260, 260}), "white");
    chooser->img_pre_ship->raycastTarget = false;
    chooser->lb_power = UIBuilder::TextNode("Power", panel, UIBuilder::kCenter, {0, 70}, {500, 56}, 34,
                                            TextAnchor::MiddleCenter, kPopupGold);

    RectTransform* view = UIBuilder::Node("scrollShip", panel, UIBuilder::kCenter, {0, -130}, {360, 300});
    UIBuilder::AddImage(view, "white", Color{0, 0, 0, 0});
    // Cuts off the neighbouring ships, which lie outside the 360 of the view.
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::CreateObject("listViewShip", view);
    // Anchored to the view's left edge at full height, with the pivot on the left, so the row
    // grows to the right as cells are added: four cells of 360 need 1440.
    content->setAnchors({0, 0}, {0, 1});
    content->setPivot({0, 0.5f});
    content->setSizeDelta({0, 0});
    content->gameObject()->AddComponent<HorizontalLayoutGroup>()->fitContentWidth = true;
    auto* pages = view->gameObject()->AddComponent<PageView>();
    pages->content = content;
    chooser->scrollShip = pages;
    chooser->listViewShip = content->gameObject();

    UIKit::Bind(ButtonAt("btnPreShip", panel, {-250, -130}, {80, 120}, "", "button_secondary"), chooser,
                &PopupSelectShip::PreShip_OnClick);
    // The arrow buttons are looked up again by name, so a name changed in ButtonAt has to be
    // changed here too.
    UIBuilder::Label(panel->Find("btnPreShip"), "<", 44);
    UIKit::Bind(ButtonAt("btnNextShip", panel, {250, -130}, {80, 120}, "", "button_secondary"), chooser,
                &PopupSelectShip::NextShip_OnClick);
    UIBuilder::Label(panel->Find("btnNextShip"), ">", 44);
    chooser->btn_ok = ButtonAt("btnOk", panel, {0, -400}, {300, 90}, "btn_ok");
    UIKit::Bind(chooser->btn_ok.get(), chooser, &PopupSelectShip::Ok_OnClick);
}

void BuildSliderCell(GameObject& root) {
    // SliderSelectShip measures this width on a trial cell and uses it as the distance between
    // ships.
    RectTransform* rect = UIBuilder::RootRect(root, {300, 300});
    auto* cell = root.AddComponent<ItemSelectShip>();
    cell->imgShip = UIBuilder::AddImage(
        UIBuilder::Node("imgShip", rect, UIBuilder::kCenter, {0, 30}, {200, 200}), "white");
    cell->imgShip->raycastTarget = false;
    cell->nameShip = UIBuilder::TextNode("nameShip", rect, UIBuilder::kCenter, {0, -120}, {280, 50}, 30);
}

void BuildSlider(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {300, 320});
    // A transparent area over the whole slider receives the presses, since the ship image in the
    // cell takes none.
    UIBuilder::AddImage(rect, "white", Color{0, 0, 0, 0});
    root.AddComponent<SliderSelectShip>()->cellTemplate = PopupTemplates::kSliderCell;
}

} // namespace

namespace PopupTemplates {

void RegisterAll() {
    // One name answers for all five, as they are registered together; a new layout belongs below
    // this test.
    if (Templates::Exists(kLevelConfirm))
        return;
    RegisterUI(kLevelConfirm, BuildLevelConfirm);
    RegisterUI(kSelectShip, BuildSelectShip);
    RegisterUI(kShipCell, BuildShipCell);
    RegisterUI(kSliderCell, BuildSliderCell);
    RegisterUI(kSliderSelectShip, BuildSlider);
}

// Only the two popups become layers; the cells and the slider stay plain templates.
void AddLayers(LayerManager& manager) {
    manager.AddLayerTemplate<PopupLevelConfirm>(kLevelConfirm);
    manager.AddLayerTemplate<PopupSelectShip>(kSelectShip);
}

} // namespace PopupTemplates
