/*
 * Builds the screens, rows and effects of quests, daily gifts, buffs and tutorials in code, and
 * registers each builder under a template key. A builder gets a root object, adds child nodes to
 * it, attaches the controlling component, stores the children in that component's fields and binds
 * the buttons to its methods. Templates refer to one another by key, as the quest tab does to its
 * row, so such a field holds a key and no object. Siblings are drawn in the order they are
 * created, which makes the order of the calls part of the layout.
 */
#include "progression/ProgressionTemplates.h"

#include "core/LocalizationManager.h"
#include "core/ui/UIBuilder.h"
#include "core/ui/UIFader.h"
#include "progression/buffs/BuffController.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/buffs/PopupBuffDetail.h"
#include "progression/dailygift/ItemGift.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/dailygift/PopupOpenDailyGift.h"
#include "progression/quests/IQuestMNG.h"
#include "progression/quests/ItemQuest.h"
#include "progression/quests/ItemQuestProgression.h"
#include "progression/quests/PopupQuestProgress.h"
#include "progression/quests/QuestInGame.h"
#include "progression/training/TrainingTemplates.h"
#include "progression/tutorials/TutFocusController.h"
#include "progression/tutorials/Tutorial.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/LayerManager.h"
#include "shell/effects/ChangeSlotItemEffectClaim.h"
#include "shell/effects/CoinEffectController.h"
#include "shell/widgets/UIKit.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <fmt/format.h>

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
// The quest tab's content area: below the header rows, above the tab bar.
constexpr float kQuestTop = 210;
// The row template and the tab's list both take their measures from this, so a change resizes the
// row and the list together.
constexpr Vector2 kQuestRowSize{690, 96};
constexpr float kQuestRowSpacing = 6;
// The day, the good, its name and its amount.
constexpr Vector2 kGiftCellSize{118, 186};
// Five columns of three cells give 15 days. BuildDailyGift centres the grid with the literals 2
// and 1, the middle indexes of 5 and 3, so a new count here needs new literals there.
constexpr int kGiftColumns = 5;
constexpr int kGiftRows = 3;
// The icons sit at -70, 0 and 70. Each is 52 wide, which leaves 18 between neighbours.
constexpr float kBuffIconSpacing = 70;
constexpr float kBuffDetailY = -130;

// A picture that takes no touches, so an icon, glow or cover laid over a control does not catch
// the presses meant for it.
Image* Picture(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
               const std::string& sprite) {
    Image* image = UIBuilder::AddImage(UIBuilder::Node(name, parent, anchor, position, size), sprite);
    image->raycastTarget = false;
    return image;
}

// A bar whose child 0 is the background and child 0 of child 1 the fill.
Slider* Bar(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& back, const std::string& fill) {
    RectTransform* rect = UIBuilder::Node(name, parent, anchor, position, size);
    // Created before the fill area to get the child order stated above, and so that the fill is
    // drawn over it. The other way round the background would hide the fill.
    UIBuilder::AddImage(UIBuilder::Stretch("Background", rect), back)->raycastTarget = false;
    RectTransform* area = UIBuilder::Stretch("Fill Area", rect);
    RectTransform* fillRect = UIBuilder::Stretch("Fill", area);
    UIBuilder::AddImage(fillRect, fill)->raycastTarget = false;
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    // This link ties the slider's value to the visible fill; the pictures themselves know nothing
    // of the value.
    slider->fillRect = fillRect;
    return slider;
}

// A button whose child 0 is its caption.
Button* CaptionButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                      Vector2 size, const std::string& sprite, const std::string& key, int fontSize = 28) {
    return UIKit::KeyButton(name, parent, anchor, position, size, sprite, key, fontSize);
}

// ---- Quest tab ----

void QuestPage(IQuestMNG* tab, RectTransform* root, bool daily) {
    // BuildQuestTab calls this once for each page. The flag picks the node names and the caption
    // key and, at the end, which pair of the tab's fields receives the page and its list. Both
    // pages stretch over the same root and are left active here.
    RectTransform* page = UIBuilder::Stretch(daily ? "g_dailyQuest" : "g_weekQuest", root);
    page->gameObject()->AddComponent<CanvasGroup>();
    page->gameObject()->AddComponent<UIFader>();
    RectTransform* title = UIBuilder::Node("Title", page, UIBuilder::kTop, {0, -kQuestTop}, {680, 56});
    UIKit::KeyText(title, daily ? "btn_tab_quest1" : "btn_tab_quest2", 38)->fontStyle = FontStyle::Bold;
    // The list starts 66 below the top of the title: 56 for the title and a gap of 10. Its height
    // has room for eight rows with their spacing, 8 * (96 + 6) = 816.
    RectTransform* list =
        UIBuilder::Node(daily ? "listViewDailyQuest" : "listViewWeeQuest", page, UIBuilder::kTop,
                        {0, -kQuestTop - 66}, {kQuestRowSize.x, 8 * (kQuestRowSize.y + kQuestRowSpacing)});
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kQuestRowSpacing;
    layout->childAlignment = TextAnchor::UpperCenter;
    (daily ? tab->g_dailyQuest : tab->g_weekQuest) = page->gameObject();
    (daily ? tab->listViewDailyQuest : tab->listViewWeeQuest) = list->gameObject();
}

void BuildQuestTab(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    UIBuilder::AddImage(rect, "quest_bg");
    // Must exist before the QuestPage calls, which write their objects into its fields.
    auto* tab = root.AddComponent<IQuestMNG>();
    QuestPage(tab, rect, true);
    QuestPage(tab, rect, false);
    // Created after both pages, so the notice is drawn over them.
    tab->txtNotiEmtry = UIBuilder::TextNode("txtNotiEmtry", rect, UIBuilder::kCenter, {0, 0}, {640, 80}, 32,
                                            TextAnchor::MiddleCenter);
    tab->templateItemQuest = ProgressionTemplates::kQuestRow;
    tab->toolTipTemplate = "UI/Tooltip/Tooltip";
}

// Builds a row from left to right: the reward slot, the text lines with the bar, and the buttons,
// with the marks of a completed quest on top. The buttons are alternatives that share one place
// and are all left active here, so whoever fills the row has to choose which one shows.
void BuildQuestRow(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, kQuestRowSize);
    auto* row = root.AddComponent<ItemQuest>();
    RectTransform* body = UIBuilder::Stretch("Body", rect);
    row->img_bg_item_quest = UIBuilder::AddImage(body, "quest_row_bg");
    // These are sprite names for a later swap. The unfinished one repeats the picture set just
    // above, so a row put back to unfinished looks as it did when built.
    row->spBgFinish = "quest_row_bg_finish";
    row->spBgUnFinish = "quest_row_bg";

    // Raised by 8 to make room for the amount. In a row 96 high the slot spans 18 to 94 from the
    // bottom and the amount 2 to 28, so the amount overlaps the slot by 10 and is drawn over it,
    // being created later.
    RectTransform* slot = UIBuilder::Node("slotReward", body, {0, 0.5f}, {10, 8}, {76, 76});
    row->slotReward = slot->gameObject();
    row->img_bg_reward = UIBuilder::AddImage(slot, "bg_cell_common");
    row->img_bg_reward->raycastTarget = false;
    row->img_reward = Picture("Icon", slot, UIBuilder::kCenter, {0, 0}, {60, 60}, "item_gold_small_amount");
    row->pieceImg = Picture("Piece", slot, {1, 1}, {0, 0}, {26, 26}, "piece_badge")->gameObject();
    row->lb_reward = UIBuilder::TextNode("Reward", body, {0, 0}, {10, 2}, {76, 26}, 20,
                                         TextAnchor::MiddleCenter, Color{1, 0.84f, 0.3f, 1});

    // Three lines left of the buttons: the title, the description and, on a line of their own, the bar
    // and its counter, so that a long description never runs into the counter.
    row->lb_quest_name =
        UIBuilder::TextNode("QuestName", body, {0, 1}, {100, -4}, {420, 30}, 22, TextAnchor::MiddleLeft);
    row->lb_quest_name->fontStyle = FontStyle::Bold;
    // The name's box ends 34 below the top, just where the description's begins, so a second line
    // would run into the description.
    row->lb_quest_name->wordWrap = false;
    row->lb_decs = UIBuilder::TextNode("Description", body, {0, 1}, {100, -34}, {420, 26}, 20,
                                       TextAnchor::MiddleLeft, Color{0.8f, 0.85f, 0.95f, 1});
    // The widths are tied together: the bar ends at 100 + 300 = 400, the counter runs from 408 to
    // 520, and the buttons begin at 690 - 10 - 150 = 530. Widening one of them means moving the
    // others.
    row->progressQuest =
        Bar("progressQuest", body, {0, 0}, {100, 10}, {300, 18}, "quest_bar_back", "quest_bar_fill");
    // The incomplete pair repeats the names given to Bar above, so it restores the look the bar
    // was built with.
    row->spBGIncomplete = "quest_bar_back";
    row->spSliderInComplete = "quest_bar_fill";
    row->spBGComplete = "quest_bar_back_done";
    row->spSliderComplete = "quest_bar_fill_done";
    row->lb_progress =
        UIBuilder::TextNode("Progress", body, {0, 0}, {408, 6}, {112, 26}, 20, TextAnchor::MiddleLeft);

    // One anchor, offset and size for the claim, go, watch, open and disabled variants, so that
    // the spot does not jump when one replaces another.
    Vector2 right{1, 0.5f}, at{-10, 0}, size{150, 60};
    // Created before the buttons so that it glows from behind them. At 166 by 74 it reaches 7 past
    // a button above and below, 6 on the right and 10 on the left.
    row->fxQuestAds = Picture("fxQuestAds", body, right, {-4, 0}, {166, 74}, "quest_ads_glow")->gameObject();
    row->btn_claim = CaptionButton("btnClaim", body, right, at, size, "button_claim", "btn_claim");
    row->btnDoing = CaptionButton("btnGo", body, right, at, size, "button_go", "btn_go");
    row->btnDoing->gameObject()->AddComponent<BuffTooltip>();
    row->btnWatchAds =
        UIBuilder::AddButton(UIBuilder::Node("btnWatch", body, right, at, size), "button_watch", "");
    UIBuilder::Label(row->btnWatchAds->transform(), "", 24)->fontStyle = FontStyle::Bold;
    row->btn_open = CaptionButton("btnOpen", body, right, at, size, "button_go", "btn_open");
    // Only a picture with a caption and no Button component: it fills the place of the claim
    // button but has nothing to press.
    RectTransform* placeholder = UIBuilder::Node("btnClaimDisabled", body, right, at, size);
    UIBuilder::AddImage(placeholder, "button_disabled")->raycastTarget = false;
    UIKit::KeyLabel(placeholder, "btn_claim_disabled", 28);
    row->btn_claim_disabled = placeholder->gameObject();

    // Stretched over the whole body and created after the buttons, so it covers them. With
    // raycastTarget off, a press still gets through to the button beneath.
    row->img_hover_done = UIBuilder::AddImage(UIBuilder::Stretch("img_hover_done", body), "quest_done_cover");
    row->img_hover_done->raycastTarget = false;
    row->txt_completed = UIKit::KeyText(UIBuilder::Node("txt_completed", body, right, {-20, 0}, {200, 50}),
                                        "txt_completed", 28, Color{0.55f, 1, 0.5f, 1});
    row->img_stick_finish = Picture("img_stick_finish", body, right, {-220, 0}, {64, 64}, "quest_done_stamp");

    // One row template serves both the daily and the achievement list, so the claim button gets a
    // focus controller for each tutorial. The two calls differ only in the tutorial they name.
    row->dailyQuestTutFocusController =
        TutFocusController::Create(row->btn_claim->transform(), {TutorialData::DailyQuest}, 2, 0, true);
    row->achievementTutFocusController =
        TutFocusController::Create(row->btn_claim->transform(), {TutorialData::Achievement}, 2, 0, true);

    row->templateFxGold = ProgressionTemplates::kClaimEffectGold;
    row->templateFxCrystal = ProgressionTemplates::kClaimEffectCrystal;
    row->templateFxClaimQuestMisc = ProgressionTemplates::kClaimEffectMisc;
    UIKit::Bind(row->btn_claim.get(), row, &ItemQuest::CLaim_OnClick);
    // Go and watch run the same method, so a change to Doing_OnClick affects both buttons.
    UIKit::Bind(row->btnDoing.get(), row, &ItemQuest::Doing_OnClick);
    UIKit::Bind(row->btnWatchAds.get(), row, &ItemQuest::Doing_OnClick);
    UIKit::Bind(row->btn_open.get(), row, &ItemQuest::Open_OnClick);
}

// A claimed gold or crystal reward: a handful of its coins that fly to their counter.
void BuildClaimEffect(GameObject& root, const std::string& sprite, REWARD_QUEST kind) {
    // Gold and crystal differ only in the sprite and in the kind stored on the controller; the two
    // have to be passed as a matching pair.
    RectTransform* rect = UIBuilder::RootRect(root, {120, 120});
    // Spreads five coins 15 apart from x -30 to 30 in a zigzag: even ones at y -10, odd ones at y
    // 10. For i = 3 that gives x = -30 + 45 = 15 and y = 20 - 10 = 10.
    for (int i = 0; i < 5; ++i)
        Picture(fmt::format("Icon{}", i), rect, UIBuilder::kCenter, {-30.f + 15 * i, (i % 2) * 20.f - 10},
                {44, 44}, sprite);
    root.AddComponent<CoinEffectController>()->rwQuest = kind;
}

// Any other reward travels in its slot, both pictures set from the item when the claim is made.
void BuildClaimEffectMisc(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {90, 90});
    Image* slot = Picture("Slot", rect, UIBuilder::kCenter, {0, 0}, {86, 86}, "bg_cell_common");
    // A child of the slot and not of the root, so it moves and scales along with the slot. The
    // gold picture is only a starting value.
    Picture("Icon", slot->transform(), UIBuilder::kCenter, {0, 0}, {70, 70}, "item_gold_small_amount");
    slot->gameObject()->AddComponent<ChangeSlotItemEffectClaim>();
    root.AddComponent<CoinEffectController>()->rwQuest = REWARD_QUEST::OTHER;
}

// A caption of the language tables for a template that the level scene builds while its managers may
// not be awake yet (so the localisation service is asked through its manager, which is always there).
Text* SceneKeyLabel(Transform* parent, const std::string& key, int fontSize) {
    // The node takes the language key as its name and carries the Localize tag, so the key can
    // still be read from the object once the text has been resolved.
    RectTransform* rect = UIBuilder::Stretch(key, parent);
    rect->gameObject()->setTag("Localize");
    // The text is looked up once, while the template is being built, in the language that is
    // current then.
    Text* text = UIBuilder::AddText(
        rect, Localization::LocalizationManager::Instance()->GetLocalizedValue(key), fontSize);
    text->raycastTarget = false;
    text->fontStyle = FontStyle::Bold;
    return text;
}

// ---- In-level quest screens ----

void BuildQuestProgress(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {660, 900}, "txt_tab_quest");
    auto* popup = root.AddComponent<PopupQuestProgress>();
    // Eight rows of 76 with gaps of 8 take 8 * 76 + 7 * 8 = 664 and fit into the height of 680. A
    // ninth would need 748 and run past the list's lower edge towards the close button.
    RectTransform* list = UIBuilder::Node("listViewQuest", panel, UIBuilder::kTop, {0, -110}, {620, 680});
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = TextAnchor::UpperCenter;
    popup->listViewQuest = list->gameObject();
    popup->templateItemQuestProgress = ProgressionTemplates::kQuestProgressRow;
    Button* close = CaptionButton("btnClose", panel, UIBuilder::kBottom, {0, 24}, {240, 70}, "button_primary",
                                  "btn_close");
    UIKit::Bind(close, popup, &PopupQuestProgress::Close_OnClick);
}

void BuildQuestProgressRow(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {620, 76});
    UIBuilder::AddImage(rect, "quest_row_bg")->raycastTarget = false;
    auto* row = root.AddComponent<ItemQuestProgression>();
    // Name and counter share a line: the name ends at 14 + 460 = 474 and the counter begins at 620
    // - 14 - 130 = 476, so neither can grow without shrinking the other.
    row->txt_quest_name =
        UIBuilder::TextNode("QuestName", rect, {0, 1}, {14, -4}, {460, 36}, 22, TextAnchor::MiddleLeft);
    row->txt_prog =
        UIBuilder::TextNode("ProgressText", rect, {1, 1}, {-14, -4}, {130, 36}, 22, TextAnchor::MiddleRight);
    // The width of 592 is the row's 620 less a margin of 14 on either side.
    row->progSlider =
        Bar("progSlider", rect, {0, 0}, {14, 10}, {592, 18}, "quest_bar_back", "quest_bar_fill");
}

void BuildQuestInGame(GameObject& root) {
    // Below the wave banner, so that the wave number and the rating stay readable while it shows.
    RectTransform* rect = UIBuilder::RootRect(root, {620, 130});
    rect->setAnchoredPosition({0, 110});
    UIBuilder::AddImage(rect, "quest_notice_bg")->raycastTarget = false;
    SceneKeyLabel(UIBuilder::Node("Title", rect, UIBuilder::kTop, {0, -8}, {600, 44}), "txt_quest_finished",
                  28);
    auto* notice = root.AddComponent<QuestInGame>();
    notice->questRequire = UIBuilder::TextNode("questRequire", rect, UIBuilder::kBottom, {0, 12}, {600, 60},
                                               24, TextAnchor::MiddleCenter);
    // The root itself is switched off once everything is wired, so showing the notice means
    // activating the root and not one of its children.
    root.SetActive(false);
}

// ---- Daily gift ----

void BuildGiftCell(ItemGift* cell, RectTransform* rect) {
    // The rect that BuildDailyGift made serves as both the cell's background and the parent of its
    // parts. The background starts with the same picture as spNormal, the state of a day that
    // cannot be claimed.
    cell->img_Item = UIBuilder::AddImage(rect, "gift_cell");
    cell->img_Item->raycastTarget = false;
    cell->spAbleClaim = "gift_cell_claimable";
    cell->spNormal = "gift_cell";
    cell->spFinish = "gift_taken";
    // The glow is 16 larger than the cell each way, 134 by 202 against 118 by 186, so 8 of it
    // shows past every edge.
    cell->fxCurDay =
        Picture("fxCurDay", rect, UIBuilder::kCenter, {0, 0}, kGiftCellSize + Vector2{16, 16}, "gift_glow")
            ->gameObject();
    // Holds the glow behind the cell's other parts even if a part is ever created before it.
    cell->fxCurDay->transform()->SetAsFirstSibling();
    cell->lb_Day =
        UIBuilder::TextNode("Day", rect, UIBuilder::kTop, {0, -4}, {110, 30}, 22, TextAnchor::MiddleCenter);
    cell->img_Slot = Picture("img_Slot", rect, UIBuilder::kTop, {0, -34}, {78, 78}, "bg_cell_common");
    cell->img_Reward =
        Picture("img_Reward", rect, UIBuilder::kTop, {0, -42}, {62, 62}, "item_gold_small_amount");
    cell->img_peice = Picture("img_peice", rect, UIBuilder::kTop, {28, -34}, {26, 26}, "piece_badge");
    cell->lb_Name = UIKit::ItemNameLabel(rect, UIBuilder::kBottom, {0, 34}, {112, 40}, 16);
    cell->lb_Sum = UIBuilder::TextNode("Sum", rect, UIBuilder::kBottom, {0, 6}, {110, 30}, 22,
                                       TextAnchor::MiddleCenter, Color{1, 0.84f, 0.3f, 1});
    cell->objTimer = Picture("objTimer", rect, {1, 0}, {-4, 4}, {24, 24}, "gift_timer")->gameObject();
    // As large as the cell and created last, so it lies over the day, the reward and the amount. A
    // part added after this line would show on top of the cover.
    cell->img_Cover = Picture("img_Cover", rect, UIBuilder::kCenter, {0, 0}, kGiftCellSize, "gift_taken");
}

void BuildDailyGift(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {680, 820}, "txt_daily_gift_title");
    auto* popup = root.AddComponent<PopupDailyGift>();
    RectTransform* columns = UIBuilder::Node("gColunmGift", panel, UIBuilder::kCenter, {0, 0}, {660, 600});
    popup->gColunmGift = columns->gameObject();
    for (int c = 0; c < kGiftColumns; ++c) {
        // The middle column has c = 2 and sits at 0. With a step of 118 + 10 = 128 the five stand
        // at -256, -128, 0, 128 and 256, which spans 630 of the 660 available.
        RectTransform* column =
            UIBuilder::Node("Column" + std::to_string(c), columns, UIBuilder::kCenter,
                            {(c - 2) * (kGiftCellSize.x + 10), 0}, {kGiftCellSize.x, 520});
        for (int r = 0; r < kGiftRows; ++r) {
            // Days run down a column before they move to the next: c = 1 and r = 2 give 1 * 3 + 2
            // = 5. That index goes into idGift counted from 0, while the node's name counts from 1
            // and becomes Day6.
            int day = c * kGiftRows + r;
            // Row 0 is the top one: 1 - r gives 1, 0 and -1, and with a step of 186 + 16 = 202 the
            // cells stand at 202, 0 and -202.
            RectTransform* rect = UIBuilder::Node("Day" + std::to_string(day + 1), column, UIBuilder::kCenter,
                                                  {0, (1 - r) * (kGiftCellSize.y + 16)}, kGiftCellSize);
            auto* cell = rect->gameObject()->AddComponent<ItemGift>();
            cell->idGift = day;
            BuildGiftCell(cell, rect);
        }
    }
    popup->btnClaim = CaptionButton("btnClaim", panel, UIBuilder::kBottom, {0, 30}, {280, 80}, "button_claim",
                                    "btn_claim", 34);
    UIKit::Bind(popup->btnClaim.get(), popup, &PopupDailyGift::Claim_OnClick);
    Button* close = UIBuilder::AddButton(UIBuilder::Node("btnClose", panel, {1, 1}, {-10, -10}, {64, 64}),
                                         "button_close", "X", 32);
    UIKit::Bind(close, popup, &PopupDailyGift::Close_OnClick);

    // A child of the root and not of the panel, created after the panel, so its dimmer covers the
    // whole popup, the claim and close buttons included.
    RectTransform* view = UIBuilder::Stretch("PopupOpenDailyGift", UIBuilder::RootRect(root));
    UIBuilder::AddImage(view, "popup_dimmer");
    auto* gift = view->gameObject()->AddComponent<PopupOpenDailyGift>();
    RectTransform* box = UIBuilder::Node("Box", view, UIBuilder::kCenter, {0, 0}, {420, 460});
    UIBuilder::AddImage(box, "popup_panel");
    UIKit::KeyText(UIBuilder::Node("Title", box, UIBuilder::kTop, {0, -20}, {380, 60}),
                   "txt_daily_gift_received", 36)
        ->fontStyle = FontStyle::Bold;
    gift->img_slotShip =
        Picture("img_slotShip", box, UIBuilder::kCenter, {0, 30}, {150, 150}, "bg_cell_common");
    // Shares its centre with the slot and is created after it, so the 120 picture lies on the 150
    // slot with a rim of 15 around it.
    gift->img_reward =
        Picture("img_reward", box, UIBuilder::kCenter, {0, 30}, {120, 120}, "item_gold_small_amount");
    gift->img_timer = Picture("img_timer", box, UIBuilder::kCenter, {60, 90}, {30, 30}, "gift_timer");
    gift->txt_sum = UIBuilder::TextNode("Amount", box, UIBuilder::kCenter, {0, -80}, {300, 50}, 36,
                                        TextAnchor::MiddleCenter, Color{1, 0.84f, 0.3f, 1});
    Button* ok =
        CaptionButton("btnOk", box, UIBuilder::kBottom, {0, 24}, {220, 70}, "button_primary", "btn_ok", 32);
    UIKit::Bind(ok, gift, &PopupOpenDailyGift::Close_OnClick);
    // The view is hidden on the next line, so this reference is the popup's direct way to fill it
    // and show it later.
    popup->popupOpenGift = gift;
    view->gameObject()->SetActive(false);
}

// ---- Buffs ----

GameObject* BuffIcon(const std::string& name, Transform* parent, float x, const std::string& sprite) {
    // The returned object is the whole icon, with the bar as its child and the tooltip component
    // on itself. Unlike Picture, this does not switch raycastTarget off on the image that shares
    // the object with BuffTooltip.
    RectTransform* rect = UIBuilder::Node(name, parent, UIBuilder::kCenter, {x, 0}, {52, 52});
    UIBuilder::AddImage(rect, sprite);
    Bar("Slider", rect, UIBuilder::kBottom, {0, -10}, {52, 8}, "buff_bar_back", "buff_bar_fill");
    rect->gameObject()->AddComponent<BuffTooltip>();
    return rect->gameObject();
}

void BuildBuffBar(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    auto* bar = root.AddComponent<BuffController>();
    bar->spBuffGoldBoostActive = "item_gold_boost";
    bar->spBuffGoldBoostInActive = "buff_gold_boost_off";
    // Starts in the inactive picture, the same name as spBuffGoldBoostInActive. Only this icon has
    // an active and inactive pair; the other two have a single picture each.
    bar->buffGoldBoost = BuffIcon("buffGoldBoost", rect, -kBuffIconSpacing, "buff_gold_boost_off");
    bar->buffHeroGalaxy = BuffIcon("buffHeroGalaxy", rect, 0, "item_hero_galaxy");
    bar->buffBravePilot = BuffIcon("buffBravePilot", rect, kBuffIconSpacing, "item_brave_pilot");

    RectTransform* detail =
        UIBuilder::Node("popupBuff", rect, UIBuilder::kCenter, {0, kBuffDetailY}, {420, 200});
    UIBuilder::AddImage(detail, "tooltip_bg");
    auto* popup = detail->gameObject()->AddComponent<PopupBuffDetail>();
    popup->img_slot_buff = Picture("img_slot_buff", detail, {0, 0.5f}, {14, 10}, {90, 90}, "bg_cell_common");
    // Centred in its slot: 14 + (90 - 70) / 2 = 24. The texts start at 120, clear of the slot's
    // right edge at 104.
    popup->img_buff = Picture("img_buff", detail, {0, 0.5f}, {24, 10}, {70, 70}, "item_gold_boost");
    popup->lb_name =
        UIBuilder::TextNode("Name", detail, {0, 1}, {120, -12}, {280, 40}, 28, TextAnchor::MiddleLeft);
    popup->lb_name->fontStyle = FontStyle::Bold;
    popup->lb_desc =
        UIBuilder::TextNode("Desc", detail, {0, 1}, {120, -56}, {280, 70}, 22, TextAnchor::MiddleLeft);
    popup->lb_left_time = UIBuilder::TextNode("LeftTime", detail, {0, 0}, {120, 14}, {280, 36}, 24,
                                              TextAnchor::MiddleLeft, Color{0.55f, 1, 0.5f, 1});
    Button* close = UIBuilder::AddButton(UIBuilder::Node("btnClose", detail, {1, 1}, {-6, -6}, {40, 40}),
                                         "button_close", "X", 22);
    UIKit::Bind(close, popup, &PopupBuffDetail::Close_OnClick);
    bar->popupBuff = detail->gameObject();
}

// ---- Tutorials ----

void BuildTutorialOverlay(GameObject& root, bool home) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    // A clear cover: the flags guide the screens, the overlay itself takes no touch.
    UIBuilder::AddImage(rect, "white", Color{0, 0, 0, 0})->raycastTarget = false;
    // One builder serves two templates, and this flag is the only difference between them: true
    // under kTutorialUnlock, false under kTutorialUnlockHud.
    root.AddComponent<TutorialUnlock>()->isHomeOverlay = home;
}

void BuildTutFocus(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    auto* focus = root.AddComponent<TutFocusController>();
    // Hangs on the lower right corner and is shifted 10 outwards both ways, so it sticks out a
    // little and leaves more of the target visible.
    RectTransform* pointer = UIBuilder::Node("Pointer", rect, {1, 0}, {10, -10}, {60, 60});
    UIBuilder::AddImage(pointer, "tut_pointer")->raycastTarget = false;
    focus->focusObject = pointer->gameObject();
    // Only the pointer is switched off. The root stays active, so the controller on it can still
    // run and turn the pointer on.
    pointer->gameObject()->SetActive(false);
}

// ---- First-level tutorial ----

void BuildLevelTutorial(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    auto* tutorial = root.AddComponent<Tutorial>();
    RectTransform* panel = UIBuilder::Stretch("pointerPanel", rect);
    tutorial->pointerCanvas = panel->gameObject()->AddComponent<CanvasGroup>();
    // The group applies to the panel and everything in it, so touches reach the level while the
    // pointer is shown.
    tutorial->pointerCanvas->blocksRaycasts = false;
    RectTransform* pointer = UIBuilder::Node("pointer", panel, UIBuilder::kCenter, {0, 0}, {90, 90});
    UIBuilder::AddImage(pointer, "tut_pointer")->raycastTarget = false;
    tutorial->pointerPanel = panel->gameObject();
    tutorial->pointer = pointer->gameObject();
    // As with the focus pointer, the parts are hidden and the root is not, so the Tutorial
    // component stays active and can show them through its fields.
    panel->gameObject()->SetActive(false);
    // A sibling of the pointer panel and not its child, so either hint can show while the other is
    // hidden.
    RectTransform* kill = UIBuilder::Node("killAllEnemy", rect, UIBuilder::kCenter, {0, 120}, {620, 140});
    UIBuilder::AddImage(kill, "quest_notice_bg")->raycastTarget = false;
    SceneKeyLabel(kill, "txt_tut_kill_all_enemy", 40);
    tutorial->killAllEnemy = kill->gameObject()->AddComponent<CanvasGroup>();
    tutorial->killAllEnemy->blocksRaycasts = false;
    kill->gameObject()->SetActive(false);
}

} // namespace

namespace ProgressionTemplates {

void RegisterAll() {
    // Later calls return at once, so no builder is registered twice. The flag is set before the
    // work, which also stops a call that comes back here while the registration is running. It is
    // a plain bool without a lock.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterUI(kTutFocus, BuildTutFocus);
    RegisterUI(kQuestTab, BuildQuestTab);
    RegisterUI(kQuestRow, BuildQuestRow);
    // The lambda supplies the sprite and the kind, since a registered builder receives only the
    // root.
    RegisterUI(kClaimEffectGold, [](GameObject& root) {
        BuildClaimEffect(root, "item_gold_small_amount", REWARD_QUEST::GOLD);
    });
    RegisterUI(kClaimEffectCrystal, [](GameObject& root) {
        BuildClaimEffect(root, "item_crystal_small_amount", REWARD_QUEST::CRYSTAL);
    });
    RegisterUI(kClaimEffectMisc, BuildClaimEffectMisc);
    RegisterUI(kQuestProgress, BuildQuestProgress);
    RegisterUI(kQuestProgressRow, BuildQuestProgressRow);
    RegisterUI(kQuestInGame, BuildQuestInGame);
    RegisterUI(kDailyGift, BuildDailyGift);
    RegisterUI(kBuffBar, BuildBuffBar);
    RegisterUI(kTutorialUnlock, [](GameObject& root) { BuildTutorialOverlay(root, true); });
    RegisterUI(kTutorialUnlockHud, [](GameObject& root) { BuildTutorialOverlay(root, false); });
    RegisterUI(kLevelTutorial, BuildLevelTutorial);
    // The training templates come along here, so a caller of this function need not register them
    // separately.
    TrainingTemplates::RegisterAll();
}

// Ties each layer type to the key of its template. The keys must match those used in RegisterAll,
// since the manager is given a key here and no builder.
void AddLayers(LayerManager& manager) {
    manager.AddLayerTemplate<IQuestMNG>(kQuestTab);
    manager.AddLayerTemplate<PopupDailyGift>(kDailyGift);
    manager.AddLayerTemplate<PopupQuestProgress>(kQuestProgress);
}

} // namespace ProgressionTemplates
