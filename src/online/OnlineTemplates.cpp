/*
 * Builds the online screens in code: the save comparison dialog, the leaderboard, two profile
 * views, the gift-code popups and an admin scene. RegisterOnlineTemplates ties each builder to a
 * template or scene name. A builder typically adds a controller to its root, creates the nodes,
 * stores them in the controller's fields and lets the buttons call back into it. Some rows and
 * cells are laid out by child number, so the order in which their nodes are created matters as
 * much as their names.
 */
#include "online/OnlineTemplates.h"

#include "shell/HomeNavigator.h"

#include "core/LocalizedText.h"
#include "core/ui/FixWidthBgText.h"
#include "core/ui/UIBuilder.h"
#include "core/ui/UIFader.h"
#include "core/ui/UIFaderPopup.h"
#include "data/config/UIConfig.h"
#include "online/cloudsave/PopupManager.h"
#include "online/giftcodes/CreateGiftCode.h"
#include "online/giftcodes/CreatePopupReceivedGiftCode.h"
#include "online/giftcodes/GiftCodeController.h"
#include "online/giftcodes/GiftCodeManager.h"
#include "online/giftcodes/PopupReceivedGiftCodeController.h"
#include "online/giftcodes/TestItSelect.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/leaderboard/ItemLeaderboard.h"
#include "online/leaderboard/LeaderboardController.h"
#include "online/leaderboard/LeaderboardManager.h"
#include "online/platform/ServiceTemplates.h"
#include "online/plugin/PluginTemplates.h"
#include "online/profiles/CreateUserInfoOther.h"
#include "online/profiles/EditTextPlayerNameController.h"
#include "online/profiles/FlagManager.h"
#include "online/profiles/Flags.h"
#include "online/profiles/PopupUserInfor.h"
#include "online/profiles/UserInfoOtherController.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"

using namespace engine;
using UIBuilder::kBottom;
using UIBuilder::kCenter;
using UIBuilder::kTop;
using UIBuilder::RegisterUI;

namespace {
// The dialog draws above every screen and popup of any scene.
constexpr int kPopupManagerSorting = 900;
const Color kPanelText = Color::white();
// Black at 70 % opacity. Laid over a plain white image it darkens the whole screen behind a popup.
const Color kDim{0, 0, 0, 0.7f};
// This name and the other item and row names below are each used twice, once to register a
// template and once to load it in another builder; the shared constant keeps the two in step.
constexpr const char* kLeaderboardItem = "UI/Leaderboard/ItemLeaderboard";
constexpr const char* kGiftSlot = "UI/GiftCode/SlotItem";
constexpr float kShipCell = 116;
constexpr int kNameLength = 20;
constexpr int kCodeLength = 24;
constexpr const char* kAdminItemSelect = "UI/Admin/ItemSelect";
constexpr const char* kAdminCodeRow = "UI/Admin/CodeRow";
constexpr const char* kAdminPlayerRow = "UI/Admin/PlayerRow";

// The caption starts empty and is handed back through label, which must not be null, so that the
// caller can keep it and write the text later.
Button* ButtonNode(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* sprite, Text** label) {
    RectTransform* rect = UIBuilder::Node(name, parent, anchor, position, size);
    Button* button = UIBuilder::AddButton(rect, sprite, "");
    *label = UIBuilder::Label(rect, "", 34);
    (*label)->fontStyle = FontStyle::Bold;
    return button;
}

// A popup that fades in over the dimmed screen: its centred panel.
RectTransform* FadingPanel(GameObject& root, Vector2 size) {
    // The root covers the whole screen and carries the fade, so the dimming and the panel appear
    // and vanish together. Callers put their controller on the root and their widgets on the
    // returned panel.
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    root.AddComponent<CanvasGroup>();
    root.AddComponent<UIFaderPopup>();
    UIBuilder::AddImage(rect, "white", kDim);
    RectTransform* panel = UIBuilder::Node("Panel", rect, kCenter, {0, 0}, size);
    UIBuilder::AddImage(panel, "popup_panel");
    return panel;
}

// One side of the comparison dialog: the five figures, each beside its icon, and the last-sync date.
void SaveCard(Transform* parent, const char* name, float x, const char* title, Ref<GameObject>& chosen) {
    RectTransform* card = UIBuilder::Node(name, parent, kCenter, {x, -40}, {300, 520});
    UIBuilder::AddButton(card, "save_card", "");
    RectTransform* glow = UIBuilder::Stretch("Chosen", card);
    // The glow covers the whole card, so it must let clicks through to the card's button beneath
    // it.
    UIBuilder::AddImage(glow, "save_card_chosen")->raycastTarget = false;
    // Neither side is marked at first. The object goes back through chosen, which lets the manager
    // light one card or the other.
    glow->gameObject()->SetActive(false);
    chosen = glow->gameObject();
    UIBuilder::LocalizedLabel("Title", card, kTop, {0, -20}, {280, 60}, 32, title)->fontStyle =
        FontStyle::Bold;
    const std::pair<const char*, const char*> rows[] = {{"txt_maxcampaignlevel", "icon_level"},
                                                        {"txt_shipunlocked", "icon_ship"},
                                                        {"txt_upgradelevel", "icon_upgrade"},
                                                        {"txt_gold", "icon_gold"},
                                                        {"txt_crystal", "icon_crystal"}};
    // Offsets from the card's top, 70 apart: the five rows stand at -110, -180, -250, -320 and
    // -390. The last is 56 tall and ends at -446, just above the sync line, whose upper edge is at
    // -450 on a card of 520. A sixth row would need a taller card.
    float y = -110;
    for (auto [textName, icon] : rows) {
        RectTransform* iconRect = UIBuilder::Node(icon, card, kTop, {-90, y}, {56, 56});
        UIBuilder::AddImage(iconRect, icon)->raycastTarget = false;
        UIBuilder::TextNode(textName, card, kTop, {40, y}, {170, 56}, 34, TextAnchor::MiddleLeft);
        y -= 70;
    }
    UIBuilder::TextNode("lbl_lastsync", card, kBottom, {0, 30}, {290, 40}, 22);
}

void BuildPopupManager(GameObject& root) {
    // The dialog has a canvas of its own, so its sorting order does not depend on the canvas of
    // the scene it appears in.
    auto* canvas = root.AddComponent<Canvas>();
    canvas->setSortingLayerName("UI");
    canvas->sortingOrder = kPopupManagerSorting;
    RectTransform* rect = UIBuilder::RootRect(root);
    auto* manager = root.AddComponent<PopupManager>();

    // Both popups hang under this one panel, so the dimming and the fader serve either of them.
    RectTransform* panel = UIBuilder::Stretch("Panel", rect);
    panel->gameObject()->AddComponent<CanvasGroup>();
    panel->gameObject()->AddComponent<UIFader>();
    UIBuilder::AddImage(panel, "white", kDim);
    manager->panel = panel->gameObject();

    RectTransform* normal = UIBuilder::Stretch("NormalPopup", panel);
    manager->normalPopup = normal->gameObject();
    // The frame starts at the manager's own minimum height, which keeps that number in one place.
    RectTransform* frame = UIBuilder::Node("Popup", normal, kCenter, {0, 0}, {620, PopupManager::minHeight});
    UIBuilder::AddImage(frame, "popup_panel");
    manager->popup = frame;
    manager->titleT = UIBuilder::TextNode("Title", frame, kTop, {0, -18}, {580, 70}, 42);
    manager->titleT->fontStyle = FontStyle::Bold;
    manager->contentT = UIBuilder::TextNode("Content", frame, kCenter, {0, 6}, {560, 100}, 30);
    // Each ButtonNode call overwrites this pointer, so the OK caption is stored in the manager
    // before the cancel button is made.
    Text* label = nullptr;
    manager->okButton = ButtonNode("BtnOk", frame, kBottom, {130, 24}, {230, 84}, "button_green", &label);
    manager->okT = label;
    manager->cancelButton =
        ButtonNode("BtnCancel", frame, kBottom, {-130, 24}, {230, 84}, "button_grey", &label);
    manager->cancelT = label;

    RectTransform* compare = UIBuilder::Node("SaveComparePopup", panel, kCenter, {0, 0}, {680, 820});
    UIBuilder::AddImage(compare, "popup_panel");
    manager->saveComparePopup = compare->gameObject();
    UIBuilder::TextNode("Content", compare, kTop, {0, -30}, {620, 120}, 30);
    // The cards are 300 wide and centred at -165 and 165, so they span -315 to -15 and 15 to 315.
    // That leaves 30 between them and 25 to each edge of the 680 wide dialog.
    SaveCard(compare, "LocalSave", -165, "lb_save_local", manager->localChosen);
    SaveCard(compare, "ServerSave", 165, "lb_save_server", manager->serverChosen);
    // Only the panel is switched off. The root with the manager on it stays active while the
    // dialog is closed.
    panel->gameObject()->SetActive(false);
}

// A scroll view over a vertical list: the view, and its content that the rows go under.
RectTransform* ScrollList(const char* name, Transform* parent, Vector2 position, Vector2 size, float spacing,
                          GameObject** view) {
    // Two objects come out of this: the return value is the inner content for the rows, and view,
    // which must not be null, receives the outer object with the fader and the scrolling.
    RectTransform* viewRect = UIBuilder::Node(name, parent, kTop, position, size);
    viewRect->gameObject()->AddComponent<CanvasGroup>();
    viewRect->gameObject()->AddComponent<UIFader>();
    // The view is its own viewport, so the mask sits on it and cuts off rows that scroll past its
    // edges.
    viewRect->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = viewRect->gameObject()->AddComponent<ScrollRect>();
    // The content hangs from the top of the view, so an unscrolled list shows its first row.
    RectTransform* content = UIBuilder::Node("Content", viewRect, kTop, {0, 0}, {size.x, size.y});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = TextAnchor::UpperCenter;
    scroll->content = content;
    scroll->viewport = viewRect;
    scroll->horizontal = false;
    *view = viewRect->gameObject();
    return content;
}

// Leaving the leaderboard in the home scene also gives the header its plain row back.
void CloseLeaderboard() {
    // A scene without a navigator has no header to restore, so there the overlay is closed
    // directly.
    if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->HideLeaderboard(true);
    else
        CreateLeaderboard::Instance().CloseBoard();
}

// Comes back without a listener: each screen adds its own, because they close in different ways.
Button* CloseButton(Transform* parent, Vector2 position) {
    RectTransform* rect = UIBuilder::Node("BtnClose", parent, kTop, position, {80, 80});
    Button* button = UIBuilder::AddButton(rect, "button_close", "X", 40);
    return button;
}

// The rank widget of a list row: child 0 the medal (its children the three medal sources), child 1
// the number.
GameObject* RankWidget(Transform* row, bool myRow) {
    RectTransform* rank = UIBuilder::Node("Rank", row, {0, 0.5f}, {20, 0}, {90, 90});
    RectTransform* medal = UIBuilder::Node("Medal", rank, kCenter, {0, 0}, {80, 80});
    // Points at whichever node carries the medal picture. In the player's own row the medal is a
    // bare holder with the picture one level below; in the other rows the medal node is the
    // picture itself. The three sources go under the picture in both cases.
    RectTransform* medalImage = medal;
    if (myRow) {
        medalImage = UIBuilder::Node("MedalImage", medal, kCenter, {0, 0}, {80, 80});
        UIBuilder::AddImage(medalImage, "medal_gold")->raycastTarget = false;
    } else {
        UIBuilder::AddImage(medal, "medal_gold")->raycastTarget = false;
    }
    // The sources stand in the order gold, silver, bronze and start inactive, so none of them is
    // drawn over the medal.
    for (const char* source : {"medal_gold", "medal_silver", "medal_bronze"}) {
        RectTransform* r = UIBuilder::Node(source, medalImage, kCenter, {0, 0}, {80, 80});
        UIBuilder::AddImage(r, source);
        r->gameObject()->SetActive(false);
    }
    RectTransform* number = UIBuilder::Node("Number", rank, kCenter, {0, 0}, {90, 60});
    // In the player's own row this node already carries the background image, so the text is made
    // with Label; the other rows have no background and put the text on the node itself.
    if (myRow) {
        Image* bg = UIBuilder::AddImage(number, "rank_number_bg");
        bg->raycastTarget = false;
        auto* fit = number->gameObject()->AddComponent<FixWidthBgText>();
        fit->bg = bg;
        fit->borderL = fit->borderR = 14;
        UIBuilder::Label(number, "", 32)->fontStyle = FontStyle::Bold;
    } else {
        UIBuilder::AddText(number, "", 36)->fontStyle = FontStyle::Bold;
    }
    return rank->gameObject();
}

// Makes both the list's row template and the player's own row at the foot of the leaderboard. With
// myRow set, the background and the rank widget differ, and the highlight and the click listener
// are left out, so fx_rank_you stays unset there.
void BuildLeaderboardRow(GameObject& root, bool myRow) {
    RectTransform* rect = UIBuilder::RootRect(root);
    rect->setSizeDelta({660, 110});
    UIBuilder::AddButton(rect, myRow ? "leaderboard_row_me" : "leaderboard_row", "");
    auto* item = root.AddComponent<ItemLeaderboard>();
    if (!myRow) {
        RectTransform* glow = UIBuilder::Stretch("RankYou", rect);
        UIBuilder::AddImage(glow, "rank_you_glow")->raycastTarget = false;
        glow->gameObject()->SetActive(false);
        item->fx_rank_you = glow->gameObject();
        // The listener holds a bare pointer to item. Button and item sit on the same object, so
        // neither outlives it.
        root.GetComponent<Button>()->onClick.AddListener([item] { item->ShowUserInfoOther(); });
    }
    item->rankObj = RankWidget(rect, myRow);
    RectTransform* avatar = UIBuilder::Node("Avatar", rect, {0, 0.5f}, {120, 0}, {84, 84});
    UIBuilder::AddImage(avatar, "avatar_default")->raycastTarget = false;
    item->avatarSp = avatar->gameObject();
    RectTransform* flag = UIBuilder::Node("Flag", rect, {0, 0.5f}, {215, 22}, {48, 32});
    // Made without a sprite, since the flag depends on the player the row is filled with.
    UIBuilder::AddImage(flag, "")->raycastTarget = false;
    item->flagSp = flag->gameObject();
    item->nameText =
        UIBuilder::TextNode("Name", rect, {0, 0.5f}, {275, 22}, {360, 44}, 32, TextAnchor::MiddleLeft);
    const Color placeColours[] = {Color::FromBytes(255, 202, 40), Color::FromBytes(207, 216, 220),
                                  Color::FromBytes(215, 134, 75)};
    // These texts are never meant to be read: inactive and of zero size, they carry the name
    // colours for places one to three as children 0 to 2 of the name.
    for (int i = 0; i < 3; ++i) {
        Text* colour =
            UIBuilder::TextNode("NameColour", item->nameText->transform(), kCenter, {0, 0}, {0, 0}, 1);
        colour->color = placeColours[i];
        colour->gameObject()->SetActive(false);
    }
    item->levelText =
        UIBuilder::TextNode("Level", rect, {0, 0.5f}, {215, -24}, {140, 36}, 22, TextAnchor::MiddleLeft);
    item->starsTex =
        UIBuilder::TextNode("Stars", rect, {0, 0.5f}, {360, -24}, {140, 36}, 22, TextAnchor::MiddleLeft);
    item->endlessText =
        UIBuilder::TextNode("Endless", rect, {0, 0.5f}, {505, -24}, {150, 36}, 22, TextAnchor::MiddleLeft);
}

// Builders are registered as functions of the root alone, so this one fixes myRow to false.
void BuildLeaderboardItem(GameObject& root) {
    BuildLeaderboardRow(root, false);
}

void BuildLeaderboardPopup(GameObject& root) {
    RectTransform* panel = FadingPanel(root, {700, 1160});
    UIBuilder::LocalizedLabel("Title", panel, kTop, {0, -20}, {500, 70}, 44, "lb_leaderboard")->fontStyle =
        FontStyle::Bold;
    CloseButton(panel, {300, -20})->onClick.AddListener(CloseLeaderboard);
    // The controller sits on the root beside the fader, while the widgets it drives are on the
    // panel. Its fields are filled as the nodes are made.
    auto* controller = root.AddComponent<LeaderboardController>();
    RectTransform* global = UIBuilder::Node("BtnGlobal", panel, kTop, {-140, -110}, {260, 76});
    controller->btn_global = UIBuilder::AddButton(global, "tab_button", "");
    UIBuilder::LocalizedLabel("Label", global, kCenter, {0, 0}, {250, 70}, 30, "btn_global");
    RectTransform* country = UIBuilder::Node("BtnCountry", panel, kTop, {140, -110}, {260, 76});
    controller->btn_country = UIBuilder::AddButton(country, "tab_button", "");
    UIBuilder::LocalizedLabel("Label", country, kCenter, {0, 0}, {250, 70}, 30, "btn_country");
    UIBuilder::TabLook(controller->btn_global.get());
    UIBuilder::TabLook(controller->btn_country.get());
    // The listeners go on after both tab buttons are stored, and each calls the controller method
    // of its own tab.
    controller->btn_global->onClick.AddListener([controller] { controller->GlobalOnClick(); });
    controller->btn_country->onClick.AddListener([controller] { controller->CountryOnClick(); });
    // The player's country, named as such, clear of the tabs above it.
    RectTransform* countryLine = UIBuilder::Node("CountryLine", panel, kTop, {0, -180}, {600, 36});
    // The caption is right-aligned and spans -206 to 14 around the middle of the line; the country
    // name is left-aligned and spans 30 to 290. The texts meet at the same 16 wide gap however
    // long either of them is.
    UIBuilder::LocalizedLabel("Caption", countryLine, {0.5f, 0.5f}, {-96, 0}, {220, 36}, 24,
                              "lb_your_country")
        ->alignment = TextAnchor::MiddleRight;
    controller->textCountry = UIBuilder::TextNode("CountryName", countryLine, {0.5f, 0.5f}, {160, 0},
                                                  {260, 36}, 24, TextAnchor::MiddleLeft);
    controller->textCountry->color = Color::FromBytes(0xff, 0xd5, 0x4f);
    // Both lists have the same place and size, one for each tab. The pointer is reused, so the
    // first view is stored before the second list is made.
    GameObject* view = nullptr;
    controller->contentViewGlobal =
        ScrollList("ScrollGlobal", panel, {0, -205}, {670, 780}, LeaderboardController::kRowSpacing, &view);
    controller->scrollGlobal = view;
    controller->contentViewCountry =
        ScrollList("ScrollCountry", panel, {0, -205}, {670, 780}, LeaderboardController::kRowSpacing, &view);
    controller->scrollCountry = view;
    // Written by the tab shown: why its list is empty.
    Text* empty = UIBuilder::TextNode("EmptyList", panel, kCenter, {0, 80}, {560, 120}, 28);
    empty->wordWrap = true;
    empty->color = Color::FromBytes(0x90, 0xa4, 0xae);
    controller->emptyMessage = empty->gameObject();
    controller->itemBase = Templates::Load(kLeaderboardItem);
    // The player's own row is built in place on the panel, outside both lists, so it does not
    // scroll away with them.
    RectTransform* mine = UIBuilder::Node("MyRow", panel, kBottom, {0, 40}, {660, 110});
    BuildLeaderboardRow(*mine->gameObject(), true);
    controller->myItemLeaderboard = mine->gameObject()->GetComponent<ItemLeaderboard>();
}

// A skill widget: its name, and child 1 the three pips on a dark track (a shown pip is lit).
GameObject* SkillWidget(Transform* parent, const char* name, const char* key, Vector2 position) {
    // The name is created before the pips because the pips have to be child 1. Three pips can show
    // levels from none to three.
    RectTransform* widget = UIBuilder::Node(name, parent, kTop, position, {300, 60});
    UIBuilder::Localize(
        UIBuilder::TextNode("Name", widget, {0, 0.5f}, {0, 0}, {180, 50}, 24, TextAnchor::MiddleLeft), key);
    RectTransform* pips = UIBuilder::Node("Pips", widget, {1, 0.5f}, {0, 0}, {110, 24});
    UIBuilder::AddImage(pips, "pip_track")->raycastTarget = false;
    // The pips light from the last one: the last stands on the left, so the bar fills from there.
    for (int i = 0; i < 3; ++i) {
        // Pip 0 stands at 4 + 2 * 36 = 76, pip 1 at 40 and pip 2 at 4. Each is 30 wide, which
        // leaves 6 between them and 4 at both ends of the 110 wide track.
        RectTransform* pip = UIBuilder::Node("Pip", pips, {0, 0.5f}, {4 + (2 - i) * 36.0f, 0}, {30, 16});
        UIBuilder::AddImage(pip, "pip_on")->raycastTarget = false;
        pip->gameObject()->SetActive(false);
    }
    return widget->gameObject();
}

// One entry per ship id: child 0 the picture (its child 0 the level, child 1 the stars), child 1 the
// cover over a ship not in the profile.
GameObject* ShipList(Transform* parent, Vector2 position) {
    // Two rows of four: the eight ships fit above the name field.
    RectTransform* list = UIBuilder::Node("ListShips", parent, kTop, position, {640, 300});
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    // Four cells and three gaps take 4 * 116 + 3 * 40 = 584 of the 640 width, and two rows take 2
    // * 116 + 28 = 260 of the 300 height. A ninth ship would open a third row, 404 high in all,
    // and run out of the list.
    grid->cellSize = {kShipCell, kShipCell};
    grid->spacing = {40, 28};
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    // Every ship of the upgrade table has its place, owned or not.
    const int ships = UIConfig::Instance().GetUpgradeConfig().GetSumShip();
    for (int id = 0; id < ships; ++id) {
        // The position given here has no lasting effect, because the grid places its cells itself.
        RectTransform* entry =
            UIBuilder::Node("Ship" + std::to_string(id), list, kCenter, {0, 0}, {kShipCell, kShipCell});
        UIBuilder::AddImage(entry, "item_cell")->raycastTarget = false;
        // The ship, its stars over its top and its level under it, all inside the cell.
        RectTransform* picture = UIBuilder::Node("Picture", entry, kCenter, {0, 10}, {80, 80});
        UIBuilder::AddImage(picture, "icon_ship")->raycastTarget = false;
        UIBuilder::TextNode("Level", picture, kBottom, {0, -14}, {100, 26}, 20);
        RectTransform* stars = UIBuilder::Node("Stars", picture, kTop, {0, -4}, {112, 24});
        // Star positions are 6, 34, 62 and 90; the last is 22 wide and ends at 112, the full width
        // of the strip.
        for (int i = 0; i < 4; ++i) {
            RectTransform* star = UIBuilder::Node("Star", stars, {0, 0.5f}, {6 + i * 28.0f, 0}, {22, 22});
            UIBuilder::AddImage(star, "star_off")->raycastTarget = false;
            // The lit star lies exactly over the unlit one, so earning a star only means switching
            // this child on.
            RectTransform* lit = UIBuilder::Stretch("Lit", star);
            UIBuilder::AddImage(lit, "star_on")->raycastTarget = false;
            lit->gameObject()->SetActive(false);
        }
        // An entry starts as a ship the player does not have: picture hidden, cover shown. For an
        // owned ship both have to be switched.
        picture->gameObject()->SetActive(false);
        RectTransform* cover = UIBuilder::Stretch("Cover", entry);
        UIBuilder::AddImage(cover, "ship_cover")->raycastTarget = false;
    }
    return list->gameObject();
}

// Carries the widgets from ProfileBody to Apply, so the layout code needs to know neither of the
// two view classes.
struct ProfileParts {
    Ref<GameObject> listShips, gun, overload, shield, missile, wealth;
    Ref<Text> stars, levels, endless;
    Ref<Image> avatar;
};

// The layout both profile views share, on a panel.
ProfileParts ProfileBody(RectTransform* panel) {
    ProfileParts parts;
    RectTransform* avatar = UIBuilder::Node("Avatar", panel, kTop, {-230, -130}, {140, 140});
    parts.avatar = UIBuilder::AddImage(avatar, "avatar_default");
    // Each figure has a node name, a text key and an offset from the panel's top.
    const std::tuple<const char*, const char*, float> figures[] = {{"Stars", "lb_campaign_stars", -110},
                                                                   {"Levels", "lb_campaign_levels", -170},
                                                                   {"Endless", "lb_endless_best", -230}};
    // Runs parallel to figures: entry 0 is the stars in both, entry 1 the levels, entry 2 the
    // endless record. A change of order in one must be made in the other too.
    Ref<Text>* targets[] = {&parts.stars, &parts.levels, &parts.endless};
    int i = 0;
    for (auto [name, key, y] : figures) {
        // The caption becomes a child of the panel under the figure's name, and the value is then
        // hung on it by looking that name up. The names must therefore stay unique among the
        // panel's children.
        UIBuilder::Localize(
            UIBuilder::TextNode(name, panel, kTop, {20, y}, {220, 50}, 26, TextAnchor::MiddleLeft), key);
        *targets[i++] = UIBuilder::TextNode("Value", panel->Find(name), {1, 0.5f}, {150, 0}, {140, 50}, 30,
                                            TextAnchor::MiddleLeft);
    }
    // The last column points into parts, so the loop below fills the fields directly.
    const std::tuple<const char*, const char*, Ref<GameObject>*> skills[] = {
        {"TrainingGun", "txt_training_gun", &parts.gun},
        {"TrainingOverload", "txt_training_overload", &parts.overload},
        {"TrainingShield", "txt_training_shield", &parts.shield},
        {"TrainingMissile", "txt_training_missile", &parts.missile},
        {"TrainingWealth", "txt_training_wealth", &parts.wealth}};
    // The widgets stand at -300, -364, -428, -492 and -556. The last is 60 tall and ends at -616,
    // clear of the ship list at -640.
    float y = -300;
    for (auto [name, key, target] : skills) {
        *target = SkillWidget(panel, name, key, {0, y});
        y -= 64;
    }
    // The list reaches from -640 to -940. On the 1060 high panel of the player's own profile the
    // name field begins right there, at 1060 - 40 - 80 = 940, so the list cannot grow without
    // moving the field.
    parts.listShips = ShipList(panel, {0, -640});
    return parts;
}

// The two view classes need no common base for this, only fields with these names. A view that
// lacks one fails to compile here.
template <typename View> void Apply(View* view, const ProfileParts& parts) {
    view->listShips = parts.listShips;
    view->trainingGunUpgrade = parts.gun;
    view->trainingOverload = parts.overload;
    view->trainingShield = parts.shield;
    view->trainingMissile = parts.missile;
    view->trainingWealth = parts.wealth;
    view->lb_campaign_stars = parts.stars;
    view->lb_campaign_max_level = parts.levels;
    view->lb_endless_highest_wave = parts.endless;
    view->avatarIcon = parts.avatar;
}

void BuildUserInfoOther(GameObject& root) {
    // This panel is 60 lower than that of the player's own profile, as it has no name field under
    // the ship list.
    RectTransform* panel = FadingPanel(root, {700, 1000});
    auto* view = root.AddComponent<UserInfoOtherController>();
    view->lb_user_name = UIBuilder::TextNode("UserName", panel, kTop, {0, -20}, {560, 60}, 40);
    view->lb_user_name->fontStyle = FontStyle::Bold;
    CloseButton(panel, {300, -20})->onClick.AddListener([view] { view->CloseBoard(); });
    Apply(view, ProfileBody(panel));
    // Never on display: a 1 by 1 node, switched off, that keeps the default avatar image at hand
    // for the view.
    RectTransform* fallback = UIBuilder::Node("AvatarDefault", panel, kTop, {0, 0}, {1, 1});
    view->imgAvatarDefault = UIBuilder::AddImage(fallback, "avatar_default");
    fallback->gameObject()->SetActive(false);
}

// Sets up the dimming and the panel by itself instead of through FadingPanel: the root is a layer
// of type POPUP and gets no CanvasGroup and no fader here.
void BuildPopupUserInfor(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    auto* layer = root.AddComponent<PopupUserInfor>();
    layer->layer_type = LAYER_TYPE::POPUP;
    UIBuilder::AddImage(rect, "white", kDim);
    RectTransform* panel = UIBuilder::Node("Panel", rect, kCenter, {0, 0}, {700, 1060});
    UIBuilder::AddImage(panel, "popup_panel");
    UIBuilder::LocalizedLabel("Title", panel, kTop, {0, -20}, {500, 60}, 40, "lb_profile")->fontStyle =
        FontStyle::Bold;
    CloseButton(panel, {300, -20})->onClick.AddListener([layer] { layer->Close_OnClick(); });
    Apply(layer, ProfileBody(panel));
    RectTransform* nameRect = UIBuilder::Node("InputName", panel, kBottom, {0, 40}, {520, 80});
    UIBuilder::AddImage(nameRect, "input_field");
    // The field's background, its input and the name controller all sit on the same node, and the
    // typed text is drawn by a label under it.
    auto* input = nameRect->gameObject()->AddComponent<InputField>();
    input->textComponent = UIBuilder::Label(nameRect, "", 32);
    input->characterLimit = kNameLength;
    auto* edit = nameRect->gameObject()->AddComponent<EditTextPlayerNameController>();
    edit->nameInputField = input;
    // The text passed by the event is ignored, as the controller is given the field itself. The
    // layer keeps the same field in inputText.
    input->onEndEdit.AddListener([edit, input](const std::string&) { edit->LockInput(input); });
    layer->inputText = input;
}

void BuildGiftCode(GameObject& root) {
    RectTransform* panel = FadingPanel(root, {640, 440});
    UIBuilder::LocalizedLabel("Title", panel, kTop, {0, -24}, {520, 64}, 42, "lb_gift_code")->fontStyle =
        FontStyle::Bold;
    auto* controller = root.AddComponent<GiftCodeController>();
    CloseButton(panel, {270, -20})->onClick.AddListener([controller] { controller->ClosePopup(); });
    // The field is 520 wide on a panel of 640, centred and raised by 20 to leave room for the
    // confirm button below.
    RectTransform* field = UIBuilder::Node("InputCode", panel, kCenter, {0, 20}, {520, 90});
    UIBuilder::AddImage(field, "input_field");
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->textComponent = UIBuilder::Label(field, "", 36);
    input->characterLimit = kCodeLength;
    Text* hint =
        UIBuilder::LocalizedLabel("Hint", field, kCenter, {0, 0}, {500, 80}, 30, "txt_giftcode_hint");
    // White at 40 % opacity sets the hint apart from a typed code. It lies in the field's middle
    // and is set as the placeholder below.
    hint->color = Color{1, 1, 1, 0.4f};
    input->placeholder = hint;
    controller->inputField = input;
    RectTransform* confirm = UIBuilder::Node("BtnConfirm", panel, kBottom, {0, 36}, {260, 90});
    UIBuilder::AddButton(confirm, "button_green", "")->onClick.AddListener([controller] {
        controller->ConfirmGiftCode();
    });
    UIBuilder::LocalizedLabel("Label", confirm, kCenter, {0, 0}, {250, 80}, 34, "btn_confirm")->fontStyle =
        FontStyle::Bold;
}

// A cell of the result popup: its own image the item's background, child 0 the icon, child 1 the
// count, child 2 the ship-piece badge.
void BuildGiftSlot(GameObject& root) {
    // Children are numbered in the order they are created, so a new node has to come after the
    // badge or it shifts the numbers of the others.
    RectTransform* rect = UIBuilder::RootRect(root);
    rect->setSizeDelta({160, 160});
    UIBuilder::AddImage(rect, "item_cell");
    RectTransform* icon = UIBuilder::Node("Icon", rect, kCenter, {0, 14}, {100, 100});
    // The icon has no sprite yet; whoever fills the cell sets it.
    UIBuilder::AddImage(icon, "")->raycastTarget = false;
    UIBuilder::TextNode("Count", rect, kBottom, {0, 4}, {150, 40}, 28)->fontStyle = FontStyle::Bold;
    RectTransform* badge = UIBuilder::Node("PieceBadge", rect, {1, 1}, {-6, -6}, {40, 40});
    UIBuilder::AddImage(badge, "piece_badge")->raycastTarget = false;
}

void BuildPopupReceivedGiftCode(GameObject& root) {
    RectTransform* panel = FadingPanel(root, {660, 820});
    UIBuilder::LocalizedLabel("Title", panel, kTop, {0, -24}, {560, 64}, 42, "lb_received")->fontStyle =
        FontStyle::Bold;
    auto* controller = root.AddComponent<PopupReceivedGiftCodeController>();
    RectTransform* grid = UIBuilder::Stretch("ContentView", panel);
    // Raises the grid's lower edge to 150 and moves its left edge in by 30. The OK button reaches
    // up to 40 + 90 = 130, so it stays clear of the cells. The remaining width of 630 has room for
    // three columns, 3 * 160 + 2 * 24 = 528, but not for a fourth at 712.
    grid->setOffsetMin({30, 150});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {160, 160};
    layout->spacing = {24, 24};
    layout->childAlignment = TextAnchor::UpperCenter;
    controller->contentView = grid;
    // The cells are not built here: the controller gets the template to make them from, together
    // with the grid that takes them.
    controller->slotItem = Templates::Load(kGiftSlot);
    RectTransform* ok = UIBuilder::Node("BtnOk", panel, kBottom, {0, 40}, {240, 90});
    UIBuilder::AddButton(ok, "button_green", "")->onClick.AddListener([controller] {
        controller->OkButton();
    });
    UIBuilder::LocalizedLabel("Label", ok, kCenter, {0, 0}, {230, 80}, 34, "btn_ok")->fontStyle =
        FontStyle::Bold;
}

void BuildFlags(GameObject& root) {
    // The sprite names double as lower-case country codes. FlagManager keeps a country only if its
    // table has a row with the same code, so a new flag needs an entry in both places.
    root.AddComponent<Flags>()->sprites = {"vn", "us", "jp", "kr", "fr", "de", "gb", "br", "in", "th"};
}

// The admin tools' rows. An item row: child 0 the selection mark, its own image the item's icon, a
// count field, the chosen count and a select button.
void BuildAdminItemSelect(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root);
    rect->setSizeDelta({200, 150});
    // The mark is made first to be child 0. The item's icon added after it goes on the row's own
    // node and takes no child number.
    RectTransform* mark = UIBuilder::Node("Mark", rect, {0, 1}, {8, -8}, {36, 36});
    UIBuilder::AddImage(mark, "select_mark")->raycastTarget = false;
    UIBuilder::AddImage(rect, "")->raycastTarget = false;
    auto* select = root.AddComponent<TestItSelect>();
    RectTransform* field = UIBuilder::Node("Count", rect, kBottom, {-40, 4}, {110, 44});
    UIBuilder::AddImage(field, "input_field");
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->textComponent = UIBuilder::Label(field, "", 24);
    // Typed count and chosen count are separate widgets: the field is what the admin enters, the
    // text in the corner is what the row shows.
    select->inputSumItem = input;
    select->lbSumItem = UIBuilder::TextNode("Sum", rect, {1, 1}, {-8, -8}, {90, 36}, 24);
    RectTransform* button = UIBuilder::Node("BtnSelect", rect, kBottom, {60, 4}, {70, 44});
    UIBuilder::AddButton(button, "button_blue", "OK", 22)->onClick.AddListener([select] {
        select->SelectOnclick();
    });
}

// A code row: child 0 the code, child 1 the content, child 2 the used state, and a delete button.
void BuildAdminCodeRow(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root);
    rect->setSizeDelta({680, 80});
    UIBuilder::AddImage(rect, "leaderboard_row")->raycastTarget = false;
    UIBuilder::TextNode("Code", rect, {0, 0.5f}, {10, 0}, {160, 70}, 24, TextAnchor::MiddleLeft);
    UIBuilder::TextNode("Content", rect, {0, 0.5f}, {175, 0}, {300, 70}, 18, TextAnchor::MiddleLeft);
    UIBuilder::TextNode("Used", rect, {0, 0.5f}, {480, 0}, {110, 70}, 18, TextAnchor::MiddleLeft);
    RectTransform* button = UIBuilder::Node("BtnDelete", rect, {1, 0.5f}, {-8, 0}, {80, 60});
    // The row's address is captured because the tool needs to know which row was clicked. The tool
    // is looked up at the click, since a template has no link to the scene it will be used in; if
    // none is found, the click does nothing.
    GameObject* row = &root;
    UIBuilder::AddButton(button, "button_red", "X", 28)->onClick.AddListener([row] {
        if (auto* tool = FindObjectOfType<GiftCodeManager>())
            tool->RemoveGiftCodeOnClick(row);
    });
}

// A player row: child 0 the name, child 1 the figures, child 2 the avatar, and a block button.
void BuildAdminPlayerRow(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root);
    rect->setSizeDelta({680, 90});
    UIBuilder::AddImage(rect, "leaderboard_row")->raycastTarget = false;
    // Both texts start at 100, clear of the avatar, which spans 10 to 86. The avatar is created
    // after them and is therefore child 2, although it stands on the left.
    UIBuilder::TextNode("Name", rect, {0, 0.5f}, {100, 16}, {400, 44}, 26, TextAnchor::MiddleLeft);
    UIBuilder::TextNode("Figures", rect, {0, 0.5f}, {100, -22}, {460, 36}, 20, TextAnchor::MiddleLeft);
    RectTransform* avatar = UIBuilder::Node("Avatar", rect, {0, 0.5f}, {10, 0}, {76, 76});
    UIBuilder::AddImage(avatar, "avatar_default")->raycastTarget = false;
    RectTransform* button = UIBuilder::Node("BtnBlock", rect, {1, 0.5f}, {-8, 0}, {110, 64});
    // As in the code row, the row itself is handed to the tool, which is looked up at the click.
    GameObject* row = &root;
    UIBuilder::AddButton(button, "button_red", "BLOCK", 22)->onClick.AddListener([row] {
        if (auto* tool = FindObjectOfType<LeaderboardManager>())
            tool->BlockUser(row);
    });
}

void BuildAdminToolsScene() {
    // The scene is made from nothing, so it needs its own camera, set back to z = -10 to have the
    // plane at z = 0 before it.
    auto* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    RectTransform* canvas = UIBuilder::Canvas("UICanvas");
    UIBuilder::AddImage(UIBuilder::Stretch("Background", canvas), "home_bg")->raycastTarget = false;

    // Gift codes, top half: code field, create and list buttons, the item grid, the code list.
    RectTransform* codes = UIBuilder::Node("GiftCodes", canvas, kTop, {0, 0}, {720, 660});
    // The tool is added before its widgets exist, so its fields are filled one by one below, ahead
    // of the call that makes the item rows.
    auto* giftTool = codes->gameObject()->AddComponent<GiftCodeManager>();
    RectTransform* field = UIBuilder::Node("InputCode", codes, kTop, {-150, -20}, {380, 70});
    UIBuilder::AddImage(field, "input_field");
    giftTool->inputCode = field->gameObject()->AddComponent<InputField>();
    giftTool->inputCode->textComponent = UIBuilder::Label(field, "", 30);
    UIBuilder::AddButton(UIBuilder::Node("BtnCreate", codes, kTop, {140, -20}, {160, 70}), "button_green",
                         "CREATE", 24)
        ->onClick.AddListener([giftTool] { giftTool->CreateGiftCodeOnClick(); });
    UIBuilder::AddButton(UIBuilder::Node("BtnFetch", codes, kTop, {300, -20}, {110, 70}), "button_blue",
                         "LIST", 24)
        ->onClick.AddListener([giftTool] { giftTool->TestFetchGiftCode(); });
    RectTransform* items = UIBuilder::Node("Items", codes, kTop, {0, -100}, {700, 320});
    auto* grid = items->gameObject()->AddComponent<GridLayoutGroup>();
    // Three columns take 3 * 200 + 2 * 10 = 620 of the 700 width, and two rows take 310 of the 320
    // height, so six items fit before the grid runs into the code list.
    grid->cellSize = {200, 150};
    grid->spacing = {10, 10};
    giftTool->contentView = items;
    giftTool->ItemSelectTemp = Templates::Load(kAdminItemSelect);
    // ScrollList has to be given a place for the outer view, but this scene keeps only the content
    // of its two lists.
    GameObject* view = nullptr;
    giftTool->contentViewFetch = ScrollList("CodeList", codes, {0, -430}, {700, 220}, 4, &view);
    giftTool->ItemFetchTemp = Templates::Load(kAdminCodeRow);
    // The rows are made when the tool wakes; its templates are set by now.
    giftTool->CreateListItemSelect();

    // Players, bottom half: country field, list button, the list.
    RectTransform* players = UIBuilder::Node("Players", canvas, kBottom, {0, 0}, {720, 600});
    // The player tool is wired in the same way as the gift-code tool, but its rows are left to the
    // list button.
    auto* boardTool = players->gameObject()->AddComponent<LeaderboardManager>();
    RectTransform* country = UIBuilder::Node("InputCountry", players, kTop, {-100, -10}, {300, 70});
    UIBuilder::AddImage(country, "input_field");
    boardTool->inputField = country->gameObject()->AddComponent<InputField>();
    boardTool->inputField->textComponent = UIBuilder::Label(country, "", 30);
    UIBuilder::AddButton(UIBuilder::Node("BtnPlayers", players, kTop, {160, -10}, {180, 70}), "button_blue",
                         "PLAYERS", 24)
        ->onClick.AddListener([boardTool] { boardTool->PetchOnClick(); });
    boardTool->contentView = ScrollList("PlayerList", players, {0, -90}, {700, 500}, 4, &view);
    boardTool->itemBase = Templates::Load(kAdminPlayerRow);
}

} // namespace

// Some builders load other templates by name, such as the leaderboard its row and the received
// popup its slot, so this has to run before any of these screens is opened.
void RegisterOnlineTemplates() {
    RegisterServiceTemplates();
    QOVPlugins::RegisterPluginTemplates();
    RegisterUI(PopupManager::kTemplate, BuildPopupManager);
    RegisterUI(kLeaderboardItem, BuildLeaderboardItem);
    RegisterUI(CreateLeaderboard::kTemplate, BuildLeaderboardPopup);
    RegisterUI(CreateUserInfoOther::kTemplate, BuildUserInfoOther);
    RegisterUI(PopupUserInfor::kTemplate, BuildPopupUserInfor);
    RegisterUI(CreateGiftCode::kTemplate, BuildGiftCode);
    RegisterUI(kGiftSlot, BuildGiftSlot);
    RegisterUI(CreatePopupReceivedGiftCode::kTemplate, BuildPopupReceivedGiftCode);
    // The flags template is only a holder of names without any interface nodes, so it is
    // registered directly and not through RegisterUI.
    Templates::Register(FlagManager::kFlagsTemplate, BuildFlags);
    RegisterUI(kAdminItemSelect, BuildAdminItemSelect);
    RegisterUI(kAdminCodeRow, BuildAdminCodeRow);
    RegisterUI(kAdminPlayerRow, BuildAdminPlayerRow);
    // The admin tools are a whole scene and not an overlay, so their builder goes to the scene
    // manager and takes no root.
    SceneManager::Register(kAdminToolsScene, BuildAdminToolsScene);
}
