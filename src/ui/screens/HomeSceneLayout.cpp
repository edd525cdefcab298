/*
 * Builds the home scene's object tree in code and hands the pieces to UINavigatorController
 * through its public fields. Build registers the templates, makes the layer stack with the
 * navigator in it, fills the navigator through Header and TabBar, and last adds the tutorial
 * overlay, which reads the tab buttons that TabBar stored. Child order matters, because it decides
 * what draws on top and some objects are found by child index. Several parts start hidden, and
 * sprites that change with a tab's state are handed over as names.
 */
#include "ui/screens/HomeSceneLayout.h"

#include "core/ui/TouchEffect.h"
#include "economy/EconomyTemplates.h"
#include "progression/ProgressionTemplates.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutFocusController.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/ButtonPressed.h"
#include "shell/LayerManager.h"
#include "shell/widgets/UIKit.h"
#include "ui/screens/BackController.h"
#include "ui/screens/FocusBackMenuController.h"
#include "ui/screens/HomeTemplates.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;

namespace {
// The tab screens in HomeTemplates.cpp keep clear of the header and the bar with their own
// constants of 130 and 140, so a change to either height must be made there as well.
constexpr float kHeaderHeight = 130;
constexpr float kBarHeight = 140;
const Color kHomeLayoutGold = Color::FromBytes(0xff, 0xd5, 0x4f);
const Color kCrystal = Color::FromBytes(0x80, 0xde, 0xea);

// One tab of the bar. The name goes to both the button and its twin in ListTab2Tut, the key is the
// caption's text key, and the icon is a base name that gets "_on" or "_off" added.
struct TabSpec {
    TAB_TYPE type;
    const char* name;
    const char* key;
    const char* icon;
};
// Bar order, left to right.
constexpr TabSpec kTabs[] = {
    {TAB_TYPE::TAB_SHOP, "TabShop", "txt_tab_shop", "icon_tab_shop"},
    {TAB_TYPE::TAB_UPGRADE, "TabUpgrade", "txt_tab_upgrade", "icon_tab_upgrade"},
    {TAB_TYPE::TAB_PLAY, "TabPlay", "txt_tab_play", "icon_tab_play"},
    {TAB_TYPE::TAB_QUEST, "TabQuest", "txt_tab_quest", "icon_tab_quest"},
    {TAB_TYPE::TAB_GACHA, "TabGacha", "txt_tab_gacha", "icon_tab_gacha"},
};

// Makes a hidden strip hanging just under the header: anchored to its bottom edge and moved down
// by its own height of 70. The rows made here all take this same place, so two shown together
// would cover each other.
RectTransform* Row(const char* name, RectTransform* header) {
    RectTransform* row = UIBuilder::Node(name, header, UIBuilder::kBottom, {0, -70}, {720, 70});
    row->gameObject()->SetActive(false);
    return row;
}

// A ring that flashes once per restart, beside a counter.
GameObject* CountEffect(const char* name, RectTransform* parent, Vector2 position) {
    RectTransform* rect = UIBuilder::Node(name, parent, {0, 0.5f}, position, {70, 70});
    // Without the raycast flag off, the ring would catch presses meant for what lies under it; the
    // other decorations here turn it off for the same reason.
    UIBuilder::AddImage(rect, "count_flash")->raycastTarget = false;
    rect->gameObject()->AddComponent<TouchEffect>();
    return rect->gameObject();
}

// Builds one currency box and returns its amount label for the caller to store, while the two
// effect objects go straight into the gold or crystal fields of nav. x is the box's distance from
// the header's left edge.
Text* Counter(UINavigatorController* nav, const char* name, RectTransform* header, float x, const char* icon,
              Color color, bool isGold) {
    RectTransform* box = UIBuilder::Node(name, header, {0, 0.5f}, {x, 0}, {230, 60});
    UIBuilder::AddImage(box, "counter_bg");
    // Named for the claimed rewards that fly to it.
    const char* iconName = isGold ? "icon_gold" : "icon_ruby";
    UIBuilder::AddImage(UIBuilder::Node(iconName, box, {0, 0.5f}, {0, 0}, {56, 56}), icon)->raycastTarget =
        false;
    Text* label = UIBuilder::AddText(UIBuilder::Node("Amount", box, {0, 0.5f}, {62, 0}, {150, 60}), "0", 30,
                                     TextAnchor::MiddleLeft, color);
    label->raycastTarget = false;
    // Effect 1 is a holder whose child 0 plays; effect 2 plays itself.
    RectTransform* holder =
        UIBuilder::Node(isGold ? "EffectGold1" : "EffectCrystal1", box, {0, 0.5f}, {0, 0}, {56, 56});
    // The flash has to be the holder's first child, as effect 1 is played through child 0. The
    // holder is hidden and the flash inside it stays active, so showing the holder is enough to
    // show the flash.
    CountEffect("Flash", holder, {0, 0});
    holder->gameObject()->SetActive(false);
    GameObject* second = CountEffect(isGold ? "EffectGold2" : "EffectCrystal2", box, {150, 0});
    (isGold ? nav->effectGold1 : nav->effectCrystal1) = holder->gameObject();
    (isGold ? nav->effectGold2 : nav->effectCrystal2) = second;
    return label;
}

void Header(UINavigatorController* nav, RectTransform* root) {
    // Child 0 of the navigator: the header, whose press hides the tooltips.
    RectTransform* header = UIBuilder::Node("Header", root, UIBuilder::kTop, {0, 0}, {720, kHeaderHeight});
    nav->imgHeader = UIBuilder::AddImage(header, "header_bg");
    header->gameObject()->AddComponent<BuffTooltip>();

    Button* avatar = UIBuilder::AddButton(UIBuilder::Node("Avatar", header, {0, 0.5f}, {16, 0}, {96, 96}),
                                          "avatar_default", "");
    nav->img_ava = avatar->GetComponent<Image>();
    UIKit::Bind(avatar, nav, &UINavigatorController::ShowPlayerInfor_OnClick);

    // Takes the same 96 by 96 spot as the avatar and, as the later child, draws over it. Neither
    // is hidden here, so which one the player sees is left to the navigator.
    RectTransform* back = UIBuilder::Node("BackGroup", header, {0, 0.5f}, {16, 0}, {96, 96});
    nav->btnBack = UIBuilder::AddButton(UIBuilder::Stretch("btnBack", back), "button_back", "");
    UIKit::Bind(nav->btnBack.get(), nav, &UINavigatorController::BackMenu_OnClick);

    // The boxes are placed by hand: the gold box runs from 130 to 360, its add button from 364 to
    // 416, and the crystal box starts at 430. Widening one means moving those to its right.
    nav->lb_gold = Counter(nav, "Gold", header, 130, "icon_gold", kHomeLayoutGold, true);
    nav->btnAddGold = UIBuilder::AddButton(
        UIBuilder::Node("btnAddGold", header, {0, 0.5f}, {364, 0}, {52, 52}), "button_add", "+", 36);
    UIKit::Bind(nav->btnAddGold.get(), nav, &UINavigatorController::AddGold_OnClick);
    nav->lb_ruby = Counter(nav, "Crystal", header, 430, "icon_crystal", kCrystal, false);

    Button* settings = UIBuilder::AddButton(
        UIBuilder::Node("btnSetting", header, {1, 0.5f}, {-12, 0}, {64, 64}), "button_settings", "");
    UIKit::Bind(settings, nav, &UINavigatorController::Setting_OnClick);

    RectTransform* buffs = UIBuilder::Node("BuffControl", header, UIBuilder::kBottom, {0, -60}, {720, 60});
    nav->BuffControl = buffs->gameObject();
    // The bar comes from the templates that Build registers beforehand. If it can't be loaded,
    // BuffControl still exists as an empty strip, so the navigator's field is set either way.
    if (const Template* bar = Templates::Load(ProgressionTemplates::kBuffBar))
        Instantiate(*bar, buffs);

    RectTransform* quest = Row("g_tabs_quest", header);
    // Page 0 is the daily quests and page 1 the achievements. With centres at -170 and 170 and a
    // width of 320 they leave a gap of 20 in the middle.
    for (int i = 0; i < 2; ++i) {
        Button* page = UIKit::KeyButton(i == 0 ? "btnDailyQuest" : "btnAchievements", quest, {0.5f, 0.5f},
                                        {i == 0 ? -170.f : 170.f, 0}, {320, 60}, "button_sub_tab",
                                        i == 0 ? "btn_tab_quest1" : "btn_tab_quest2", 28);
        UIBuilder::TabLook(page);
        RectTransform* dot = UIBuilder::Node("Dot", page->transform(), {1, 1}, {-8, -8}, {22, 22});
        UIBuilder::AddImage(dot, "noti_dot")->raycastTarget = false;
        // The dot starts hidden and no field is kept for it here, so code that wants to show it
        // has to find it under its button.
        dot->gameObject()->SetActive(false);
    }
    nav->g_tabs_quest = quest->gameObject();

    RectTransform* modes = Row("g_tab_level_map", header);
    for (int i = 0; i < 2; ++i) {
        Button* mode = UIKit::KeyButton(i == 0 ? "btn_Campaign" : "btn_Endless", modes, {0.5f, 0.5f},
                                        {i == 0 ? -170.f : 170.f, 0}, {320, 60}, "button_mode",
                                        i == 0 ? "btn_campaign" : "lb_title_endless", 28);
        UIBuilder::TabLook(mode);
        mode->gameObject()->AddComponent<BuffTooltip>();
        // Just the endless button gets a lock. Unlike the locks on the tabs it starts visible, so
        // the mode looks locked until something hides the mark.
        if (i == 1) {
            // The lock mark dims the whole button, so a locked mode never looks like the chosen one.
            RectTransform* lock = UIBuilder::Stretch("Lock", mode->transform());
            UIBuilder::AddImage(lock, "mode_lock_cover")->raycastTarget = false;
            RectTransform* icon = UIBuilder::Node("Icon", lock, {1, 0.5f}, {-10, 0}, {36, 36});
            UIBuilder::AddImage(icon, "lock_small")->raycastTarget = false;
        }
    }
    nav->g_tab_level_map = modes->gameObject();

    // The shop's title on a strip of its own, over both of its pages.
    RectTransform* shop = Row("g_tab_shop", header);
    UIBuilder::AddImage(shop, "header_bg")->raycastTarget = false;
    UIKit::KeyLabel(shop, "txt_tab_shop", 32);
    nav->g_tab_shop = shop->gameObject();
    RectTransform* board = Row("goLeaderboard", header);
    UIKit::KeyLabel(board, "txt_leaderboard", 32);
    nav->goLeaderboard = board->gameObject();
}

// The tab bar's tutorial arrows: which tutorial each serves on its tab, and the step it hands on to,
// where the tab's screen holds the next point. The level-up button, the pilot sub-tab and the first
// loot box wait at 1; the quest claim buttons at 2, as the quest screen opens on the sub-tab with the
// finished quest by itself. The upgrade screen's evolve and unlock points, and the home screen's
// campaign button, start at 0 themselves: those arrows hand on at the same step.
struct TabArrow {
    // The field is a pointer to a member of the navigator, which lets one table say both what
    // arrow to make and where to store it.
    TAB_TYPE tab;
    Ref<TutFocusController> UINavigatorController::*field;
    TutorialData tutorial;
    int stepNext;
};
// A tab may have several rows, one for each tutorial that leads through it: the upgrade tab has
// four, the quest tab two and the shop tab none. Each row needs a field of its own, or a later
// arrow would replace an earlier one in the navigator.
const TabArrow kTabArrows[] = {
    {TAB_TYPE::TAB_PLAY, &UINavigatorController::playTutFocusController, TutorialData::BackToCampaign, 0},
    {TAB_TYPE::TAB_UPGRADE, &UINavigatorController::updateTutFocusController, TutorialData::UpgradeShip, 1},
    {TAB_TYPE::TAB_UPGRADE, &UINavigatorController::evolveShipTutFocusController, TutorialData::EvolveShip,
     0},
    {TAB_TYPE::TAB_UPGRADE, &UINavigatorController::pilotTrainingTutFocusController,
     TutorialData::PilotTraining, 1},
    {TAB_TYPE::TAB_UPGRADE, &UINavigatorController::unlockTutFocusController, TutorialData::UnlockShip, 0},
    {TAB_TYPE::TAB_QUEST, &UINavigatorController::questTutFocusController, TutorialData::DailyQuest, 2},
    {TAB_TYPE::TAB_QUEST, &UINavigatorController::achievementTutFocusController, TutorialData::Achievement,
     2},
    {TAB_TYPE::TAB_GACHA, &UINavigatorController::gachaTutFocusController, TutorialData::Gacha, 1},
};

// The bar sits on the screen's bottom edge, so its arrows hang above their tab, pointing down at it.
void TabArrows(UINavigatorController* nav, Transform* tab, TAB_TYPE type) {
    for (const TabArrow& arrow : kTabArrows) {
        if (arrow.tab != type)
            continue;
        // Each arrow waits at step 0 of its tutorial. For UpgradeShip the table gives 1 as the
        // next step, so a press on the tab moves on to the point that waits at 1 on the upgrade
        // screen.
        TutFocusController* focus =
            TutFocusController::Create(tab, {arrow.tutorial}, 0, arrow.stepNext, false);
        // When no controller comes back the navigator's field is left as it was, so users of these
        // fields must allow for an empty one.
        if (!focus)
            continue;
        nav->*arrow.field = focus;
        focus->PlacePointer({0.5f, 1}, {1, 0}, {24, 64}, 135);
    }
}

// Returns the image, not the object, because the navigator's notice fields take images. The dot is
// still visible at this point; TabBar hides it.
Image* Dot(Transform* tab) {
    RectTransform* dot = UIBuilder::Node("Dot", tab, {1, 1}, {-10, -10}, {24, 24});
    Image* image = UIBuilder::AddImage(dot, "noti_dot");
    image->raycastTarget = false;
    return image;
}

void TabBar(UINavigatorController* nav, RectTransform* root) {
    RectTransform* bar = UIBuilder::Node("TabBar", root, UIBuilder::kBottom, {0, 0}, {720, kBarHeight});
    UIBuilder::AddImage(bar, "tab_bar_bg");
    RectTransform* row = UIBuilder::Stretch("Tabs", bar);
    // The layout group places the tabs side by side, so the zero positions given to them below
    // have no effect; their order in kTabs is what counts.
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->spacing = 6;
    // A hidden twin of the tab row. The loop below gives it one empty rectangle for each tab, with
    // the same name, size and order but without button or picture.
    RectTransform* tut = UIBuilder::Stretch("ListTab2Tut", bar);
    tut->gameObject()->AddComponent<HorizontalLayoutGroup>()->childAlignment = TextAnchor::MiddleCenter;
    tut->gameObject()->SetActive(false);
    nav->listTab2Tut = tut->gameObject();

    nav->spTabActive = "tab_bg_active";
    nav->spTabInActive = "tab_bg_inactive";
    for (const TabSpec& spec : kTabs) {
        RectTransform* rect = UIBuilder::Node(spec.name, row, UIBuilder::kCenter, {0, 0},
                                              {UINavigatorController::WIDTH_TAB_SMALL, 124});
        Button* tab = UIBuilder::AddButton(rect, "tab_bg_inactive", "");
        // TutorialOverlay reads this component from each entry of listTabs without a null check,
        // so a tab must have it before it goes into the list.
        tab->gameObject()->AddComponent<ButtonPressed>()->tabType = spec.type;
        std::string icon = spec.icon;
        // Tabs start in their inactive look. For the shop the base name "icon_tab_shop" gives
        // "icon_tab_shop_off" here and "icon_tab_shop_on" for the active state.
        UIBuilder::AddImage(UIBuilder::Node("Icon", rect, UIBuilder::kCenter, {0, 0}, {64, 64}),
                            icon + "_off")
            ->raycastTarget = false;
        RectTransform* label = UIBuilder::Node("Label", rect, UIBuilder::kBottom, {0, 6}, {140, 36});
        UIKit::KeyText(label, spec.key, 24);
        label->gameObject()->SetActive(false);
        Image* dot = Dot(rect);
        dot->gameObject()->SetActive(false);
        RectTransform* lock = UIBuilder::Node("Lock", rect, UIBuilder::kCenter, {28, -20}, {36, 36});
        UIBuilder::AddImage(lock, "lock_small")->raycastTarget = false;
        lock->gameObject()->SetActive(false);
        TabArrows(nav, rect, spec.type);
        // The list follows the bar order, so index 0 is the shop, 2 is play and 4 is the gacha
        // tab.
        nav->listTabs.push_back(tab);
        UIBuilder::Node(spec.name, tut, UIBuilder::kCenter, {0, 0},
                        {UINavigatorController::WIDTH_TAB_SMALL, 124});

        // Hands each tab's icon names and notice dot to the navigator's own fields for that tab. A
        // new tab type needs a case here as well as a row in kTabs, since the default stores
        // nothing.
        switch (spec.type) {
        case TAB_TYPE::TAB_PLAY:
            nav->spIconTabPlayActive = icon + "_on", nav->spIconTabPlayInActive = icon + "_off";
            break;
        case TAB_TYPE::TAB_UPGRADE:
            nav->spIconTabUpgradeActive = icon + "_on", nav->spIconTabUpgradeInActive = icon + "_off";
            nav->img_noti_upgrade = dot;
            // Where claimed pieces, cards and boxes fly: the tab that spends them.
            UIBuilder::Node("pos_fx_quest_to_upgrade", rect, UIBuilder::kCenter, {0, 0}, {1, 1});
            break;
        case TAB_TYPE::TAB_QUEST:
            nav->spIconTabQuestActive = icon + "_on", nav->spIconTabQuestInActive = icon + "_off";
            nav->img_noti_quest = dot;
            break;
        case TAB_TYPE::TAB_GACHA:
            nav->spIconTabGachaActive = icon + "_on", nav->spIconTabGachaInActive = icon + "_off";
            nav->img_noti_gacha = dot;
            nav->btnTabGacha = tab;
            break;
        case TAB_TYPE::TAB_SHOP:
            nav->spIconTabShopActive = icon + "_on", nav->spIconTabShopInActive = icon + "_off";
            nav->img_noti_shop = dot;
            nav->btnTabShop = tab;
            break;
        default:
            break;
        }
    }
}

// Has to run after TabBar, as it copies the buttons stored there. The shop and gacha buttons have
// fields of their own; the upgrade and quest buttons are picked out of listTabs by their tab type.
// If the template or its TutorialUnlock component is absent, nothing is connected.
void TutorialOverlay(RectTransform* safeArea, UINavigatorController* nav) {
    const Template* source = Templates::Load(ProgressionTemplates::kTutorialUnlock);
    if (!source)
        return;
    auto* overlay = Instantiate(*source, safeArea)->GetComponent<TutorialUnlock>();
    if (!overlay)
        return;
    overlay->btnTabShop = nav->btnTabShop;
    overlay->btnTabGacha = nav->btnTabGacha;
    for (auto& tab : nav->listTabs) {
        TAB_TYPE type = tab->GetComponent<ButtonPressed>()->tabType;
        if (type == TAB_TYPE::TAB_UPGRADE)
            overlay->btnTabUpgrade = tab;
        else if (type == TAB_TYPE::TAB_QUEST)
            overlay->btnTabQuest = tab;
    }
}
} // namespace

void HomeSceneLayout::Build(RectTransform* safeArea) {
    // Registration comes before everything else because Header and TutorialOverlay load templates
    // by name while the tree is being built.
    HomeTemplates::RegisterAll();
    ProgressionTemplates::RegisterAll();
    EconomyTemplates::RegisterAll();
    // Made first, so that it draws behind everything added to the safe area later.
    UIBuilder::AddImage(UIBuilder::Stretch("Background", safeArea), "home_bg")->raycastTarget = false;
    safeArea->gameObject()->AddComponent<BackController>();

    // The layers open under this object; the navigator is one of its children, so that the layer
    // stack can keep it in front of the tab screens and behind the popups.
    RectTransform* layers = UIBuilder::Stretch("Layers", safeArea);
    auto* manager = layers->gameObject()->AddComponent<LayerManager>();
    HomeTemplates::AddLayers(*manager);
    ProgressionTemplates::AddLayers(*manager);
    EconomyTemplates::AddLayers(*manager);

    RectTransform* root = UIBuilder::Stretch("Navigator", layers);
    auto* nav = root->gameObject()->AddComponent<UINavigatorController>();
    // Header must run before TabBar, which makes the header the navigator's child 0.
    Header(nav, root);
    TabBar(nav, root);
    manager->layerNavi = root->gameObject();

    RectTransform* focus = UIBuilder::Node("FocusBackMenu", root, {0, 1}, {64, -64}, {110, 110});
    UIBuilder::AddImage(focus, "count_flash")->raycastTarget = false;
    // FocusBackMenuController restarts the TouchEffect on its own object, so both belong together
    // here.
    focus->gameObject()->AddComponent<TouchEffect>();
    focus->gameObject()->AddComponent<FocusBackMenuController>();
    // Added to the safe area after Layers, so the overlay draws in front of the screens, the
    // navigator and the popups.
    TutorialOverlay(safeArea, nav);
}
