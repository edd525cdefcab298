/*
 * Builds the object trees of the pilot tab, the older skill list and that list's cell, and
 * registers each builder under a template key. The builders only lay out nodes, fill the
 * components' refs and bind the buttons; levels, costs and most texts arrive later, when the
 * components run. Several components find their parts by child order, so the order of the calls
 * below is part of the contract.
 */
#include "progression/training/TrainingTemplates.h"

#include "core/ui/UIBuilder.h"
#include "progression/ProgressionTemplates.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/training/ItemPilotTraining.h"
#include "progression/training/ItemTraining.h"
#include "progression/training/PilotTrainingController.h"
#include "progression/training/PopupDetailTraining.h"
#include "progression/training/TabPilotTraining.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/widgets/UIKit.h"

#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
// Rows are 90 high and 104 apart, which leaves 14 between them.
constexpr float kRowStep = 104;
constexpr int kTrainings = 5;
// The detail card along the bottom; the rows scroll in the space above it.
constexpr float kDetailBottom = 10;
constexpr float kDetailHeight = 300;
constexpr float kGridMargin = 10;
constexpr float kRankSpacing = 190;
constexpr Vector2 kCellSize{90, 90};

// For decoration only: with raycastTarget off, the picture lets a click through to whatever lies
// under it, such as the button of a rank cell.
Image* Picture(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
               const std::string& sprite) {
    Image* image = UIBuilder::AddImage(UIBuilder::Node(name, parent, anchor, position, size), sprite);
    image->raycastTarget = false;
    return image;
}

// One training's row: the line (a segment per gap) first, then the three rank cells.
GameObject* TrainingRow(RectTransform* parent, TRANING_TYPE type, float y) {
    // Returns the rank 1 cell, which the caller may use as the first selection.
    RectTransform* row = UIBuilder::Node("Row" + std::to_string(static_cast<int>(type)), parent,
                                         UIBuilder::kTop, {0, y}, {600, kCellSize.y});
    // The line has to be the row's first child, because ItemPilotTraining::FindParts takes child 0
    // of the cell's parent as lineRank.
    RectTransform* line = UIBuilder::Stretch("lineRank", row);
    // Cells are centred at -190, 0 and 190 and are 90 wide, so each gap is 100 wide with its
    // middle at -95 or 95. Segment 0 must come first: UpdateUI colours it at level 2 and segment 1
    // at level 3.
    for (int gap = 0; gap < 2; ++gap)
        Picture("Segment" + std::to_string(gap), line, UIBuilder::kCenter, {(gap - 0.5f) * kRankSpacing, 0},
                {kRankSpacing - kCellSize.x, 8}, "white");
    GameObject* first = nullptr;
    for (int rank = 1; rank <= 3; ++rank) {
        RectTransform* rect = UIBuilder::Node("Rank" + std::to_string(rank), row, UIBuilder::kCenter,
                                              {(rank - 2) * kRankSpacing, 0}, kCellSize);
        // ItemPilotTraining reads its children by index: Slot 0, Card 1, NextMark 2. A node added
        // before or between them would receive the wrong sprite or be switched off as the mark.
        UIBuilder::AddImage(UIBuilder::Stretch("Slot", rect), "training_slot_off");
        Picture("Card", rect, UIBuilder::kCenter, {0, 0}, {70, 70}, "training_gun_off");
        Picture("NextMark", rect, {1, 1}, {6, 6}, {28, 28}, "training_next_mark");
        // TabPilotTraining::Start looks for the Button on the same object as the ItemPilotTraining
        // and skips cells that have none.
        rect->gameObject()->AddComponent<Button>();
        auto* cell = rect->gameObject()->AddComponent<ItemPilotTraining>();
        cell->tranining_type = type;
        cell->levelPilot = rank;
        if (rank == 1)
            first = rect->gameObject();
    }
    return first;
}

// The rows in a view of their own between the top and the detail card, so that a screen too short for
// all five still reaches the last ones by dragging.
RectTransform* TrainingGrid(RectTransform* tab) {
    RectTransform* view = UIBuilder::Stretch("GridView", tab);
    // The bottom inset is 10 + 300 + 10 = 320, which keeps the view clear of the detail card and
    // one margin above it.
    view->StretchToParent(0, kDetailBottom + kDetailHeight + kGridMargin, 0, kGridMargin);
    // Alpha 0 keeps this picture unseen, yet gives the view a graphic of its own, so that a drag
    // can also begin between the cells.
    UIBuilder::AddImage(view, "white")->color = Color{1, 1, 1, 0};
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The height is 5 * 104 + 10 = 530, enough for all the rows; a shorter view scrolls.
    RectTransform* grid =
        UIBuilder::Node("Grid", view, UIBuilder::kTop, {0, 0}, {720, kTrainings * kRowStep + kGridMargin});
    scroll->content = grid;
    return grid;
}

void BuildPilotTab(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    UIBuilder::AddImage(rect, "training_bg");
    auto* tab = root.AddComponent<TabPilotTraining>();
    RectTransform* grid = TrainingGrid(rect);
    // The index is cast straight to TRANING_TYPE, so the enumerators must run from 0 to 4 without
    // gaps. Rows start at y -10, -114, -218, -322 and -426.
    for (int t = 0; t < kTrainings; ++t) {
        GameObject* first = TrainingRow(grid, static_cast<TRANING_TYPE>(t), -kGridMargin - t * kRowStep);
        // The frame first lands here, so this row should be the training that
        // TabPilotTraining::Start selects, PILOT_GUN.
        if (t == 0)
            tab->firstCell = first;
    }
    // In the grid, so that it scrolls with the cell it marks.
    tab->img_select_training =
        Picture("img_select_training", grid, UIBuilder::kCenter, {0, 0}, {108, 108}, "training_select")
            ->gameObject();

    RectTransform* detail =
        UIBuilder::Node("Detail", rect, UIBuilder::kBottom, {0, kDetailBottom}, {690, kDetailHeight});
    UIBuilder::AddImage(detail, "training_detail_bg")->raycastTarget = false;
    // These sprites are placeholders until ItemOnClick replaces them with those of the selected
    // rank. The card is added after the slot so that it lies on top.
    tab->img_cur_slot_card =
        Picture("img_cur_slot_card", detail, {0, 1}, {20, -20}, {120, 120}, "training_slot_off");
    tab->img_cur_card = Picture("img_cur_card", detail, {0, 1}, {30, -30}, {100, 100}, "training_gun_off");
    tab->txt_name_training = UIBuilder::TextNode("TrainingName", detail, {0, 1}, {160, -16}, {400, 44}, 30,
                                                 TextAnchor::MiddleLeft);
    tab->txt_name_training->fontStyle = FontStyle::Bold;
    tab->txt_desc_training = UIBuilder::TextNode("TrainingDesc", detail, {0, 1}, {160, -64}, {500, 80}, 22,
                                                 TextAnchor::MiddleLeft);
    Picture("CardIcon", detail, {0, 0}, {20, 96}, {44, 44}, "item_training_card");
    tab->txt_sum_card =
        UIBuilder::TextNode("CardCount", detail, {0, 0}, {70, 96}, {120, 44}, 28, TextAnchor::MiddleLeft);
    tab->txt_status_learned = UIBuilder::TextNode("StatusLearned", detail, UIBuilder::kBottom, {0, 24},
                                                  {640, 50}, 26, TextAnchor::MiddleCenter);
    // Title, icon and cost are children of the button, so when ItemOnClick deactivates btnLearn
    // they vanish with it. The title and cost are separate texts because ItemOnClick sets and
    // colours each one.
    RectTransform* learn = UIBuilder::Node("btnLearn", detail, {1, 0}, {-20, 20}, {240, 84});
    tab->btnLearn = UIBuilder::AddButton(learn, "button_claim", "");
    tab->txt_title_btn_learn = UIBuilder::TextNode("LearnTitle", learn, UIBuilder::kTop, {0, -4}, {230, 44},
                                                   30, TextAnchor::MiddleCenter);
    tab->txt_title_btn_learn->fontStyle = FontStyle::Bold;
    Picture("CostIcon", learn, UIBuilder::kBottom, {-30, 6}, {30, 30}, "item_training_card");
    tab->txt_card_require = UIBuilder::TextNode("CardRequire", learn, UIBuilder::kBottom, {20, 6}, {60, 30},
                                                24, TextAnchor::MiddleLeft);
    UIKit::Bind(tab->btnLearn.get(), tab, &TabPilotTraining::Learn_OnClick);
    // Learn_OnClick advances this tutorial step before it spends any cards.
    tab->pilotTrainingTutFocusController =
        TutFocusController::Create(learn, {TutorialData::PilotTraining}, 2, 0, true);
    RectTransform* area = UIBuilder::Node("areaToolTip", detail, {1, 1}, {-16, -16}, {56, 56});
    UIBuilder::AddButton(area, "button_info", "?", 30);
    // BuffTooltip must sit on the very object stored in areaToolTip, where TabPilotTraining::Start
    // looks for it to attach the show and hide callbacks.
    area->gameObject()->AddComponent<BuffTooltip>();
    tab->areaToolTip = area->gameObject();
    tab->toolTipTemplate = "UI/Tooltip/Tooltip";
    // Same anchor, position and size as img_cur_card, so the flash plays right over the selected
    // card. It stays inactive until Learn_OnClick starts the animation.
    tab->aniLearning =
        Picture("aniLearning", detail, {0, 1}, {30, -30}, {100, 100}, "training_learn_flash")->gameObject();
    tab->aniLearning->SetActive(false);
}

void BuildOlderSkillList(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    auto* list = root.AddComponent<PilotTrainingController>();
    RectTransform* cells = UIBuilder::Node("listTraining", rect, UIBuilder::kTop, {0, -220}, {680, 700});
    // The layout group stacks the cells that LoadContentView adds under this node, so they need no
    // positions of their own.
    cells->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 8;
    list->listTraining = cells->gameObject();
    // The key must be the one RegisterAll uses for BuildOlderSkillCell, or the controller finds no
    // cell to instantiate.
    list->templateItemTraining = TrainingTemplates::kOlderSkillCell;
    // The height of 566 equals PopupDetailTraining::kHeightWithoutDetail. The popup is left active
    // here and is hidden by the controller's Start.
    RectTransform* popup =
        UIBuilder::Node("PopupDetailTraining", rect, UIBuilder::kCenter, {0, 0}, {640, 566});
    UIBuilder::AddImage(popup, "popup_panel");
    auto* detail = popup->gameObject()->AddComponent<PopupDetailTraining>();
    // The background is the popup's own rect, so SetViewDetailPopup resizes the whole popup, and
    // the two stretched views follow.
    detail->bgSliced = popup;
    detail->g_not_upgrade = UIBuilder::Stretch("g_not_upgrade", popup)->gameObject();
    detail->g_can_upgrade = UIBuilder::Stretch("g_can_upgrade", popup)->gameObject();
    Button* close = UIBuilder::AddButton(UIBuilder::Node("btnClose", popup, {1, 1}, {-10, -10}, {64, 64}),
                                         "button_close", "X", 30);
    UIKit::Bind(close, detail, &PopupDetailTraining::Close_Onclick);
    list->popupDetail = detail;
}

void BuildOlderSkillCell(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {680, 100});
    UIBuilder::AddImage(rect, "quest_row_bg")->raycastTarget = false;
    auto* cell = root.AddComponent<ItemTraining>();
    RectTransform* bar = UIBuilder::Node("sliderCard", rect, {0, 0.5f}, {20, 0}, {300, 18});
    UIBuilder::AddImage(UIBuilder::Stretch("Background", bar), "quest_bar_back")->raycastTarget = false;
    RectTransform* fill = UIBuilder::Stretch("Fill", bar);
    UIBuilder::AddImage(fill, "quest_bar_fill")->raycastTarget = false;
    // Only the fill is wired here; the upper end of the range is the skill's card requirement, set
    // by InitContentWithId.
    cell->sliderCard = bar->gameObject()->AddComponent<Slider>();
    cell->sliderCard->fillRect = fill;
    // The two buttons are 150 wide and 164 apart, which leaves a gap of 14.
    Button* train =
        UIKit::KeyButton("btnTrain", rect, {1, 0.5f}, {-180, 0}, {150, 60}, "button_claim", "btn_up", 26);
    UIKit::Bind(train, cell, &ItemTraining::Training_OnClick);
    Button* more = UIBuilder::AddButton(UIBuilder::Node("btnMore", rect, {1, 0.5f}, {-16, 0}, {150, 60}),
                                        "button_info", "?", 28);
    UIKit::Bind(more, cell, &ItemTraining::GetMore_OnClick);
}

} // namespace

namespace TrainingTemplates {
// Has to run before any of these keys is loaded; the older list, for one, loads its cell template
// by key in Start and stays empty without it.
void RegisterAll() {
    RegisterUI(ProgressionTemplates::kPilotTrainingTab, BuildPilotTab);
    RegisterUI(kOlderSkillList, BuildOlderSkillList);
    RegisterUI(kOlderSkillCell, BuildOlderSkillCell);
}
} // namespace TrainingTemplates
