/*
 * Builds the supply box screen and its two result popups in code and registers them as layers.
 * Each builder adds the controller or popup component to the root, creates the nodes and stores
 * references to them in that component's fields, so the component's methods can work on them
 * later. Both popups share ResultPopupBody for box, glow, skip tap and hint, then add their own
 * reward cells and button bar. Names, child order and prices written here have counterparts in the
 * code that reads them, so both sides must change together.
 */
#include "economy/LootBoxTemplates.h"

#include "core/ui/UIBuilder.h"
#include "economy/BoxRewardCell.h"
#include "economy/EconomyWidgets.h"
#include "economy/LootBoxController.h"
#include "economy/PopupOpen5Box.h"
#include "economy/PopupOpenBox.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/LayerManager.h"
#include "shell/widgets/UIKit.h"

#include "engine/gui/Button.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/PageView.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

#include <memory>

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
using W = EconomyWidgets;
const Color kLootBoxGold = EconomyWidgets::kGold;
const Color kCrystal = Color::FromBytes(0x80, 0xde, 0xea);

// Entry i belongs to the box type with value i. The words become parts of sprite and page names:
// index 0 gives "box_classic", "box_face_classic" and "Page_classic".
constexpr const char* kBoxKinds[kBoxTypeCount] = {"classic", "valiant", "spitfire", "redtail", "fizard",
                                                  "proximo", "tempest", "corvus",   "cryo"};
constexpr Vector2 kPageSize{600, 420};
// The good, its amount and its name on two short lines.
constexpr Vector2 kBoxCellSize{120, 186};
// The opening clips: each ends a little before its popup shows its buttons.
constexpr float kOpenOneSeconds = 4.5f;
constexpr float kOpenFiveSeconds = 6.8f;

std::string BoxSprite(int kind) {
    return std::string("box_") + kBoxKinds[kind];
}
std::string FaceSprite(int kind) {
    return std::string("box_face_") + kBoxKinds[kind];
}

// Collects the sprite names of every box type, so that a popup can pick the pictures of the opened
// box by its type.
BoxPictures Pictures() {
    BoxPictures pictures;
    for (int i = 0; i < kBoxTypeCount; ++i) {
        pictures.box[i] = BoxSprite(i);
        pictures.face[i] = FaceSprite(i);
    }
    return pictures;
}

// A price group: the crystal icon and the price.
GameObject* PriceGroup(Transform* parent, const char* price, int fontSize) {
    RectTransform* group = UIBuilder::Stretch("Price", parent);
    W::Picture("Crystal", group, {0, 0.5f}, {20, 0}, {40, 40}, "icon_crystal");
    // The text ignores presses so that they reach the button it lies on.
    UIBuilder::AddText(UIBuilder::Node("Price", group, {1, 0.5f}, {-20, 0}, {120, 44}), price, fontSize,
                       TextAnchor::MiddleRight, kCrystal)
        ->raycastTarget = false;
    return group->gameObject();
}

// "Free" where the price would be; the result popups write the number of free boxes over it.
Text* FreeLabel(Transform* parent, int fontSize) {
    Text* text = UIKit::KeyText(UIBuilder::Stretch("Free", parent), "txt_box_free", fontSize,
                                Color::FromBytes(0x9c, 0xff, 0x9c));
    text->fontStyle = FontStyle::Bold;
    return text;
}

// An open button of the screen or of a result popup: its caption above and, below it, the crystal price
// (child 0 of the lower part) or the free label (child 1), whichever applies.
struct OpenButtonParts {
    // References to the parts a caller stores in its own fields; the nodes themselves belong to
    // the tree under parent.
    Button* button;
    RectTransform* lower;
    GameObject* price;
    Text* free;
};
OpenButtonParts OpenButton(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
                           const char* captionKey, const char* price, int fontSize) {
    RectTransform* rect = UIBuilder::Node(name, parent, anchor, at, size);
    Button* button = UIBuilder::AddButton(rect, "button_open_box", "");
    // Each half is the button's height halved, less the 6 units kept free at its edge. A button of
    // 300 by 150 gets halves of 280 by 69, and 6 + 69 + 69 + 6 fills the 150 exactly.
    Vector2 half{size.x - 20, size.y / 2 - 6};
    UIKit::KeyText(UIBuilder::Node(captionKey, rect, UIBuilder::kTop, {0, -6}, half), captionKey, fontSize)
        ->fontStyle = FontStyle::Bold;
    RectTransform* lower = UIBuilder::Node("Lower", rect, UIBuilder::kBottom, {0, 6}, half);
    // Price and free label cover the same area and both exist from the start; the owner of the
    // button shows one and hides the other. The price is created first, which makes it child 0.
    GameObject* group = PriceGroup(lower, price, fontSize);
    return {button, lower, group, FreeLabel(lower, fontSize - 2)};
}

void BuildLootBox(GameObject& root) {
    RectTransform* content = W::Content(root);
    // Added before the nodes, so each one can be stored in its field and bound to its methods as
    // soon as it is made.
    auto* screen = root.AddComponent<LootBoxController>();
    UIBuilder::AddImage(content, "screen_bg")->raycastTarget = false;
    W::KeyTitle("Title", content, UIBuilder::kTop, {0, -10}, {680, 60}, "lb_title_gacha", 40);
    screen->txt_box_name =
        W::Plain(UIBuilder::Node("BoxName", content, UIBuilder::kTop, {0, -76}, {600, 56}), 36, kLootBoxGold);
    screen->txt_box_name->fontStyle = FontStyle::Bold;

    RectTransform* swipe = UIBuilder::Node("SwipeBox", content, UIBuilder::kTop, {0, -140}, kPageSize);
    // Clips the row of pages to one page's area, so the neighbours stay out of sight.
    swipe->gameObject()->AddComponent<RectMask2D>();
    auto* pages = swipe->gameObject()->AddComponent<PageView>();
    RectTransform* list = UIBuilder::Node("Pages", swipe, {0, 0.5f}, {0, 0}, kPageSize);
    // Anchored and pivoted at the left edge, so the row starts with page 0 inside the window and
    // runs on to the right.
    list->setPivot({0, 0.5f});
    auto* row = list->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleLeft;
    // Pages must follow the order of BOX_TYPE, because the controller turns a page number straight
    // into a box type.
    for (int i = 0; i < kBoxTypeCount; ++i) {
        RectTransform* page =
            UIBuilder::Node(std::string("Page_") + kBoxKinds[i], list, {0, 0.5f}, {0, 0}, kPageSize);
        // Scaled about its centre when its page is chosen.
        page->setPivot({0.5f, 0.5f});
        W::Picture("Box", page, UIBuilder::kCenter, {0, 0}, {240, 240}, BoxSprite(i));
    }
    pages->content = list;
    pages->viewport = swipe;
    pages->vertical = false;
    screen->swipeBox = pages;
    // ShowAniChangeBox scales every child of this list as a page, so nothing but pages may be put
    // in it.
    screen->listViewBox = list->gameObject();

    screen->imgEpicFocus =
        W::Picture("imgEpicFocus", content, UIBuilder::kTop, {-230, -150}, {140, 140}, "gacha_ask");
    // What the picture is: the best the page's boxes can give.
    UIKit::KeyText(UIBuilder::Node("txt_box_best_prize", content, UIBuilder::kTop, {-230, -292}, {200, 34}),
                   "txt_box_best_prize", 24, kLootBoxGold);
    // FeaturedPicture reads these names, one per box type. The classic page uses "gacha_ask",
    // which is also the picture set above, so the first page looks right before any selection.
    screen->spAsk = "gacha_ask";
    screen->spValianShip = "ship_valiant_preview";
    screen->spSpitfireShip = "ship_spitfire_preview";
    screen->spRedtailShip = "ship_redtail_preview";
    screen->spFizardShip = "ship_fizard_preview";
    screen->spProximoShip = "ship_proximo_preview";
    screen->spTempestShip = "ship_tempest_preview";
    screen->spCorvusShip = "ship_corvus_preview";
    screen->spCryoShip = "ship_cryo_preview";

    screen->btnPreBox = UIBuilder::AddButton(
        UIBuilder::Node("btnPreBox", content, {0, 1}, {20, -310}, {80, 80}), "arrow_left", "");
    screen->btnNextBox = UIBuilder::AddButton(
        UIBuilder::Node("btnNextBox", content, {1, 1}, {-20, -310}, {80, 80}), "arrow_right", "");
    // The arrows only call the controller, which decides whether a page is left in that direction
    // and hides the arrow at either end.
    UIKit::Bind(screen->btnPreBox.get(), screen, &LootBoxController::PreBox_OnClick);
    UIKit::Bind(screen->btnNextBox.get(), screen, &LootBoxController::NextBox_OnClick);

    Button* info = UIBuilder::AddButton(UIBuilder::Node("btnDetail", content, {1, 1}, {-20, -80}, {56, 56}),
                                        "button_odds", "");
    UIKit::Bind(info, screen, &LootBoxController::ShowDetail_OnClick);

    // The two open buttons side by side; the video button takes the place of the single one.
    OpenButtonParts one = OpenButton("btnOpen1Box", content, UIBuilder::kBottom, {-165, 170}, {300, 150},
                                     "btn_open_1_box", "5", 32);
    // The prices "5" and "22" are fixed text, while the charge comes from reqCrystalOpen1Box and
    // reqCrystalOpen5Box; a change to one needs the same change to the other. Centres at -165 and
    // 165 with a width of 300 leave a gap of 30 between the buttons.
    OpenButtonParts five = OpenButton("btnOpen5Box", content, UIBuilder::kBottom, {165, 170}, {300, 150},
                                      "btn_open_5_box", "22", 32);
    screen->btnOpen1Box = one.button;
    // The controller switches these price groups and free labels in SetFree and SetNotFree, so
    // each button's pair must go to the matching fields.
    screen->g_buy1Box = one.price;
    screen->txt_1_free_box = one.free;
    screen->btnOpen5Box = five.button;
    screen->g_buy5Box = five.price;
    screen->txt_5_free_box = five.free;
    UIKit::Bind(screen->btnOpen1Box.get(), screen, &LootBoxController::Open1Box_OnClick);
    UIKit::Bind(screen->btnOpen5Box.get(), screen, &LootBoxController::Open5Box_OnClick);
    // Same place and size as btnOpen1Box, so the controller must show only one of the two at a
    // time.
    screen->btnWatchAds = UIKit::KeyButton("btnWatchAds", content, UIBuilder::kBottom, {-165, 170},
                                           {300, 150}, "button_watch", "txt_watch_ads", 30);
    UIKit::Bind(screen->btnWatchAds.get(), screen, &LootBoxController::OpenBoxWatchAds_OnClick);
    screen->txt_title_free_time = UIKit::KeyText(
        UIBuilder::Node("txt_title_free_time", content, UIBuilder::kBottom, {-100, 80}, {320, 44}),
        "txt_title_free_time", 26);
    screen->txt_remain_free_time =
        W::Plain(UIBuilder::Node("RemainFreeTime", content, UIBuilder::kBottom, {140, 80}, {200, 44}), 28,
                 kLootBoxGold);
    // Tied to the single open button; GenItemLootBox moves this tutorial on once a draw is made.
    screen->gachaTutFocusController =
        TutFocusController::Create(screen->btnOpen1Box->transform(), {TutorialData::Gacha}, 1, 0, true);

    // Placed under the root and not the content, so the dimmer covers the whole layer, and created
    // last so that it lies over everything else.
    RectTransform* detail = UIBuilder::Stretch("popupDetail", UIBuilder::RootRect(root));
    UIBuilder::AddImage(detail, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", detail, UIBuilder::kCenter, {0, 0}, {600, 520});
    UIBuilder::AddImage(panel, "popup_panel");
    W::KeyTitle("Title", panel, UIBuilder::kTop, {0, -20}, {560, 70}, "txt_box_detail_title", 38);
    UIKit::KeyText(UIBuilder::Node("txt_box_detail", panel, UIBuilder::kCenter, {0, 10}, {540, 300}),
                   "txt_box_detail", 28)
        ->wordWrap = true;
    UIKit::Bind(UIKit::KeyButton("btnClose", panel, UIBuilder::kBottom, {0, 30}, {240, 84},
                                 "button_secondary", "btn_close", 30),
                screen, &LootBoxController::CloseDetail_OnClick);
    // Starts hidden, as ShowDetail_OnClick opens the panel only when it is inactive.
    detail->gameObject()->SetActive(false);
    screen->popupDetail = detail->gameObject();
}

// The size of a result cell: its slot, the amount under it and the good's name on two short lines.
struct BoxCellSize {
    Vector2 cell;
    float slot;
};
constexpr BoxCellSize kOneBoxCell{kBoxCellSize, 110};
// Five boxes give three rows of five that fit between the box and the buttons, each name clear of
// its neighbours'.
constexpr BoxCellSize kFiveBoxCell{{122, 166}, 90};
// The distance from one cell to the next: 134 against a cell width of 122 leaves 12 between
// columns, and 172 against a height of 166 leaves 6 between rows.
constexpr Vector2 kFiveBoxPitch{134, 172};

// A reward cell of the result popups, in the children order BoxRewardCell reads.
GameObject* RewardCell(Transform* parent, const std::string& name, BoxCellSize size, Vector2 at = {0, 0}) {
    // Frame and glow grow with the slot by fixed margins: a slot of 110 gets a frame of 116 and a
    // glow of 140, a slot of 90 gets 96 and 120.
    const float slot = size.slot, frame = slot + 6, glow = slot + 30;
    RectTransform* cell = UIBuilder::Node(name, parent, UIBuilder::kCenter, at, size.cell);
    Image* background = W::Picture("Bg", cell, UIBuilder::kTop, {0, 0}, {slot, slot}, "bg_cell_common");
    // Icon, epic frame and rare frame are children 0, 1 and 2 of the background and not of the
    // cell. A picture inserted between them would shift the positions the reader counts on.
    W::Picture("Icon", background->transform(), UIBuilder::kCenter, {0, 0}, {slot * 0.8f, slot * 0.8f},
               "item_gold_small_amount");
    W::Picture("FrameEpic", background->transform(), UIBuilder::kCenter, {0, 0}, {frame, frame},
               "frame_epic");
    W::Picture("FrameRare", background->transform(), UIBuilder::kCenter, {0, 0}, {frame, frame},
               "frame_rare");
    // The cell's own children continue here after the background at 0: piece badge 1, amount 2,
    // new mark 3, shine 4, shadow 5, epic glow 6 and rare glow 7.
    W::Picture("Piece", cell, {1, 1}, {0, 0}, {30, 30}, "piece_badge");
    // Starts right under the slot. With a height of 30 it ends at 140 of 186 in the large cell and
    // at 120 of 166 in the small one, leaving 46 in both for the name label of 44.
    W::Plain(UIBuilder::Node("Amount", cell, UIBuilder::kTop, {0, -slot}, {size.cell.x, 30}), 24,
             kLootBoxGold);
    W::Picture("New", cell, {0, 1}, {0, 0}, {30, 30}, "noti_dot");
    // Starts fully transparent, so it stays unseen until its colour is changed.
    W::Picture("Shine", cell, UIBuilder::kTop, {0, 0}, {slot, slot}, "white")->color = Color{1, 1, 1, 0};
    W::Picture("Shadow", cell, UIBuilder::kBottom, {0, -6}, {slot - 10, 8}, "white")->color =
        Color{0, 0, 0, 0.3f};
    // The glows are rings, drawn over the cell.
    W::Picture("GlowEpic", cell, UIBuilder::kTop, {0, 10}, {glow, glow}, "glow_epic");
    W::Picture("GlowRare", cell, UIBuilder::kTop, {0, 10}, {glow, glow}, "glow_rare");
    UIKit::ItemNameLabel(cell, UIBuilder::kBottom, {0, 0}, {size.cell.x, 44}, 20);
    return cell->gameObject();
}

// A press area over a cell that reports presses to the popup's tooltip.
GameObject* PressArea(Transform* parent, const std::string& name, Vector2 at, Vector2 size = kBoxCellSize) {
    RectTransform* rect = UIBuilder::Node(name, parent, UIBuilder::kCenter, at, size);
    // An invisible picture gives the button an area that can be pressed while the cell under it
    // stays in view.
    UIBuilder::AddImage(rect, "white")->color = Color{1, 1, 1, 0};
    rect->gameObject()->AddComponent<Button>();
    rect->gameObject()->AddComponent<BuffTooltip>();
    return rect->gameObject();
}

// Makes a controller with a single state, "Open", that plays the clip of the same name. Only the
// length differs between the popups: 4.5 seconds for one box and 6.8 for five.
std::shared_ptr<const AnimatorController> OpenClip(float seconds) {
    auto made = std::make_shared<AnimatorController>();
    made->clips["Open"] = {"Open", seconds, false, {}};
    made->states = {{"Open", "Open", 1}};
    return made;
}

// Where a result popup draws: over the loot-box screen below its title and box name, which stay in
// view, down to the tab bar; the screen's own box and open buttons are covered.
constexpr float kResultTop = EconomyWidgets::kContentTop + 140;
// The 140 in kResultTop follows from the screen's box name, which ends at 76 + 56 = 132 below the
// top of its content; the popup starts 8 units lower.
constexpr float kResultBarBottom = EconomyWidgets::kContentBottom + 30;
constexpr Vector2 kResultBarSize{680, 110};

// The box picture, the opening effect and animation, the crystals line, the skip tap and its hint,
// shared by both.
template <typename Popup>
RectTransform* ResultPopupBody(GameObject& root, Popup* popup, float clipSeconds, float boxSize) {
    // Works for any popup type that has the fields set below and a SetEndAni method, so renaming
    // one of them in a popup breaks the build here.
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    Image* dimmer = UIBuilder::AddImage(rect, "popup_dimmer");
    Button* skip = rect->gameObject()->AddComponent<Button>();
    // The whole root is the skip button, so the dimmer has to catch presses. The backdrop and the
    // box picture let them through, which makes a tap on either skip the opening too.
    dimmer->raycastTarget = true;
    UIKit::Bind(skip, popup, &Popup::SetEndAni);
    RectTransform* backdrop = UIBuilder::Stretch("Backdrop", rect);
    backdrop->StretchToParent(0, EconomyWidgets::kContentBottom, 0, kResultTop);
    UIBuilder::AddImage(backdrop, "screen_bg")->raycastTarget = false;
    const float boxTop = kResultTop + 20;
    RectTransform* box = UIBuilder::Node("Box", rect, UIBuilder::kTop, {0, -boxTop}, {boxSize, boxSize});
    popup->imgBox = UIBuilder::AddImage(box, "box_classic");
    popup->imgBox->raycastTarget = false;
    // Both faces scale with the box: at 260 each is about 200 by 120 and sits 31 above or below
    // the centre, at 150 it is about 116 by 69 and 18 off the centre.
    Vector2 face{boxSize * 0.77f, boxSize * 0.46f};
    popup->imgFace =
        W::Picture("Face", box, UIBuilder::kCenter, {0, boxSize * 0.12f}, face, "box_face_classic");
    popup->imgFaceVariable =
        W::Picture("FaceVariable", box, UIBuilder::kCenter, {0, -boxSize * 0.12f}, face, "box_face_classic");
    popup->ani = box->gameObject()->AddComponent<Animator>(OpenClip(clipSeconds));
    const float glow = boxSize + 40;
    // The glow is 40 larger than the box and shares its centre. For a box of 260 the offset is
    // boxTop + 130 - 150, so the glow starts 20 above the box and stands out by 20 on each side.
    popup->fx_openBox = W::Picture("fx_openBox", rect, UIBuilder::kTop,
                                   {0, -(boxTop + boxSize / 2 - glow / 2)}, {glow, glow}, "fx_open_box")
                            ->gameObject();
    // The order of these two calls counts: the glow goes to the front of the child list, then the
    // backdrop goes before it. Drawing then runs backdrop, glow, box; the other way round the
    // backdrop would cover the glow.
    popup->fx_openBox->transform()->SetAsFirstSibling();
    backdrop->SetAsFirstSibling();
    RectTransform* crystals = UIBuilder::Node("Crystals", rect, {1, 1}, {-20, -(kResultTop + 10)}, {200, 50});
    W::Picture("Crystal", crystals, {0, 0.5f}, {0, 0}, {40, 40}, "icon_crystal");
    popup->txt_crystal =
        W::Plain(UIBuilder::Node("Crystal", crystals, {1, 0.5f}, {0, 0}, {150, 50}), 30, kCrystal);
    // In the place of the buttons while they are hidden, once a tap skips the opening.
    Text* hint = UIKit::KeyText(
        UIBuilder::Node("txt_tap_to_skip", rect, UIBuilder::kBottom, {0, kResultBarBottom}, kResultBarSize),
        "txt_tap_to_skip", 30);
    hint->raycastTarget = false;
    // The hint has the same place and size as the button bar, so the popup must not show both
    // together.
    popup->skipHint = hint->gameObject();
    popup->prefToolTip = "UI/Tooltip/Tooltip";
    popup->pictures = Pictures();
    return rect;
}

void BuildPopupOpenBox(GameObject& root) {
    auto* popup = root.AddComponent<PopupOpenBox>();
    RectTransform* rect = ResultPopupBody(root, popup, kOpenOneSeconds, 260);
    Vector2 lootSize{420, kBoxCellSize.y};
    // The box starts 20 below kResultTop and is 260 high, so it ends at 280 and the cells at 300
    // keep 20 clear.
    RectTransform* loot = UIBuilder::Node("loot", rect, UIBuilder::kTop, {0, -(kResultTop + 300)}, lootSize);
    RectTransform* areas =
        UIBuilder::Node("tmpLoot", rect, UIBuilder::kTop, {0, -(kResultTop + 300)}, lootSize);
    for (int i = 0; i < PopupOpenBox::kRewards; ++i) {
        // Gives -140, 0 and 140. Cells 120 wide then stand 20 apart, and three steps of 140 make
        // up the 420 of lootSize.
        float x = (i - 1) * 140.0f;
        RewardCell(loot, "Cell" + std::to_string(i), kOneBoxCell, {x, 0});
        // Cells and press areas sit in separate parents of equal size and position, so the same x
        // lines them up and index i means the same reward in both.
        PressArea(areas, "Press" + std::to_string(i), {x, 0});
    }
    popup->loot = loot->gameObject();
    popup->tmpLoot = areas->gameObject();

    RectTransform* bar =
        UIBuilder::Node("g_button", rect, UIBuilder::kBottom, {0, kResultBarBottom}, kResultBarSize);
    // ClosePopup_OnClick is overloaded; the cast picks the form without parameters, which a button
    // press can call.
    UIKit::Bind(UIKit::KeyButton("btnClose", bar, {0, 0.5f}, {20, 0}, {260, 100}, "button_secondary",
                                 "btn_close", 32),
                popup, static_cast<void (PopupOpenBox::*)()>(&PopupOpenBox::ClosePopup_OnClick));
    UIBuilder::Node("Spacer", bar, UIBuilder::kCenter, {0, 0}, {10, 10});
    OpenButtonParts again =
        OpenButton("btnOpenAgain", bar, {1, 0.5f}, {-20, 0}, {260, 110}, "btn_open_1_box", "5", 26);
    UIKit::Bind(again.button, popup, &PopupOpenBox::OpenAnother_OnClick);
    popup->txt_open_free_box = again.free;
    // The lower half as a whole, holding both the price and the free label; the label is also kept
    // on its own above.
    popup->objBtnOpenBox = again.lower->gameObject();
    popup->g_button = bar->gameObject();
}

void BuildPopupOpen5Box(GameObject& root) {
    auto* popup = root.AddComponent<PopupOpen5Box>();
    constexpr float kBox = 150;
    RectTransform* rect = ResultPopupBody(root, popup, kOpenFiveSeconds, kBox);
    // Five columns of 134 by three rows of 172 make a grid of 670 by 516.
    Vector2 gridSize{5 * kFiveBoxPitch.x, 3 * kFiveBoxPitch.y};
    const float gridTop = kResultTop + 20 + kBox + 10;
    RectTransform* loot = UIBuilder::Node("loot", rect, UIBuilder::kTop, {0, -gridTop}, gridSize);
    RectTransform* areas = UIBuilder::Node("g_PosToolTip", rect, UIBuilder::kTop, {0, -gridTop}, gridSize);
    for (int i = 0; i < PopupOpen5Box::kRewards; ++i) {
        // The remainder gives the column and the whole-number division the row, both counted from
        // the centre. Index 0 lands at (-268, 172) top left, 7 at (0, 0) and 14 at (268, -172)
        // bottom right.
        Vector2 at{(i % 5 - 2) * kFiveBoxPitch.x, (1 - i / 5) * kFiveBoxPitch.y};
        RectTransform* slot =
            UIBuilder::Node("Slot" + std::to_string(i), loot, UIBuilder::kCenter, at, kFiveBoxCell.cell);
        // The cell sits centred in a slot of its own size, so here the children of loot are slots
        // and the reward cell is one level deeper than in the one-box popup.
        RewardCell(slot, "Cell", kFiveBoxCell);
        PressArea(areas, "Press" + std::to_string(i), at, kFiveBoxCell.cell);
    }
    popup->loot = loot->gameObject();
    popup->g_PosToolTip = areas->gameObject();

    RectTransform* bar =
        UIBuilder::Node("g_button", rect, UIBuilder::kBottom, {0, kResultBarBottom}, kResultBarSize);
    UIKit::Bind(
        UIKit::KeyButton("btnClose", bar, {0, 0.5f}, {0, 0}, {200, 100}, "button_secondary", "btn_close", 30),
        popup, static_cast<void (PopupOpen5Box::*)()>(&PopupOpen5Box::ClosePopup_OnClick));
    // Builds one of the two repeat buttons, writes its price group and free label into the popup
    // fields passed by reference and returns the button. At offsets of -240 and 0 from the right
    // edge, two buttons of 220 and the close button of 200 fill the bar's 680 with gaps of 20.
    auto again = [&](const char* name, float x, const char* caption, const char* price,
                     Ref<GameObject>& group, Ref<Text>& free) {
        OpenButtonParts made = OpenButton(name, bar, {1, 0.5f}, {x, 0}, {220, 110}, caption, price, 26);
        group = made.price;
        free = made.free;
        return made.button;
    };
    // As on the main screen, these prices are fixed text and must match the amounts the controller
    // charges.
    popup->btnOpen1Box =
        again("btnOpen1Again", -240, "btn_open_1_box", "5", popup->g_buy_1box, popup->txt_1free_box);
    popup->btnOpen5Box =
        again("btnOpen5Again", 0, "btn_open_5_box", "22", popup->g_buy_5box, popup->txt_5free_box);
    // The popup's handlers take the press; the open itself runs in the controller through the
    // callbacks it gave the popup.
    UIKit::Bind(popup->btnOpen1Box.get(), popup, &PopupOpen5Box::Open1Another_OnClick);
    UIKit::Bind(popup->btnOpen5Box.get(), popup, &PopupOpen5Box::Open5Another_OnClick);
    popup->g_button = bar->gameObject();
}
} // namespace

namespace LootBoxTemplates {

// Links each template key to its builder. AddLayers uses the same three keys, so a key missing
// here would leave its layer type without a builder.
void RegisterAll() {
    RegisterUI(kLootBox, BuildLootBox);
    RegisterUI(kPopupOpenBox, BuildPopupOpenBox);
    RegisterUI(kPopupOpen5Box, BuildPopupOpen5Box);
}

// Links each layer type to its template key, which is what lets LayerManager::CreateLayer be
// called with just the type, as the controller does for both popups.
void AddLayers(LayerManager& manager) {
    manager.AddLayerTemplate<LootBoxController>(kLootBox);
    manager.AddLayerTemplate<PopupOpenBox>(kPopupOpenBox);
    manager.AddLayerTemplate<PopupOpen5Box>(kPopupOpen5Box);
}

} // namespace LootBoxTemplates
