/*
 * Builds the home scene's screens and popups in code: a Build function adds a controller to the
 * given root, creates the child objects and stores them in the controller's fields. RegisterAll
 * ties these functions to template names, and AddLayers tells the LayerManager which controller
 * type goes with which template; HomeSceneLayout calls them in that order. Texts left empty and
 * sprites set here are only the starting look, to be filled in by the controllers. Names and child
 * order are part of the agreement with those controllers, because some children are found by path
 * or by index.
 */
#include "ui/screens/HomeTemplates.h"

#include "core/PopupSettingLaguage.h"
#include "core/ui/UIFader.h"
#include "core/ui/UIFaderPopup.h"
#include "economy/UpdateInfoPilot.h"
#include "online/cloudsave/PopupConfirmSaveFb.h"
#include "online/giftcodes/CreateGiftCode.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/platform/ServiceTemplates.h"
#include "online/profiles/FbFriendController.h"
#include "online/profiles/PopupUserInfor.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "shell/widgets/UIKit.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/screens/CreateCredits.h"
#include "ui/screens/CreditsController.h"
#include "ui/screens/PopupAnnounce.h"
#include "ui/screens/QuitPopup.h"
#include "ui/screens/ScrollViewCreditsEvent.h"
#include "ui/screens/TabPlayMode.h"
#include "ui/screens/UICampaignController.h"
#include "ui/screens/UIEndLessController.h"
#include "ui/screens/UIHomeController.h"
#include "ui/screens/UINavigatorController.h"
#include "ui/screens/UISettingController.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <cmath>

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
// The strip between the header and the tab bar where the tab screens lay out their content.
constexpr float kTop = -130;
constexpr float kBottom = 140;
// The height of the header's row of the level map (the mode buttons).
constexpr float kHeaderRow = 70;
// The campaign map's column: the distance between two level buttons and how far they swing sideways.
constexpr float kLevelSpacing = 150;
// The swing goes 170 to either side of the middle. With a button 110 wide the outermost edge is
// 225 from the centre, well inside the 360 that half the column offers.
constexpr float kLevelSwing = 170;
// Sets both the number of buttons and the height of the scrolling column, so the two stay in step
// when it changes.
constexpr int kLevelButtons = 96;
// Counts single rewards, not lines: RewardRow sets three side by side, so 6 fill two lines.
constexpr int kEndlessRows = 6;
// How far the credits roll stays inside its panel's top and bottom.
constexpr float kCreditsEdge = 70;
const Color kAccent = Color::FromBytes(0x4f, 0xc3, 0xf7);
const Color kHomeGold = Color::FromBytes(0xff, 0xd5, 0x4f);

// The strip between header and tab bar; below the header's row of a view that has one.
RectTransform* Content(RectTransform* root, float headerRow = 0) {
    // kTop is negative, as a distance down from the top edge, while the inset has to be positive,
    // hence the minus sign. A plain screen is inset by 130 at the top; the level map passes 70 and
    // gets 200, which leaves room for the mode buttons.
    RectTransform* strip = UIBuilder::Stretch("Content", root);
    strip->StretchToParent(0, kBottom, 0, -kTop + headerRow);
    return strip;
}

// Gives a popup's root its fade. The CanvasGroup goes on first, so it is already there when the
// fader is added.
void PopupFader(GameObject& root) {
    root.AddComponent<CanvasGroup>();
    root.AddComponent<UIFaderPopup>();
}

// --- Home screen ------------------------------------------------------------------------------------

// A side button: its picture at the top, its caption inside at the bottom.
Button* SideButton(const char* name, RectTransform* parent, float y, const char* sprite, const char* icon,
                   const char* key) {
    // y is the distance from the top of the content, negative downwards. The callers step by 140,
    // from -30 to -450, which leaves 16 between buttons 124 high.
    Button* button =
        UIBuilder::AddButton(UIBuilder::Node(name, parent, {0, 1}, {14, y}, {124, 124}), sprite, "");
    UIBuilder::AddImage(UIBuilder::Node("Icon", button->transform(), UIBuilder::kTop, {0, -10}, {70, 70}),
                        icon)
        ->raycastTarget = false;
    RectTransform* caption =
        UIBuilder::Node("Caption", button->transform(), UIBuilder::kBottom, {0, 8}, {120, 30});
    UIKit::KeyText(caption, key, 18);
    return button;
}

// The player's profile card above the ship, below the buff bar, between the side buttons: pilot, ship and id,
// then levels won, stars and best wave.
void PilotCard(RectTransform* content) {
    // The card itself holds no data: UpdateInfoPilot gets references to the texts made here, and
    // they stay empty or at "0" until something writes to them.
    RectTransform* card = UIBuilder::Node("PilotCard", content, UIBuilder::kTop, {0, -95}, {400, 120});
    UIBuilder::AddImage(card, "counter_bg")->raycastTarget = false;
    auto* info = card->gameObject()->AddComponent<UpdateInfoPilot>();
    info->pilotName =
        UIBuilder::PlainText(UIBuilder::Node("PilotName", card, {0, 1}, {16, -6}, {250, 40}), "", 28);
    info->pilotName->fontStyle = FontStyle::Bold;
    info->pilotName->alignment = TextAnchor::MiddleLeft;
    info->shipName = UIBuilder::PlainText(UIBuilder::Node("ShipName", card, {1, 1}, {-16, -6}, {130, 40}), "",
                                          24, TextAnchor::MiddleCenter, kAccent);
    // The leaderboard id is a long code that means nothing to a player: the profile shows it, the card
    // keeps it hidden and names its figures instead.
    info->deviceID =
        UIBuilder::PlainText(UIBuilder::Node("DeviceId", card, {0, 1}, {16, -44}, {368, 26}), "", 18);
    // The text is hidden but still made and stored, so the component's deviceID field is filled
    // like the others.
    info->deviceID->gameObject()->SetActive(false);
    // The three arrays run in parallel: entry i of each belongs to the same figure, so they must
    // be reordered together. The last one holds the addresses of the component's fields, which
    // lets the loop store each new text in the right place.
    const char* icons[] = {"fx_level_normal", "star_filled", "button_endless"};
    const char* captions[] = {"lb_campaign_levels", "lb_campaign_stars", "lb_endless_best"};
    Ref<Text>* figures[] = {&info->levelCampaign, &info->stars, &info->endless};
    for (int i = 0; i < 3; ++i) {
        // The columns start at 10, 138 and 266. In the last one the figure begins at 302 and ends
        // at 386, just inside the card's width of 400.
        float x = 10 + 128.0f * i;
        UIKit::KeyText(UIBuilder::Node("Caption", card, {0, 0}, {x, 44}, {124, 26}), captions[i], 18,
                       Color::FromBytes(0x90, 0xa4, 0xae))
            ->alignment = TextAnchor::MiddleLeft;
        UIBuilder::AddImage(UIBuilder::Node("Icon", card, {0, 0}, {x, 8}, {32, 32}), icons[i])
            ->raycastTarget = false;
        *figures[i] = UIBuilder::PlainText(UIBuilder::Node("Figure", card, {0, 0}, {x + 36, 4}, {84, 40}),
                                           "0", 26, TextAnchor::MiddleCenter, kHomeGold);
        (*figures[i])->alignment = TextAnchor::MiddleLeft;
    }
}

// Lays out the home screen and connects its buttons to UIHomeController. The content is filled
// from back to front, with the ship's picture first and the tooltip last.
void BuildHome(GameObject& root) {
    RectTransform* content = Content(UIBuilder::StretchedRoot(root));
    auto* home = root.AddComponent<UIHomeController>();

    RectTransform* ship = UIBuilder::Node("ShipPreview", content, UIBuilder::kCenter, {0, 120}, {300, 300});
    // This sprite is only the starting picture. The controller keeps the image, and preserveAspect
    // stops a ship of another shape from being stretched into the square.
    home->img_cur_ship = UIBuilder::AddImage(ship, "ship_valiant_preview");
    home->img_cur_ship->preserveAspect = true;
    home->img_cur_ship->raycastTarget = false;

    PilotCard(content);

    home->btnPlay = UIKit::KeyButton("btnPlay", content, UIBuilder::kBottom, {0, 190}, {400, 110},
                                     "button_campaign", "btn_campaign", 40);
    Ref<UIHomeController> ref = home;
    // OnClickUIHome takes the pressed button as an argument, so a listener is written out here
    // where the handlers without arguments go through UIKit::Bind. It holds a Ref to the
    // controller and tests it at each click, because the button's listener list could outlast the
    // controller.
    home->btnPlay->onClick.AddListener([ref] {
        if (ref)
            ref->OnClickUIHome(ref->btnPlay.get());
    });
    home->btnEndless = UIKit::KeyButton("btnEndless", content, UIBuilder::kBottom, {0, 50}, {400, 100},
                                        "button_endless", "lb_title_endless", 36);
    home->btnEndless->gameObject()->AddComponent<BuffTooltip>();
    UIKit::Bind(home->btnEndless.get(), home, &UIHomeController::Endless_OnClick);
    // The way back to the campaign ends on its button; the endless tutorial hands on, at the same
    // step, to the endless tab's play button.
    home->campaignTutFocusController =
        TutFocusController::Create(home->btnPlay->transform(), {TutorialData::BackToCampaign}, 0, 0, true);
    home->endlessTutFocusController =
        TutFocusController::Create(home->btnEndless->transform(), {TutorialData::Endless}, 0, 0, false);
    RectTransform* lock =
        UIBuilder::Node("Lock", home->btnEndless->transform(), {1, 0.5f}, {-24, 0}, {48, 48});
    // The lock stays visible here, so the endless button looks locked until the controller hides
    // the image.
    home->img_lock_endless = UIBuilder::AddImage(lock, "lock_small");
    home->img_lock_endless->raycastTarget = false;

    UIKit::Bind(SideButton("btnLeaderboard", content, -30, "button_leaderboard", "icon_leaderboard",
                           "txt_leaderboard"),
                home, &UIHomeController::LeaderBoardOnClick);
    Button* cloud = SideButton("btnSaveFb", content, -170, "button_cloud", "icon_cloud", "txt_cloud_save");
    // The handler wants the button itself. It is captured as a Ref, like the controller, so no raw
    // pointer is kept for a later click.
    cloud->onClick.AddListener([ref, cloud = Ref<Button>(cloud)] {
        if (ref)
            ref->SaveFbOnClick(cloud.get());
    });
    UIKit::Bind(SideButton("btnProfile", content, -310, "button_profile", "icon_profile", "txt_profile"),
                home, &UIHomeController::ShowUserInfor);
    UIKit::Bind(
        SideButton("btnAnnounce", content, -450, "button_announce", "icon_news", "txt_announce_title"), home,
        &UIHomeController::ShowAnnounce_OnClick);

    // The supply-shop shortcut: child 0 the price mark, child 1 the video mark; hidden until the shop opens.
    RectTransform* supply = UIBuilder::Node("buttonSupply", content, {1, 1}, {-20, -30}, {130, 150});
    // The button is made with an empty caption and before the marks, and the marks come before the
    // icon. Putting another child in front of them would shift the indices by which they are told
    // apart.
    Button* supplyButton = UIBuilder::AddButton(supply, "supply_bg", "");
    UIKit::Bind(supplyButton, home, &UIHomeController::ShowSupplyShop);
    // The marks are tags in the bottom left corner: bought with money, or granted for a video.
    UIBuilder::AddImage(UIBuilder::Node("MarkPrice", supply, {0, 0}, {8, 8}, {34, 34}), "mark_price")
        ->raycastTarget = false;
    UIBuilder::AddImage(UIBuilder::Node("MarkVideo", supply, {0, 0}, {8, 8}, {34, 34}), "mark_video")
        ->raycastTarget = false;
    // The icon follows the two marks, which leaves indices 0 and 1 to them. The sale text hangs
    // from the icon, not from the button, so it is found one level deeper and moves with the icon.
    RectTransform* icon = UIBuilder::Node("Icon", supply, UIBuilder::kTop, {0, -10}, {90, 90});
    home->imgSupplyShopInHome = UIBuilder::AddImage(icon, "item_none_item");
    home->imgSupplyShopInHome->raycastTarget = false;
    // The discount under the icon, beside the mark.
    UIBuilder::PlainText(UIBuilder::Node("Sale", icon, UIBuilder::kBottom, {16, -46}, {80, 34}), "", 24,
                         TextAnchor::MiddleCenter, kHomeGold);
    // Hiding the root hides the marks, the icon and the sale text with it. Both marks are active
    // underneath and lie on the same spot, so one of them has to be switched off before the
    // shortcut is shown.
    supply->gameObject()->SetActive(false);
    home->buttonSupply = supply->gameObject();

    // Added last, so that the tooltip draws over the rest of the content. If the template isn't
    // registered, toolTip stays empty.
    if (const Template* tip = Templates::Load("UI/Tooltip/Tooltip"))
        home->toolTip = Instantiate(*tip, content)->GetComponent<Tooltip>();
}

// --- Level map --------------------------------------------------------------------------------------

void LevelButton(RectTransform* column, int index) {
    // Winds the path from side to side, with the angle in radians. Index 0 gives x = 0, index 1
    // about 133, index 2 about 166, index 3 about 73 and index 4 about -75. Because 0.9 doesn't
    // divide a full turn evenly, the bends don't repeat exactly.
    float x = kLevelSwing * std::sin(index * 0.9f);
    // The index counts from 0 but names and numbers count from 1, so index 0 becomes "Level1".
    // Heights count from the column's bottom: level 1 stands at 120, level 2 at 270 and level 96
    // at 14370.
    RectTransform* rect = UIBuilder::Node("Level" + std::to_string(index + 1), column, UIBuilder::kBottom,
                                          {x, 120 + index * kLevelSpacing}, {110, 110});
    UIBuilder::AddButton(rect, "level_locked", "");
    // 0 the star holder (stars are its children 1 to 3), 1 the ring, 2 the number, 3 the friend marker.
    RectTransform* stars = UIBuilder::Node("Stars", rect, UIBuilder::kBottom, {0, -34}, {120, 36});
    // The empty slots lie behind the stars and take child index 0 of the holder, which is why the
    // stars begin at 1.
    UIBuilder::AddImage(UIBuilder::Stretch("Slots", stars), "star_slots")->raycastTarget = false;
    for (int k = 0; k < 3; ++k) {
        // The three stars sit at -38, 0 and 38. With a width of 34 that leaves 4 between them.
        RectTransform* star = UIBuilder::Node("Star" + std::to_string(k + 1), stars, UIBuilder::kCenter,
                                              {(k - 1) * 38.f, 0}, {34, 34});
        UIBuilder::AddImage(star, "star_on")->raycastTarget = false;
        // Each star starts hidden, so a level shows bare slots until its result is filled in.
        star->gameObject()->SetActive(false);
    }
    RectTransform* ring = UIBuilder::Node("Ring", rect, UIBuilder::kCenter, {0, 0}, {130, 130});
    UIBuilder::AddImage(ring, "ring_locked")->raycastTarget = false;
    // The number is written once here and is plain text, as it needs no translation.
    UIBuilder::PlainText(UIBuilder::Stretch("Number", rect), std::to_string(index + 1), 36)->fontStyle =
        FontStyle::Bold;
    RectTransform* friendMarker = UIBuilder::Node("Friend", rect, {1, 1}, {20, 20}, {50, 50});
    UIBuilder::AddImage(friendMarker, "friend_marker")->raycastTarget = false;
    auto* marker = friendMarker->gameObject()->AddComponent<FbFriendController>();
    RectTransform* avatar = UIBuilder::Node("Avatar", friendMarker, UIBuilder::kCenter, {0, 0}, {42, 42});
    UIBuilder::AddImage(avatar, "friend_marker")->raycastTarget = false;
    marker->avatar_img = avatar->gameObject();
    // The marker is complete, with its avatar object stored in the component, before it is hidden.
    // It still counts as child 3 while inactive.
    friendMarker->gameObject()->SetActive(false);
}

// Builds the campaign page: a clipped view with one tall column of level buttons, and over it the
// ship button and the star total. Returns the page's object so that TabPlayMode can switch it.
GameObject* Campaign(RectTransform* content) {
    RectTransform* tab = UIBuilder::Stretch("tab_Campaign", content);
    auto* campaign = tab->gameObject()->AddComponent<UICampaignController>();
    RectTransform* view = UIBuilder::Stretch("Viewport", tab);
    UIBuilder::AddImage(view, "map_bg");
    // The column is far taller than the view, and without the mask its buttons would show over the
    // header and the tab bar.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Anchored to the bottom with no offset, so the map opens at level 1 and scrolls upwards. The
    // height is 240 + 96 * 150 = 14640, which leaves space below the first button and above the
    // last.
    RectTransform* column = UIBuilder::Node("levelMap", view, UIBuilder::kBottom, {0, 0},
                                            {720, 240 + kLevelButtons * kLevelSpacing});
    scroll->content = column;
    // The column may hold nothing but level buttons, in level order: BuildLevelMap takes every
    // child of it as a level.
    for (int i = 0; i < kLevelButtons; ++i)
        LevelButton(column, i);
    campaign->levelMap = column;
    // The controller gets sprite names for the open, locked, mini boss and boss looks, as a button
    // is built locked and changes its look later.
    campaign->spUnlockLevel = "level_open";
    campaign->spLockLevel = "level_locked";
    campaign->ringDefault = "ring_default";
    campaign->ringLocked = "ring_locked";
    campaign->sprMiniBoss = "level_miniboss";
    campaign->sprMiniBossRing = "ring_miniboss";
    campaign->spMarkBossUnlock = "level_boss_open";
    campaign->spMarkBossLock = "level_boss_locked";
    campaign->spRingBoss = "ring_boss";
    // These are template names, not sprites. RegisterAll registers all three, each with its own
    // picture.
    campaign->fx_normalLevel = HomeTemplates::kFxNormal;
    campaign->fx_minibossLevel = HomeTemplates::kFxMiniBoss;
    campaign->fx_bossLevel = HomeTemplates::kFxBoss;

    // Attached to the page and not to the column, so it stays in the corner while the map scrolls;
    // being made after the viewport, it also draws on top of it. The star total below does the
    // same.
    Button* ship = UIBuilder::AddButton(UIBuilder::Node("btnSelectShip", tab, {0, 0}, {20, 20}, {130, 130}),
                                        "button_ship_select", "");
    UIKit::Bind(ship, campaign, &UICampaignController::SelectShip_Onclick);
    campaign->selectShipTutFocusController =
        TutFocusController::Create(ship->transform(), {TutorialData::SelectNewShip}, 0, 0, true);
    RectTransform* preview =
        UIBuilder::Node("Ship", ship->transform(), UIBuilder::kCenter, {0, 0}, {100, 100});
    campaign->img_ShipSelected = UIBuilder::AddImage(preview, "ship_valiant_preview");
    campaign->img_ShipSelected->raycastTarget = false;
    campaign->img_ShipSelected->preserveAspect = true;
    RectTransform* total = UIBuilder::Node("SumStars", tab, {1, 1}, {-20, -20}, {160, 60});
    UIBuilder::AddImage(total, "counter_bg")->raycastTarget = false;
    UIBuilder::AddImage(UIBuilder::Node("Star", total, {0, 0.5f}, {4, 0}, {48, 48}), "star_on")
        ->raycastTarget = false;
    campaign->lb_sumStars =
        UIBuilder::PlainText(UIBuilder::Node("Amount", total, {1, 0.5f}, {-10, 0}, {100, 60}), "0", 32,
                             TextAnchor::MiddleCenter, kHomeGold);
    return tab->gameObject();
}

void RewardRow(RectTransform* list, int i) {
    // Places reward i in a grid of three columns: i % 3 - 1 gives -1, 0 or 1 for the column and i
    // / 3 the line. Reward 0 lands at (-210, 0), reward 4 at (0, -215) and reward 5 at (210,
    // -215). The second line ends at 215 + 200 = 415, exactly the height of the list.
    RectTransform* row = UIBuilder::Node("Reward" + std::to_string(i), list, UIBuilder::kTop,
                                         {(i % 3 - 1) * 210.f, -(i / 3) * 215.f}, {190, 200});
    UIBuilder::AddImage(row, "reward_row_bg");
    row->gameObject()->AddComponent<BuffTooltip>();
    // 0 the background with the icon, 1 received, 2 milestone, 3 the wave word, 4 amount, 5 random.
    RectTransform* bg = UIBuilder::Node("Bg", row, UIBuilder::kCenter, {0, 0}, {110, 110});
    UIBuilder::AddImage(bg, "bg_cell_common")->raycastTarget = false;
    UIBuilder::AddImage(UIBuilder::Stretch("Icon", bg), "item_none_item")->raycastTarget = false;
    RectTransform* received = UIBuilder::Node("Received", row, UIBuilder::kCenter, {0, 0}, {90, 90});
    UIBuilder::AddImage(received, "tick_received")->raycastTarget = false;
    // Hidden but still present, since removing it would move the later children down by one index.
    // The random mark is treated the same way.
    received->gameObject()->SetActive(false);
    UIBuilder::PlainText(UIBuilder::Node("Milestone", row, UIBuilder::kTop, {-30, -4}, {80, 36}), "", 28,
                         TextAnchor::MiddleCenter, kAccent);
    UIKit::KeyText(UIBuilder::Node("lbl_wave", row, UIBuilder::kTop, {40, -4}, {90, 36}), "lbl_wave", 22);
    UIBuilder::PlainText(UIBuilder::Node("Amount", row, UIBuilder::kBottom, {0, 6}, {180, 36}), "", 28,
                         TextAnchor::MiddleCenter, kHomeGold);
    RectTransform* random = UIBuilder::Node("Random", row, {1, 1}, {-6, -40}, {40, 40});
    UIBuilder::AddImage(random, "mark_random")->raycastTarget = false;
    random->gameObject()->SetActive(false);
}

// Builds the endless page from fixed distances to the top edge, with the play button alone
// measured from the bottom. Returns the page's object, like Campaign.
GameObject* Endless(RectTransform* content) {
    RectTransform* tab = UIBuilder::Stretch("tab_endLess", content);
    UIBuilder::AddImage(tab, "screen_bg");
    auto* endless = tab->gameObject()->AddComponent<UIEndLessController>();
    // From the top: the title, the ship with the start and best waves, the reset count-down, two rows of
    // milestone rewards and, clear below them, the play button.
    UIKit::KeyText(UIBuilder::Node("Title", tab, UIBuilder::kTop, {0, -15}, {680, 60}), "lb_title_endless",
                   44)
        ->fontStyle = FontStyle::Bold;
    // The ship stands left of the middle and the wave texts right of it, at x = -170 and 130, so
    // the two groups share the same height.
    Button* ship = UIBuilder::AddButton(
        UIBuilder::Node("btnShip", tab, UIBuilder::kTop, {-170, -85}, {160, 160}), "button_ship_select", "");
    UIKit::Bind(ship, endless, &UIEndLessController::ShowPopupSelectShip);
    endless->img_ship_choose = UIBuilder::AddImage(
        UIBuilder::Node("Ship", ship->transform(), UIBuilder::kCenter, {0, 0}, {130, 130}),
        "ship_valiant_preview");
    endless->img_ship_choose->raycastTarget = false;
    endless->img_ship_choose->preserveAspect = true;
    UIKit::KeyText(UIBuilder::Node("lbl_start_wave", tab, UIBuilder::kTop, {130, -95}, {300, 40}),
                   "lbl_start_wave", 28);
    // The start wave, the best wave and the count-down have no text yet, so they show nothing
    // until the controller writes to them.
    endless->lb_level =
        UIBuilder::PlainText(UIBuilder::Node("StartWave", tab, UIBuilder::kTop, {130, -140}, {300, 60}), "",
                             52, TextAnchor::MiddleCenter, kHomeGold);
    endless->lb_best_wave = UIBuilder::PlainText(
        UIBuilder::Node("BestWave", tab, UIBuilder::kTop, {130, -205}, {300, 40}), "", 28);
    UIKit::KeyText(UIBuilder::Node("lbl_reset_in", tab, UIBuilder::kTop, {-80, -265}, {260, 40}),
                   "lbl_reset_in", 26);
    endless->txt_time_cowndown =
        UIBuilder::PlainText(UIBuilder::Node("Countdown", tab, UIBuilder::kTop, {140, -265}, {260, 40}), "",
                             28, TextAnchor::MiddleCenter, kAccent);
    RectTransform* list = UIBuilder::Node("listViewReward", tab, UIBuilder::kTop, {0, -320}, {640, 415});
    // The rewards are added in order and are the list's only children, so child i of
    // listViewReward is reward i.
    for (int i = 0; i < kEndlessRows; ++i)
        RewardRow(list, i);
    endless->listViewReward = list->gameObject();
    Button* play = UIKit::KeyButton("btnPlayEndless", tab, UIBuilder::kBottom, {0, 30}, {380, 110},
                                    "button_primary", "btn_play", 44);
    UIKit::Bind(play, endless, &UIEndLessController::PlayEndless_OnClick);
    // Last stop of the endless tutorial: the home screen's endless button waits at the same step 0
    // and passes false, where this one passes true because the tutorial ends here.
    endless->endlessTutFocusController =
        TutFocusController::Create(play->transform(), {TutorialData::Endless}, 0, 0, true);
    return tab->gameObject();
}

// Builds both pages into the same area, the endless one over the campaign. Both are left active,
// so TabPlayMode has to choose which one is seen.
void BuildLevelMap(GameObject& root) {
    RectTransform* content = Content(UIBuilder::StretchedRoot(root), kHeaderRow);
    auto* map = root.AddComponent<TabPlayMode>();
    map->tab_Campaign = Campaign(content);
    map->tab_endLess = Endless(content);
    // Finds the column by the names given in Campaign. The result is used without a check, so
    // renaming "Viewport" or "levelMap" there means changing the path here.
    map->levelMap = map->tab_Campaign->transform()->Find("Viewport/levelMap")->gameObject();
    // The children come in the order they were made, so levelNodes[0] is level 1 and
    // levelNodes[95] is level 96.
    for (Transform* node : map->levelMap->transform()->children())
        map->levelNodes.push_back(node->gameObject());
}

// --- Popups -----------------------------------------------------------------------------------------

GameObject* Switch(RectTransform* panel, const char* name, float y, Ref<Text>& onCaption,
                   Ref<Text>& offCaption) {
    // Builds a two-state button. The two captions go back through the reference parameters
    // straight into the fields of the settings controller, and the object is the return value.
    Button* button = UIBuilder::AddButton(UIBuilder::Node(name, panel, UIBuilder::kTop, {0, y}, {460, 84}),
                                          "switch_bg", "");
    // Child 0 the face for 1 (on, style A), child 1 the face for 0.
    for (int face = 0; face < 2; ++face) {
        // Both faces fill the whole button and are active here, so the second covers the first
        // until one of them is hidden. The child index follows the loop: face 0 is "FaceOn",
        // though it stands for the value 1.
        RectTransform* rect = UIBuilder::Stretch(face == 0 ? "FaceOn" : "FaceOff", button->transform());
        UIBuilder::AddImage(rect, face == 0 ? "switch_on" : "switch_off")->raycastTarget = false;
        Text* caption = UIBuilder::PlainText(UIBuilder::Stretch("Caption", rect), "", 32);
        (face == 0 ? onCaption : offCaption) = caption;
    }
    return button->gameObject();
}

// Builds the settings panel in three parts: the switches at the top, a grid of links below them,
// and the close button with the version text at the bottom.
void BuildSettings(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {620, 900}, "txt_settings_title");
    auto* settings = root.AddComponent<UISettingController>();
    // The switches are 84 high and 100 apart, which leaves 16 between them. Control has two styles
    // in place of on and off, so style A takes the "on" caption and style B the other.
    settings->btSound = Switch(panel, "btSound", -130, settings->txtSoundOn, settings->txtSoundOff);
    settings->btMusic = Switch(panel, "btMusic", -230, settings->txtMusicOn, settings->txtMusicOff);
    settings->btControl = Switch(panel, "btControl", -330, settings->txtControlA, settings->txtControlB);
    UIKit::Bind(settings->btSound->GetComponent<Button>(), settings, &UISettingController::SoundOnClick);
    UIKit::Bind(settings->btMusic->GetComponent<Button>(), settings, &UISettingController::MusicOnclick);
    UIKit::Bind(settings->btControl->GetComponent<Button>(), settings, &UISettingController::ControlOnclick);
    // Pairs a button with its text key and handler. The handlers are member functions without
    // arguments, which is what lets the loop below bind them all in the same way.
    struct Link {
        const char* name;
        const char* key;
        void (UISettingController::*handler)();
    };
    const Link links[] = {
        {"btnLanguage", "btn_language", &UISettingController::ChangeLaguage_OnClick},
        {"btnGiftCode", "btn_gift_code", &UISettingController::GiftCodeOnClick},
        {"btnCredits", "btn_credits", &UISettingController::CreditsOnClick},
        {"btnFanpage", "btn_fanpage", &UISettingController::FanpageOnClick},
    };
    // Two links to a line: an even i goes left, an odd one right, and i / 2 is the line. Links 0
    // and 1 stand at -450, links 2 and 3 at -560. The bound must match the number of rows in the
    // table.
    for (int i = 0; i < 4; ++i)
        UIKit::Bind(UIKit::KeyButton(links[i].name, panel, UIBuilder::kTop,
                                     {i % 2 == 0 ? -140.f : 140.f, -450.f - (i / 2) * 110.f}, {260, 90},
                                     "button_secondary", links[i].key, 28),
                    settings, links[i].handler);
    UIKit::Bind(UIKit::KeyButton("btnClose", panel, UIBuilder::kBottom, {0, 70}, {300, 90}, "button_primary",
                                 "btn_close"),
                settings, &UISettingController::ButtonCloseOnclick);
    settings->versionText = UIBuilder::PlainText(
        UIBuilder::Node("Version", panel, UIBuilder::kBottom, {0, 14}, {400, 36}), "", 22);
}

void BuildQuit(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {600, 420}, "txt_quit_title");
    auto* quit = root.AddComponent<QuitPopup>();
    UIKit::KeyText(UIBuilder::Node("Message", panel, UIBuilder::kCenter, {0, 30}, {540, 100}),
                   "txt_quit_confirm", 30);
    UIKit::Bind(UIKit::KeyButton("btnYes", panel, UIBuilder::kBottom, {-140, 40}, {240, 90},
                                 "button_secondary", "btn_yes"),
                quit, &QuitPopup::Yes);
    // Staying is the primary button, on the right; leaving gets the secondary look.
    UIKit::Bind(UIKit::KeyButton("btnNo", panel, UIBuilder::kBottom, {140, 40}, {240, 90}, "button_primary",
                                 "btn_no"),
                quit, &QuitPopup::No);
}

void BuildAnnouncement(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {620, 760}, "txt_announce_title");
    auto* announce = root.AddComponent<PopupAnnounce>();
    RectTransform* art = UIBuilder::Node("img_path", panel, UIBuilder::kTop, {0, -130}, {540, 220});
    UIBuilder::AddImage(art, "announce_art")->raycastTarget = false;
    // The picture: the player's ship flying up at a wave, under a few stars.
    struct Piece {
        const char* sprite;
        Vector2 at, size;
    };
    // Pieces draw in the order listed, so the ship comes last and lies on top. Positions count
    // from the middle of the art and the pieces are its children, so moving the art moves the
    // whole scene.
    const Piece pieces[] = {
        {"placeholder_star", {-200, 70}, {14, 14}},  {"placeholder_star", {-60, 86}, {10, 10}},
        {"placeholder_star", {150, 60}, {14, 14}},   {"placeholder_star", {230, -70}, {10, 10}},
        {"placeholder_enemy", {-110, 50}, {70, 62}}, {"placeholder_enemy", {0, 64}, {70, 62}},
        {"placeholder_enemy", {110, 50}, {70, 62}},  {"ship_valiant_evolve3", {0, -50}, {96, 96}}};
    for (const Piece& piece : pieces)
        UIBuilder::AddImage(UIBuilder::Node("Art", art, UIBuilder::kCenter, piece.at, piece.size),
                            piece.sprite)
            ->raycastTarget = false;
    UIKit::KeyText(UIBuilder::Node("Content", panel, UIBuilder::kCenter, {0, -40}, {540, 200}),
                   "txt_announce_content", 28);
    UIKit::Bind(UIKit::KeyButton("btnClose", panel, UIBuilder::kBottom, {0, 40}, {300, 90}, "button_primary",
                                 "btn_close"),
                announce, &PopupAnnounce::Close_OnClick);
}

void BuildLanguage(GameObject& root) {
    RectTransform* panel = UIKit::PopupPanel(root, {560, 520}, "btn_language");
    // Adds the fade that the settings, quit and announcement builders leave out; the credits use
    // it too.
    PopupFader(root);
    auto* choice = root.AddComponent<PopupSettingLaguage>();
    // Each language is named in its own words, as plain text and not through a text key, so a
    // player can find it whatever language is set.
    const char* languages[] = {"English", "Tiếng Việt"};
    for (int i = 0; i < 2; ++i) {
        RectTransform* rect = UIBuilder::Node(i == 0 ? "English" : "Vietnamese", panel, UIBuilder::kTop,
                                              {0, -130.f - i * 110.f}, {420, 90});
        UIBuilder::AddImage(rect, "switch_off");
        auto* toggle = rect->gameObject()->AddComponent<Toggle>();
        RectTransform* tick = UIBuilder::Node("Tick", rect, {0, 0.5f}, {16, 0}, {56, 56});
        // The tick is the toggle's graphic, so it shows which entry is chosen. It must not catch
        // presses, or it would cover part of the toggle.
        toggle->graphic = UIBuilder::AddImage(tick, "tick_received");
        toggle->graphic->raycastTarget = false;
        UIBuilder::PlainText(UIBuilder::Node("Name", rect, UIBuilder::kCenter, {30, 0}, {300, 90}),
                             languages[i], 32);
        // The position in listToggle is the only mark of a language that the popup gets: 0 is
        // English, 1 is Vietnamese. New entries belong in the same order as the names above.
        choice->listToggle.push_back(toggle);
    }
    UIKit::Bind(UIKit::KeyButton("btnDone", panel, UIBuilder::kBottom, {0, 40}, {260, 90}, "button_primary",
                                 "btn_ok"),
                choice, &PopupSettingLaguage::Done_OnClick);
}

// Builds the credits as nested rectangles: a fixed panel, a clipping window in it, the moving view
// in the window and the long text in the view. CreditsController moves the view alone.
void BuildCredits(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    UIBuilder::AddImage(rect, "credits_bg");
    PopupFader(root);
    auto* controller = root.AddComponent<CreditsController>();
    UIKit::KeyText(UIBuilder::Node("Title", rect, UIBuilder::kTop, {0, -60}, {680, 90}), "btn_credits", 52)
        ->fontStyle = FontStyle::Bold;
    RectTransform* area = UIBuilder::Node("ScrollArea", rect, UIBuilder::kCenter, {0, -40}, {640, 1000});
    UIBuilder::AddImage(area, "credits_area");
    auto* events = area->gameObject()->AddComponent<ScrollViewCreditsEvent>();
    // Connects the scroll area to the controller, so that the area's events can reach the roll.
    events->creditsController = controller;
    // The roll shows inside the panel's rounded edges: it comes in and goes out clear of them.
    RectTransform* window = UIBuilder::Stretch("RollWindow", area);
    // Insets the window by 70 at top and bottom, so 1000 of panel becomes 860 of visible roll.
    window->StretchToParent(0, kCreditsEdge, 0, kCreditsEdge);
    window->gameObject()->AddComponent<RectMask2D>();
    RectTransform* view = UIBuilder::Stretch("contentView", window);
    // Only the view's top edge moves later; this bottom edge stays put, so the view grows taller
    // and the text, hung from its top, rises with it. The 50 at each side matches the x value the
    // controller writes with every step, so the width doesn't jump.
    view->setOffsetMin({-CreditsController::kOffsetX, 0});
    view->setOffsetMax({CreditsController::kOffsetX, CreditsController::kStartY});
    view->gameObject()->AddComponent<CanvasGroup>();
    // ResetAutoMove looks for the fader on this very object, so that the text fades while the
    // panel behind it stays.
    view->gameObject()->AddComponent<UIFader>();
    // The text starts just below the area and rises through it.
    RectTransform* roll =
        UIBuilder::Node("Roll", view, UIBuilder::kTop,
                        {0, -(CreditsController::kStartY + 1000 - 2 * kCreditsEdge)}, {540, 1300});
    // The text hangs 280 + 860 = 1140 below the view's top. At the start that edge is 280 above
    // the window, so the first line sits right at the window's lower edge. At the end, with the
    // edge at 1590, the top of the text is 450 above the window.
    Text* text = UIKit::KeyText(roll, "txt_credits_roll", 30);
    text->alignment = TextAnchor::UpperCenter;
    text->lineSpacing = 1.3f;
    controller->contentView = view->gameObject();
}

void BuildLevelEffect(GameObject& root, const char* sprite) {
    auto* rect = UIBuilder::RootRect(root);
    // Centres the effect on its level button; at 150 it is larger than the button's 110 and the
    // ring's 130, so it shows around both.
    rect->setAnchors(UIBuilder::kCenter, UIBuilder::kCenter);
    rect->setSizeDelta({150, 150});
    // Added as the button's last child, so the button's own children keep their places.
    UIBuilder::AddImage(rect, sprite)->raycastTarget = false;
}

} // namespace

namespace HomeTemplates {

void RegisterAll() {
    // kHome stands for the whole set: it is registered first, so if it exists a second call has
    // nothing to do. It must stay in this list for the check to work.
    if (Templates::Exists(kHome))
        return;
    RegisterUI(kHome, BuildHome);
    RegisterUI(kLevelMap, BuildLevelMap);
    RegisterUI(kSettings, BuildSettings);
    RegisterUI(kQuit, BuildQuit);
    RegisterUI(kAnnouncement, BuildAnnouncement);
    RegisterUI(UISettingController::kLanguageTemplate, BuildLanguage);
    RegisterUI(CreateCredits::kTemplate, BuildCredits);
    PopupTemplates::RegisterAll();
    // The level effects share one builder and differ only in the picture, so a small lambda
    // supplies the sprite name for each.
    RegisterUI(kFxNormal, [](GameObject& root) { BuildLevelEffect(root, "fx_level_normal"); });
    RegisterUI(kFxMiniBoss, [](GameObject& root) { BuildLevelEffect(root, "fx_level_miniboss"); });
    RegisterUI(kFxBoss, [](GameObject& root) { BuildLevelEffect(root, "fx_level_boss"); });
    RegisterUI("UI/CloudSave/PopupConfirmSaveFb", BuildPopupConfirmSaveFb);
}

void AddLayers(LayerManager& manager) {
    // The type must be the controller that the named template puts on its root, such as
    // UIHomeController, which BuildHome adds. The credits aren't listed, because CreateCredits
    // opens them under "UICanvas".
    manager.AddLayerTemplate<UIHomeController>(kHome);
    manager.AddLayerTemplate<TabPlayMode>(kLevelMap);
    manager.AddLayerTemplate<UISettingController>(kSettings);
    manager.AddLayerTemplate<QuitPopup>(kQuit);
    manager.AddLayerTemplate<PopupAnnounce>(kAnnouncement);
    PopupTemplates::AddLayers(manager);
    manager.AddLayerTemplate<PopupUserInfor>(PopupUserInfor::kTemplate);
    manager.AddLayerTemplate<PopupConfirmSaveFb>("UI/CloudSave/PopupConfirmSaveFb");
}

} // namespace HomeTemplates
