/*
 * Builds the whole in-game interface in code: one canvas for the HUD and the result popups, and a
 * second above it for layers. Build registers the templates first, then calls one builder per
 * part. Each builder creates nodes, adds the component that will run them, and stores the nodes in
 * that component's fields or binds buttons to its handlers. UIInGame and ItemUI hold the HUD
 * parts, while UINaviInGame holds the popups. Parts without a field are reachable only as children
 * of a stored node, so names and child order matter as much as positions.
 */
#include "ui/InGameCanvas.h"

#include "core/ui/UIBuilder.h"
#include "economy/EconomyTemplates.h"
#include "match/GameController.h"
#include "match/WaveTextEvent.h"
#include "online/platform/RatingController.h"
#include "progression/ProgressionTemplates.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "shell/widgets/UIKit.h"
#include "ui/ItemUI.h"
#include "ui/PopupEndTestShip.h"
#include "ui/UIInGame.h"
#include "ui/UINaviInGame.h"
#include "ui/effects/BannerFade.h"
#include "ui/effects/FloatingText.h"
#include "ui/effects/TimedNotice.h"
#include "ui/ingame/PopupDefeat.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/ingame/PopupGameOverEndless.h"
#include "ui/ingame/PopupMenuInGame.h"
#include "ui/ingame/PopupVictory.h"
#include "ui/ingame/PopupWarning.h"
#include "ui/popups/PopupTemplates.h"

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"

#include <fmt/format.h>

using namespace engine;

namespace {
const Color kGold = Color::FromBytes(0xff, 0xd5, 0x4f);
const Color kAccent = Color::FromBytes(0x4f, 0xc3, 0xf7);
// How long the notice that a wave's time is up stays on screen.
constexpr float kOvertimeNoticeSeconds = 3;

// The label starts empty; the component that receives the returned Text is expected to fill it.
// Fixed wording goes through KeyLabelAt instead, which takes it from the language tables.
Text* HudLabel(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
               int fontSize, Color color = Color::white()) {
    RectTransform* node = UIBuilder::Node(name, parent, anchor, position, size);
    return UIBuilder::Label(node, "", fontSize, TextAnchor::MiddleCenter, color);
}

// The key serves both as the node's name and as the text to look up. The position is measured from
// the parent's centre.
Text* KeyLabelAt(Transform* parent, const std::string& key, Vector2 position, Vector2 size, int fontSize,
                 Color color = Color::white()) {
    return UIKit::KeyText(UIBuilder::Node(key, parent, UIBuilder::kCenter, position, size), key, fontSize,
                          color);
}

// An empty key makes a button without a caption of its own, for callers that add an icon, a
// changing text or several faces.
Button* ButtonAt(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                 const std::string& key, const char* sprite = "button_primary", int fontSize = 32) {
    return UIKit::KeyButton(name, parent, UIBuilder::kCenter, position, size, sprite, key, fontSize);
}

template <typename C> void Bind(Button* button, C* target, void (C::*handler)()) {
    UIKit::Bind(button, target, handler);
}

// A hidden popup of the canvas: a dimmer over the whole screen that takes every press, with a panel.
RectTransform* Popup(Transform* canvas, const std::string& name, Vector2 size, const std::string& titleKey,
                     GameObject*& root) {
    // The popup is still active when this returns. Each builder adds its component and contents to
    // it and then hides root as one of its last steps; a new popup must do the same or it would
    // cover the screen from the start.
    RectTransform* rect = UIBuilder::Stretch(name, canvas);
    UIBuilder::AddImage(rect, "popup_dimmer");
    RectTransform* panel = UIBuilder::Node("Panel", rect, UIBuilder::kCenter, {0, 0}, size);
    UIBuilder::AddImage(panel, "popup_panel");
    // The endless and victory popups pass an empty key and build their own title, because their
    // components need it as a separate object. Otherwise the title is 40 narrower than the panel:
    // 560 wide on a panel of 600.
    if (!titleKey.empty())
        UIKit::KeyText(UIBuilder::Node("Title", panel, UIBuilder::kTop, {0, -24}, {size.x - 40, 90}),
                       titleKey, 52)
            ->fontStyle = FontStyle::Bold;
    root = rect->gameObject();
    return panel;
}

Tooltip* AddTooltip(Transform* parent) {
    // A template that cannot be loaded gives null, which the popup then receives as its tooltip.
    const Template* source = Templates::Load("UI/Tooltip/Tooltip");
    return source ? Instantiate(*source, parent)->GetComponent<Tooltip>() : nullptr;
}

// A switch of the pause menu: its track, the knob (child 1) and the state label (child 2). The knob is
// small enough to stand clear of its label at both ends of its run ("ON" at -41, the knob at 10).
constexpr float kKnobSize = 46, kTrackX = -26, kTrackWidth = 176;
Toggle* Switch(Transform* panel, const std::string& labelKey, float y) {
    // The caption covers x -260 to -40 and the switch 10 to 230, so both fit a panel 600 wide with
    // 50 between them.
    KeyLabelAt(panel, labelKey, {-150, y}, {220, 70}, 32);
    RectTransform* rect =
        UIBuilder::Node(labelKey + "_switch", panel, UIBuilder::kCenter, {120, y}, {220, 74});
    // Fully transparent, but it still takes presses, so the whole 220 by 74 area works as the
    // switch. The visible parts below have raycastTarget off so that they don't catch the press
    // instead.
    UIBuilder::AddImage(rect, "white")->color = Color{1, 1, 1, 0};
    auto* toggle = rect->gameObject()->AddComponent<Toggle>();
    // The knob runs from -67 to 10: the track spans that run with the same room at both ends, so an
    // "on" knob sits at the track's right end.
    RectTransform* track =
        UIBuilder::Node("Track", rect, UIBuilder::kCenter, {kTrackX, 0}, {kTrackWidth, 74});
    UIBuilder::AddImage(track, "switch_bg")->raycastTarget = false;
    // Placed inside the track rather than beside it: a further child of the switch here would move
    // the knob and the label away from indices 1 and 2.
    Image* on = UIBuilder::AddImage(UIBuilder::Stretch("On", track), "switch_on");
    on->raycastTarget = false;
    on->rectTransform()->StretchToParent(4, 4, 4, 4);
    // Knob and label start at the "off" positions that PopupMenuInGame declares, and the label has
    // no text yet. They have to be brought in line with the real setting before the menu is seen.
    UIBuilder::AddImage(UIBuilder::Node("Knob", rect, UIBuilder::kCenter, {PopupMenuInGame::kKnobOffX, 0},
                                        {kKnobSize, kKnobSize}),
                        "switch_knob")
        ->raycastTarget = false;
    UIBuilder::AddText(
        UIBuilder::Node("State", rect, UIBuilder::kCenter, {PopupMenuInGame::kLabelOffX, 0}, {90, 60}), "",
        24)
        ->raycastTarget = false;
    toggle->graphic = on;
    return toggle;
}

// A hidden HUD overlay with one text of the language tables.
GameObject* Overlay(Transform* root, const std::string& name, const std::string& key, Vector2 anchor,
                    Vector2 position, Vector2 size, Color color) {
    RectTransform* node = UIBuilder::Node(name, root, anchor, position, size);
    UIKit::KeyLabel(node, key, 30, color);
    node->gameObject()->SetActive(false);
    return node->gameObject();
}

// A banner whose clips play its in and out sounds and switch the boss-warning loop.
GameObject* AnimateBanner(RectTransform* banner) {
    GameObject* object = banner->gameObject();
    // A banner lies over the play area, so its group lets presses through to what is below.
    object->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    object->AddComponent<Animator>(WaveTextEvent::BannerAnimator());
    object->AddComponent<WaveTextEvent>();
    // Returned so that the caller can add the component that decides how long the banner stays:
    // BannerFade for waves, PopupWarning for bosses.
    return object;
}

void BuildHud(RectTransform* root, GameController& match) {
    auto* hud = root->gameObject()->AddComponent<UIInGame>();
    RectTransform* banner = UIBuilder::Node("WaveBanner", root, UIBuilder::kCenter, {0, 260}, {680, 120});
    hud->waveBanner = banner->gameObject();
    // The shadow is a second copy of the text, made before it and set 4 to the right and 4 down.
    // Whoever changes the wave text has to set both labels to the same string.
    hud->waveTextShadow =
        HudLabel(banner, "Shadow", UIBuilder::kCenter, {4, -4}, {680, 120}, 56, Color{0, 0, 0, 0.6f});
    hud->waveText = UIBuilder::Label(banner, "", 56);
    AnimateBanner(banner)->AddComponent<BannerFade>();
    banner->gameObject()->SetActive(false);
    // The overtime notice stands between the formation and the ship, where no enemy rests, and tells its
    // news and goes, so that it hides nothing of the wave for long.
    hud->warningUI = Overlay(root, "WarningUI", "txt_hud_overtime", UIBuilder::kBottom, {0, 380}, {680, 60},
                             Color{1, 0.45f, 0.3f, 1});
    hud->warningUI->AddComponent<TimedNotice>()->showSeconds = kOvertimeNoticeSeconds;
    // The shield and overload texts stand at the same height, from -330 to -110 and from 110 to
    // 330, so both can show at once and leave the middle free.
    hud->shieldUI = Overlay(root, "ShieldUI", "item_shield", UIBuilder::kBottom, {-220, 60}, {220, 50},
                            Color{0.5f, 0.9f, 1, 1});
    hud->overloadUI = Overlay(root, "OverloadUI", "item_overload", UIBuilder::kBottom, {220, 60}, {220, 50},
                              Color{1, 0.8f, 0.3f, 1});

    // Its cells are laid out for each boss as it is spawned (UIInGame::SetBossPhases).
    RectTransform* boss = UIBuilder::Node("BossHealthBar", root, UIBuilder::kTop, {0, -150}, {640, 30});
    boss->gameObject()->SetActive(false);
    hud->bossHealthBar = boss->gameObject();

    // A fixed set of entries made in advance, so a pick-up during play needs no new objects. Both
    // lists are filled in the same pass: index i means the same entry in itemNameTexts and
    // itemTextObjects, and that has to stay so.
    for (int i = 0; i < InGameCanvas::kItemTexts; ++i) {
        // Placed over the spot where the pick-up was taken (anchored to the canvas's lower left).
        RectTransform* entry = UIBuilder::Node(fmt::format("ItemText{}", i), root, {0, 0}, {0, 0}, {320, 50});
        hud->itemNameTexts.emplace_back(
            UIBuilder::Label(entry, "", 28, TextAnchor::MiddleCenter, Color{1, 1, 0.7f, 1}));
        entry->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        entry->gameObject()->AddComponent<FloatingText>();
        hud->itemTextObjects.emplace_back(entry->gameObject());
        entry->gameObject()->SetActive(false);
    }
    RectTransform* picker = UIBuilder::Node("LevelPicker", root, UIBuilder::kCenter, {0, 0}, {460, 900});
    UIBuilder::AddImage(picker, "hud_panel");
    hud->levelButtonContainer = UIBuilder::Node("Levels", picker, UIBuilder::kTop, {0, -50}, {440, 60});
    // The timer is the one label handed to the match itself instead of to UIInGame, which is why
    // this builder takes the GameController.
    match.waveTimerText = HudLabel(root, "WaveTimer", UIBuilder::kTop, {0, -60}, {200, 70}, 44);
}

void BuildDials(RectTransform* root) {
    auto* items = root->gameObject()->AddComponent<ItemUI>();
    RectTransform* row = UIBuilder::Node("CoolDowns", root, UIBuilder::kBottom, {0, 130}, {300, 90});
    int i = 0;
    // Pairs each dial of ItemUI with its sprite, so that one loop can build all three. A further
    // dial needs a new pair and a wider row, since the cells are placed by index.
    for (auto [dial, sprite] :
         {std::pair{&items->magnet, "dial_magnet"}, std::pair{&items->overLoad, "dial_overload"},
          std::pair{&items->shield, "dial_shield"}}) {
        // The centres fall at -100, 0 and 100. With cells 80 wide that leaves gaps of 20 and keeps
        // the outer edges at -140 and 140, inside the row's 300.
        RectTransform* cell =
            UIBuilder::Node(sprite, row, UIBuilder::kCenter, {-100.f + 100 * i++, 0}, {80, 80});
        UIBuilder::AddImage(cell, "dial_back")->raycastTarget = false;
        Image* fill = UIBuilder::AddImage(UIBuilder::Stretch("Fill", cell), sprite);
        fill->raycastTarget = false;
        // A radial fill lets the dial be swept round by changing one amount, over the dimmer back
        // image, which stays whole.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Radial360;
        // The dial gets the whole cell to show or hide and the fill to turn. Cells start hidden
        // because no item is running yet.
        dial->coolDown = cell;
        dial->image = fill;
        cell->gameObject()->SetActive(false);
    }
}

void BuildPauseMenu(RectTransform* canvas, UINaviInGame* navi) {
    GameObject* root = nullptr;
    RectTransform* panel = Popup(canvas, "PopupMenuInGame", {600, 720}, "lbl_pause_title", root);
    auto* menu = root->AddComponent<PopupMenuInGame>();
    menu->level_infor = HudLabel(panel, "level_infor", UIBuilder::kCenter, {0, 200}, {540, 60}, 34, kGold);
    menu->tog_sound = Switch(panel, "lbl_toggle_sound", 100);
    menu->tog_music = Switch(panel, "lbl_toggle_music", 10);
    menu->tog_control = Switch(panel, "lbl_toggle_control", -80);
    // The three switches share one handler, which is told by its argument which of them changed.
    // The new value is ignored here, so the handler has to read it from the toggle.
    for (Toggle* toggle : {menu->tog_sound.get(), menu->tog_music.get(), menu->tog_control.get()}) {
        // The listener holds references and tests both before use, since it may be called when the
        // menu or the toggle is already gone.
        Ref<PopupMenuInGame> ref = menu;
        Ref<Toggle> self = toggle;
        toggle->onValueChanged.AddListener([ref, self](bool) {
            if (ref && self)
                ref->Toogle_OnCLick(self.get());
        });
    }
    Bind(ButtonAt("btnResume", panel, {0, -200}, {400, 90}, "btn_resume"), menu,
         &PopupMenuInGame::Resume_OnClick);
    Bind(ButtonAt("btnMainMenu", panel, {0, -300}, {400, 90}, "btn_main_menu", "button_secondary"), menu,
         &PopupMenuInGame::Back_MainMenu);
    root->SetActive(false);
    navi->popupMenu = root;
    // The pause button belongs to the canvas, not to the popup, so it stays visible while the menu
    // is hidden. Its sign is the same in each language and is therefore a plain label instead of a
    // key.
    Button* pause = UIKit::KeyButton("btnPause", canvas, {1, 1}, {-60, -60}, {80, 80}, "button_pause", "");
    UIBuilder::Label(pause->transform(), "II", 36);
    Bind(pause, navi, &UINaviInGame::ShowPopupMenu);
}

void BuildWarning(RectTransform* canvas, UINaviInGame* navi) {
    RectTransform* banner = UIBuilder::Node("PopupWarning", canvas, UIBuilder::kCenter, {0, 200}, {680, 140});
    // Neither the panel nor the banner's group takes presses, so the player can go on steering
    // under the warning.
    UIBuilder::AddImage(banner, "hud_panel")->raycastTarget = false;
    UIKit::KeyLabel(banner, "txt_hud_boss_warning", 44, Color{1, 0.35f, 0.3f, 1});
    // It stays for its own time; its clip only plays the sounds.
    AnimateBanner(banner)->AddComponent<PopupWarning>();
    banner->gameObject()->SetActive(false);
    navi->popupWarning = banner->gameObject();
}

void BuildRevive(RectTransform* canvas, UINaviInGame* navi) {
    GameObject* root = nullptr;
    RectTransform* panel = Popup(canvas, "PopupDieCountDown", {600, 640}, "lbl_revive_title", root);
    auto* offer = root->AddComponent<PopupDieCountDown>();
    // Below the countdown stand two columns, crystals at -140 and free revives at 140, each with
    // its caption at height 60 and its number at 20.
    offer->lb_countDown = HudLabel(panel, "CountDown", UIBuilder::kCenter, {0, 150}, {300, 110}, 80);
    KeyLabelAt(panel, "lbl_crystals", {-140, 60}, {240, 40}, 26);
    offer->txt_crystal = HudLabel(panel, "Crystals", UIBuilder::kCenter, {-140, 20}, {240, 44}, 32, kAccent);
    KeyLabelAt(panel, "lbl_free_revive", {140, 60}, {260, 40}, 26);
    offer->txt_revive = HudLabel(panel, "FreeRevives", UIBuilder::kCenter, {140, 20}, {240, 44}, 32, kAccent);

    // The button has no caption because it carries three alternative faces of the same size on the
    // same spot: the price, the free mark and the item mark. None gets a field, so they have to be
    // found under the button; keep their names and order.
    Button* revive = ButtonAt("btn_Revive", panel, {0, -80}, {420, 100}, "", "button_primary");
    RectTransform* price =
        UIBuilder::Node("Price", revive->transform(), UIBuilder::kCenter, {0, 0}, {400, 90});
    UIKit::KeyText(UIBuilder::Node("btn_Revive", price, UIBuilder::kCenter, {-60, 0}, {200, 80}),
                   "btn_Revive", 34);
    offer->lb_price_revive = HudLabel(price, "PriceRevive", UIBuilder::kCenter, {110, 0}, {120, 80}, 34);
    UIBuilder::AddImage(UIBuilder::Node("Icon", price, UIBuilder::kCenter, {170, 0}, {40, 40}),
                        "icon_crystal")
        ->raycastTarget = false;
    RectTransform* free =
        UIBuilder::Node("FreeMark", revive->transform(), UIBuilder::kCenter, {0, 0}, {400, 90});
    UIBuilder::AddImage(free, "revive_free_mark")->raycastTarget = false;
    UIKit::KeyLabel(free, "btn_revive_free", 34);
    RectTransform* item =
        UIBuilder::Node("ItemMark", revive->transform(), UIBuilder::kCenter, {0, 0}, {400, 90});
    UIBuilder::AddImage(item, "revive_item_mark")->raycastTarget = false;
    UIKit::KeyLabel(item, "btn_revive_item", 30);
    offer->btn_Revive = revive;
    Bind(revive, offer, &PopupDieCountDown::Revive_OnClick);
    // The ad button and the surrender button share one place, so only one of them should be
    // visible at a time. Both are built active, and the choice is left to PopupDieCountDown.
    offer->btn_ReviveAds =
        ButtonAt("btn_ReviveAds", panel, {0, -210}, {420, 90}, "btn_ReviveAds", "button_secondary");
    Bind(offer->btn_ReviveAds.get(), offer, &PopupDieCountDown::ReviveAds);
    offer->btn_Surrender =
        ButtonAt("btn_Surrender", panel, {0, -210}, {420, 90}, "btn_Surrender", "button_secondary");
    Bind(offer->btn_Surrender.get(), offer, &PopupDieCountDown::Surrender_OnClick);
    root->SetActive(false);
    navi->popupDieCountDown = root;
}

// The upgrade button of a result popup, with its press-and-hold explanation while locked.
Button* UpgradeButton(Transform* panel, Vector2 position) {
    // The press handler is bound by the caller, because the defeat and endless popups each have
    // their own.
    Button* button =
        ButtonAt("btnUpgrade", panel, position, {180, 90}, "btn_upgrade", "button_secondary", 28);
    button->gameObject()->AddComponent<BuffTooltip>();
    return button;
}

void BuildDefeat(RectTransform* canvas, UINaviInGame* navi) {
    GameObject* root = nullptr;
    RectTransform* panel = Popup(canvas, "PopupDefeat", {620, 720}, "lbl_defeat", root);
    auto* defeat = root->AddComponent<PopupDefeat>();
    KeyLabelAt(panel, "lbl_level_done", {0, 190}, {500, 50}, 30);
    defeat->lb_percent_killer =
        HudLabel(panel, "PercentKiller", UIBuilder::kCenter, {0, 120}, {300, 80}, 64, kGold);
    // The bar's node carries the Slider, which sizes the fill to its value. There is no handle and
    // neither image takes presses, so it only displays.
    RectTransform* bar = UIBuilder::Node("m_progress", panel, UIBuilder::kCenter, {0, 50}, {500, 28});
    UIBuilder::AddImage(bar, "progress_back")->raycastTarget = false;
    RectTransform* fill = UIBuilder::Stretch("Fill", bar);
    UIBuilder::AddImage(fill, "progress_fill")->raycastTarget = false;
    defeat->m_progress = bar->gameObject()->AddComponent<Slider>();
    defeat->m_progress->fillRect = fill;
    defeat->btnBooster = ButtonAt("btnBooster", panel, {0, -60}, {400, 90}, "btn_booster_ads");
    Bind(defeat->btnBooster.get(), defeat, &PopupDefeat::BoosterOnClick);
    // Stands on the same spot as the booster button and takes its place once the booster has been
    // received; until then it is hidden.
    RectTransform* received =
        UIBuilder::Node("popupReceivedBooster", panel, UIBuilder::kCenter, {0, -60}, {400, 100});
    RectTransform* inner = UIBuilder::Stretch("Inner", received);
    UIKit::KeyText(UIBuilder::Node("lbl_booster_received", inner, UIBuilder::kCenter, {-60, 0}, {280, 60}),
                   "lbl_booster_received", 28);
    // Has no image and is there for the child order only: it makes the slot child 2 of Inner,
    // after the caption.
    UIBuilder::Node("Gap", inner, UIBuilder::kCenter, {0, 0}, {1, 1});
    RectTransform* slot = UIBuilder::Node("Slot", inner, UIBuilder::kCenter, {140, 0}, {90, 90});
    UIBuilder::AddImage(slot, "booster_gun_slot_fill")->raycastTarget = false;
    UIBuilder::AddImage(UIBuilder::Node("Fill", slot, UIBuilder::kCenter, {0, 0}, {50, 60}),
                        "booster_gun_fill")
        ->raycastTarget = false;
    received->gameObject()->SetActive(false);
    defeat->popupReceivedBooster = received->gameObject();
    // The three buttons stand at -200, 0 and 200. At 180 wide they leave gaps of 20 and reach from
    // -290 to 290 on a panel of 620. Only the upgrade button is stored; the other two just need
    // their handlers.
    defeat->btnUpgrade = UpgradeButton(panel, {-200, -260});
    Bind(defeat->btnUpgrade.get(), defeat, &PopupDefeat::Upgrade_OnClick);
    Bind(ButtonAt("btnMenu", panel, {0, -260}, {180, 90}, "btn_main_menu", "button_secondary", 28), defeat,
         &PopupDefeat::MainMenu_OnClick);
    Bind(ButtonAt("btnRetry", panel, {200, -260}, {180, 90}, "btn_retry", "button_primary", 28), defeat,
         &PopupDefeat::Retry_Onclick);
    // A marker above the upgrade button: its lower edge is at -210 and the button's upper edge at
    // -215. It starts hidden.
    RectTransform* focus = UIBuilder::Node("goFocus", panel, UIBuilder::kCenter, {-200, -180}, {60, 60});
    UIBuilder::AddImage(focus, "count_flash")->raycastTarget = false;
    focus->gameObject()->SetActive(false);
    defeat->goFocus = focus->gameObject();
    // Hangs on the canvas rather than on the popup, so hiding the popup does not hide it as well.
    defeat->toolTip = AddTooltip(canvas);
    root->SetActive(false);
    navi->popupLose = defeat;
}

void BuildEndless(RectTransform* canvas, UINaviInGame* navi) {
    GameObject* root = nullptr;
    RectTransform* panel = Popup(canvas, "PopupGameOverEndless", {620, 960}, "", root);
    auto* endless = root->AddComponent<PopupGameOverEndless>();
    // Only the template is named here; the popup makes the reward cells itself when it has results
    // to show. PopupVictory uses the same one.
    endless->rewardRowTemplate = EconomyTemplates::kRewardVictory;
    Text* title = UIKit::KeyText(UIBuilder::Node("objLabel", panel, UIBuilder::kCenter, {0, 120}, {560, 90}),
                                 "lbl_game_over", 56);
    title->fontStyle = FontStyle::Bold;
    endless->objLabel = title->gameObject();
    endless->lb_wave = HudLabel(panel, "Wave", UIBuilder::kCenter, {0, 130}, {400, 60}, 36, kGold);
    RectTransform* record = UIBuilder::Node("objNewRecord", panel, UIBuilder::kCenter, {0, 300}, {260, 60});
    UIBuilder::AddImage(record, "new_record_badge")->raycastTarget = false;
    UIKit::KeyLabel(record, "lbl_new_record", 30);
    endless->objNewRecord = record->gameObject();
    // Up to seven rows (the gold and six milestones): two lines of four.
    RectTransform* rewards = UIBuilder::Node("g_reward", panel, UIBuilder::kCenter, {0, -78}, {600, 360});
    UIBuilder::AddImage(rewards, "hud_panel")->raycastTarget = false;
    endless->g_reward = rewards->gameObject();
    RectTransform* list = UIBuilder::Node("listViewReward", rewards, UIBuilder::kCenter, {0, 0}, {580, 356});
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    // Four columns take 4 * 120 + 3 * 14 = 522 of the list's 580, and two lines take 2 * 176 + 2 =
    // 354 of its 356. A ninth reward would start a third line and run out of the panel.
    grid->cellSize = {120, 176};
    grid->spacing = {14, 2};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::MiddleCenter;
    endless->listViewReward = list->gameObject();
    // The buttons have a parent of their own so that the popup can show or hide them together. The
    // quest button is a child of the panel and is not affected by that.
    RectTransform* buttons = UIBuilder::Node("g_button", panel, UIBuilder::kCenter, {0, -370}, {600, 200});
    endless->g_button = buttons->gameObject();
    endless->btnDoubleGold = ButtonAt("btnDoubleGold", buttons, {0, 70}, {420, 90}, "txt_goldAds");
    Bind(endless->btnDoubleGold.get(), endless, &PopupGameOverEndless::DoubleGold_OnClick);
    endless->btnUpgrade = UpgradeButton(buttons, {-200, -40});
    Bind(endless->btnUpgrade.get(), endless, &PopupGameOverEndless::Upgrade_OnClick);
    endless->btnMenu =
        ButtonAt("btnMenu", buttons, {0, -40}, {180, 90}, "btn_main_menu", "button_secondary", 28);
    Bind(endless->btnMenu.get(), endless, &PopupGameOverEndless::MainMenu_OnClick);
    Bind(ButtonAt("btnRetry", buttons, {200, -40}, {180, 90}, "btn_retry", "button_primary", 28), endless,
         &PopupGameOverEndless::Retry_Onclick);
    endless->btnQuestProg = ButtonAt("btnQuestProg", panel, {230, 360}, {80, 80}, "", "button_secondary");
    Bind(endless->btnQuestProg.get(), endless, &PopupGameOverEndless::ShowQuestProgress);
    endless->toolTip = AddTooltip(canvas);
    root->SetActive(false);
    navi->popupGameOverEndless = endless;
}

void BuildVictory(RectTransform* canvas, UINaviInGame* navi) {
    GameObject* root = nullptr;
    RectTransform* panel = Popup(canvas, "PopupVictory", {620, 900}, "", root);
    auto* victory = root->AddComponent<PopupVictory>();
    victory->rewardCellTemplate = EconomyTemplates::kRewardVictory;
    Text* title = UIKit::KeyText(
        UIBuilder::Node("labelVictory", panel, UIBuilder::kCenter, {0, 250}, {560, 90}), "lbl_victory", 60);
    title->fontStyle = FontStyle::Bold;
    title->color = kGold;
    victory->labelVictory = title->gameObject();
    // Two rows lie on the same spot: dim stars below and lit ones above. The lit stars are 100
    // wide against 90, so each hides the dim star under it, and a lit star switched off uncovers
    // it.
    RectTransform* base = UIBuilder::Node("baseStar", panel, UIBuilder::kCenter, {0, 300}, {360, 110});
    victory->baseStar = base->gameObject();
    RectTransform* starRow = UIBuilder::Node("g_star", panel, UIBuilder::kCenter, {0, 300}, {360, 110});
    for (int i = 0; i < 3; ++i) {
        UIBuilder::AddImage(UIBuilder::Node(fmt::format("StarOff{}", i), base, UIBuilder::kCenter,
                                            {-110.f + 110 * i, 0}, {90, 90}),
                            "star_off")
            ->raycastTarget = false;
        UIBuilder::AddImage(UIBuilder::Node(fmt::format("Star{}", i), starRow, UIBuilder::kCenter,
                                            {-110.f + 110 * i, 0}, {100, 100}),
                            "star_on")
            ->raycastTarget = false;
    }
    victory->g_star = starRow->gameObject();
    RectTransform* status = UIBuilder::Node("g_status", panel, UIBuilder::kCenter, {0, 120}, {520, 180});
    // An empty first child, so that Status1 to Status3 are also children 1 to 3 of the group.
    UIBuilder::Node("Header", status, UIBuilder::kCenter, {0, 0}, {1, 1});
    const char* rows[] = {"lbl_status_win", "lbl_status_cool", "lbl_status_great"};
    for (int r = 0; r < 3; ++r) {
        // The rows stand at 60, 0 and -60, and with a height of 54 they leave gaps of 6. Each
        // begins with the "fail" mark, so a condition that is met needs its sprite changed.
        RectTransform* row = UIBuilder::Node(fmt::format("Status{}", r + 1), status, UIBuilder::kCenter,
                                             {0, 60.f - 60 * r}, {520, 54});
        KeyLabelAt(row, rows[r], {-30, 0}, {420, 50}, 28)->alignment = TextAnchor::MiddleLeft;
        UIBuilder::AddImage(UIBuilder::Node("Mark", row, UIBuilder::kCenter, {230, 0}, {40, 40}),
                            "status_fail")
            ->raycastTarget = false;
    }
    victory->g_status = status->gameObject();
    RectTransform* rewards = UIBuilder::Node("g_reward", panel, UIBuilder::kCenter, {0, -90}, {600, 200});
    UIBuilder::AddImage(rewards, "hud_panel")->raycastTarget = false;
    victory->g_reward = rewards->gameObject();
    RectTransform* list = UIBuilder::Node("listViewReward", rewards, UIBuilder::kCenter, {0, 0}, {580, 180});
    // The rewards stand in a single centred line, which does not wrap as the endless popup's grid
    // does.
    auto* row = list->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = TextAnchor::MiddleCenter;
    victory->listViewReward = list->gameObject();
    RectTransform* buttons = UIBuilder::Node("g_buttons", panel, UIBuilder::kCenter, {0, -320}, {600, 230});
    // Without a key, because the text on it is set at run time through txt_goldAds; the endless
    // popup uses a fixed text of the tables for its button.
    victory->btnDoubleGold = ButtonAt("btnDoubleGold", buttons, {0, 60}, {440, 90}, "", "button_primary");
    victory->txt_goldAds = UIBuilder::Label(victory->btnDoubleGold->transform(), "", 28);
    Bind(victory->btnDoubleGold.get(), victory, &PopupVictory::DoubleGold_OnClick);
    Bind(ButtonAt("btnBack", buttons, {-200, -50}, {180, 90}, "btn_back", "button_secondary", 28), victory,
         &PopupVictory::BackMenu_OnClick);
    Button* next = ButtonAt("btnNext", buttons, {200, -50}, {180, 90}, "btn_next", "button_primary", 28);
    Bind(next, victory, &PopupVictory::NextLevel_Onclick);
    Bind(ButtonAt("btnRetry", buttons, {0, -50}, {180, 90}, "btn_retry", "button_secondary", 28), victory,
         &PopupVictory::Retry_OnClick);
    // Over the Next button (as its third child) while it is locked: its press explains the lock.
    UIBuilder::Node("Gap", next->transform(), UIBuilder::kCenter, {0, 0}, {1, 1});
    RectTransform* lock =
        UIBuilder::Node("NextLock", next->transform(), UIBuilder::kCenter, {0, 0}, {180, 90});
    // Invisible but still able to take presses, and as large as the button, so no press reaches
    // Next while the lock is active.
    UIBuilder::AddImage(lock, "white", Color{0, 0, 0, 0});
    // The lock calls the same handler as the button, so the handler itself has to tell a locked
    // level from an open one.
    Bind(lock->gameObject()->AddComponent<Button>(), victory, &PopupVictory::NextLevel_Onclick);
    lock->gameObject()->AddComponent<BuffTooltip>();
    victory->btnNext = next;
    victory->g_buttons = buttons->gameObject();
    victory->btnQuestProg = ButtonAt("btnQuestProg", panel, {240, 400}, {80, 80}, "", "button_secondary");
    Bind(victory->btnQuestProg.get(), victory, &PopupVictory::ShowQuestProgress);
    RectTransform* focus = UIBuilder::Node("goFocus", buttons, UIBuilder::kCenter, {-200, 20}, {60, 60});
    UIBuilder::AddImage(focus, "count_flash")->raycastTarget = false;
    focus->gameObject()->SetActive(false);
    victory->goFocus = focus->gameObject();
    victory->tooltip = AddTooltip(canvas);
    root->SetActive(false);
    navi->popupVictory = victory;
}

// Reads the sprite of an empty slot from navi, so UINaviInGame has to exist before this is called.
void BuildPowerBar(RectTransform* root, UINaviInGame* navi) {
    RectTransform* bar = UIBuilder::Node("bar_power", root, UIBuilder::kTop, {-220, -110}, {240, 40});
    // Slots are counted from the bar's left edge: 24, 72, 120 and so on. Five fit its width of
    // 240, the last ending at 233; a sixth would have its centre at 264, outside. They get no
    // fields and are reached as children of bar_power in this order.
    for (int i = 0; i < InGameCanvas::kPowerSlots; ++i)
        UIBuilder::AddImage(
            UIBuilder::Node(fmt::format("PowerSlot{}", i), bar, {0, 0.5f}, {24.f + 48 * i, 0}, {34, 34}),
            navi->spPowerInActive)
            ->raycastTarget = false;
    navi->bar_power = bar->gameObject();
    RectTransform* flash = UIBuilder::Node("aniUpPower", root, UIBuilder::kCenter, {0, 0}, {70, 70});
    UIBuilder::AddImage(flash, "power_up_flash")->raycastTarget = false;
    flash->gameObject()->SetActive(false);
    navi->aniUpPower = flash->gameObject();
}
} // namespace

void InGameCanvas::Build(GameController& match) {
    // Registration comes first because the templates loaded further down are dereferenced without
    // a check.
    PopupTemplates::RegisterAll();
    EconomyTemplates::RegisterAll();
    ProgressionTemplates::RegisterAll();
    RectTransform* canvas = UIBuilder::Canvas("UICanvas");
    BuildHud(canvas, match);
    BuildDials(canvas);
    auto* navi = canvas->gameObject()->AddComponent<UINaviInGame>();
    BuildPowerBar(canvas, navi);
    // The quests' notice, the unlock-tutorial overlay and the first-level tutorial.
    navi->popupQuestInGame = Instantiate(*Templates::Load(ProgressionTemplates::kQuestInGame), canvas);
    navi->tutUnlock = Instantiate(*Templates::Load(ProgressionTemplates::kTutorialUnlockHud), canvas)
                          ->GetComponent<TutorialUnlock>();
    // No reference is kept, so the first-level tutorial has to decide by itself whether to run and
    // when to go.
    Instantiate(*Templates::Load(ProgressionTemplates::kLevelTutorial), canvas);
    BuildWarning(canvas, navi);
    BuildPauseMenu(canvas, navi);
    BuildRevive(canvas, navi);
    BuildDefeat(canvas, navi);
    BuildEndless(canvas, navi);
    BuildVictory(canvas, navi);
    // Built for a test ride only; in a normal match the field is left as it was, so users of it
    // have to allow for that.
    if (match.isTestShip())
        navi->popupEndTestShip = PopupEndTestShip::Build(canvas);

    // The one layer a game scene opens, the level confirmation (with the ship selection and the
    // confirmation's buy and shortage popups), goes on a stack above the popups.
    RectTransform* layerCanvas = UIBuilder::Canvas("LayerCanvas", 10);
    auto* manager = UIBuilder::Stretch("Layers", layerCanvas)->gameObject()->AddComponent<LayerManager>();
    PopupTemplates::AddLayers(*manager);
    EconomyTemplates::AddLayers(*manager);
    manager->AddLayerTemplate<RatingController>(RatingController::kTemplate);
    ProgressionTemplates::AddLayers(*manager);
}
