/*
 * Builds the object trees of the upgrade tab, its row of ship cells and the evolve and unlock
 * effects in code, and registers each builder under a template name. BuildUpgrade creates the
 * screen component first and passes it to TabButton, BuildDetail and BuildLevelBar, which bind its
 * handlers or fill its references as they make the nodes. Rows and effects are templates of their
 * own, which the screen receives by name. The order of creation matters, because the children of
 * the cells and of the level-up button are told apart by index.
 */
#include "economy/UpgradeTemplates.h"

#include "core/ui/UIBuilder.h"
#include "economy/EconomyWidgets.h"
#include "economy/EvolveEffController.h"
#include "economy/ItemUpgrade.h"
#include "economy/ProgressUpgrade.h"
#include "economy/UIUpgradeController.h"
#include "progression/ProgressionTemplates.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/LayerManager.h"
#include "shell/widgets/UIKit.h"

#include "engine/gui/Button.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

#include <memory>

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
using W = EconomyWidgets;
const Color kGold = EconomyWidgets::kGold;
// Two rows of four ship cells between the detail panel and the tab bar.
constexpr Vector2 kCellSize{140, 140};
constexpr float kCellSpacing = 16;
// Also sets the height of the ship list: two rows and one gap make 2 * 140 + 10 = 290.
constexpr float kRowSpacing = 10;
constexpr int kStarSlots = 4;
// The number of level_segment sprites, numbered from 0, so 7 stands for level_segment_0 to
// level_segment_6.
constexpr int kBarSegments = 7;
// The evolve and unlock effects: the ship changes its look at kChangeAt, the clip ends at kClipSeconds;
// without the end event the effect becomes closable kEndMargin later.
constexpr float kChangeAt = 1.2f;
// Must stay above kChangeAt, so that the change of look falls inside the clip. It is used three
// times: as the clip's length, as the time of its end event and as the effect's own clipSeconds.
constexpr float kClipSeconds = 2.4f;
constexpr float kEndMargin = 0.5f;
constexpr float kPulseSeconds = 1;

Text* Line(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
           int fontSize, Color color = Color::white()) {
    return W::Plain(UIBuilder::Node(name, parent, anchor, position, size), fontSize, color);
}

// Makes a controller that rests in an Idle state without a clip. It has no parameters or
// transitions, so the other state has to be played by its name, which is also the name of its
// clip.
std::shared_ptr<const AnimatorController> Looping(const char* state, float seconds) {
    auto made = std::make_shared<AnimatorController>();
    made->clips[state] = {state, seconds, true, {}};
    made->states = {{"Idle", "", 1}, {state, state, 1}};
    made->defaultState = "Idle";
    return made;
}

// Makes a controller that rests in Idle until the levelUp trigger is set and then plays a
// half-second flash. The trigger's name is a plain string that the code setting it must match.
std::shared_ptr<const AnimatorController> LevelUpFlash() {
    auto made = std::make_shared<AnimatorController>();
    made->clips["Flash"] = {"Flash", 0.5f, false, {}};
    made->states = {{"Idle", "", 1}, {"Flash", "Flash", 1}};
    made->defaultState = "Idle";
    made->parameters = {{"levelUp", AnimatorParameterType::Trigger, 0}};
    made->transitions = {{"", "Flash", {{"levelUp", AnimatorCondition::Mode::If, 0}}, false, 1}};
    return made;
}

AnimationEvent Event(float time, const char* function) {
    AnimationEvent event;
    event.time = time;
    event.function = function;
    return event;
}

// Builds the effect controller on the first call and hands the same one to both effects. It is
// shared as const, so nothing belonging to a single effect may be kept in it.
std::shared_ptr<const AnimatorController> EffectClip() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimatorController>();
        // The events name their functions as strings, which the compiler does not check, so
        // renaming one of those functions means changing it here too. The look changes at 1.2
        // seconds and the end is reported at 2.4, the last moment of the clip.
        made->clips["Play"] = {
            "Play",
            kClipSeconds,
            false,
            {Event(kChangeAt, "NotiChangeSpriteNextUpgrade"), Event(kClipSeconds, "NotiEndAnimation")}};
        made->states = {{"Play", "Play", 1}};
        return made;
    }();
    return clip;
}

// A ship cell: its own image the rarity background; children 0 icon, 1 level, 2 selection frame,
// 3 can-evolve pulse, 4 unlock and 5 evolve tutorial markers.
void BuildCell(Transform* row, int k) {
    // The position stays at zero because the row's layout group places the cells.
    RectTransform* cell = UIBuilder::Node("Cell" + std::to_string(k), row, {0, 0.5f}, {0, 0}, kCellSize);
    UIBuilder::AddButton(cell, "bg_cell_common", "");
    // The order of creation from here on gives the children their indices, so a new child belongs
    // after the two tutorial markers.
    W::Picture("Icon", cell, UIBuilder::kCenter, {0, 8}, {110, 110}, "ship_valiant");
    W::Plain(UIBuilder::Node("Level", cell, UIBuilder::kBottom, {0, 4}, {kCellSize.x, 30}), 22, kGold);
    // Ten units larger than the cell each way, so the frame shows as a rim of 5 around it.
    W::Picture("Selected", cell, UIBuilder::kCenter, {0, 0}, kCellSize + Vector2{10, 10}, "frame_selected");
    Image* pulse = W::Picture("CanEvolve", cell, {1, 1}, {-6, -6}, {34, 34}, "can_evolve_mark");
    auto* item = cell->gameObject()->AddComponent<ItemUpgrade>();
    item->aniCanEvolve =
        pulse->gameObject()->AddComponent<Animator>(Looping(ItemUpgrade::kPulseState, kPulseSeconds));
    // Hidden at first, so a new cell does not claim that its ship can evolve before its state has
    // been set.
    pulse->gameObject()->SetActive(false);
    TutFocusController::Create(cell, {TutorialData::UnlockShip}, 1, 2, false);
    TutFocusController::Create(cell, {TutorialData::EvolveShip}, 1, 2, false);
}

void BuildRow(GameObject& root) {
    auto* rect = UIBuilder::RootRect(root);
    const int cells = UIUpgradeController::kCellsPerRow;
    // The width is worked out from the cells and the gaps between them: 4 * 140 + 3 * 16 = 608,
    // which fits the list's width of 660. A larger cell, gap or count has to be checked against
    // that width.
    rect->setSizeDelta({cells * kCellSize.x + (cells - 1) * kCellSpacing, kCellSize.y});
    auto* layout = root.AddComponent<HorizontalLayoutGroup>();
    layout->spacing = kCellSpacing;
    layout->childAlignment = TextAnchor::MiddleLeft;
    for (int k = 0; k < cells; ++k)
        BuildCell(rect, k);
}

// Builds a full-screen effect with the ship, a glow and a continue button. Evolve and unlock
// differ here just in the title key; the timing, pictures and controller are the same.
void BuildEffect(GameObject& root, const char* titleKey) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    UIBuilder::AddImage(rect, "evolve_bg");
    W::KeyTitle("Title", rect, UIBuilder::kTop, {0, -220}, {680, 90}, titleKey, 56);
    W::Picture("Glow", rect, UIBuilder::kCenter, {0, 60}, {460, 460}, "evolve_glow");
    auto* effect = root.AddComponent<EvolveEffController>();
    effect->sprShipUpgrade =
        W::Picture("Ship", rect, UIBuilder::kCenter, {0, 60}, {320, 320}, "ship_valiant_evolve0");
    Button* next = UIKit::KeyButton("btnContinue", rect, UIBuilder::kBottom, {0, 200}, {300, 96},
                                    "button_primary", "btn_continue", 34);
    UIKit::Bind(next, effect, &EvolveEffController::Close);
    effect->objBtnConti = next->gameObject();
    // The effect gets the clip's length and the margin as numbers too, so it can become closable
    // without the end event: 2.4 + 0.5 = 2.9 seconds.
    effect->clipSeconds = kClipSeconds;
    effect->endMarginSeconds = kEndMargin;
    root.AddComponent<Animator>(EffectClip());
    // The effect is left inactive and has to be activated to be seen.
    root.SetActive(false);
}

// Makes one sub-tab button. The name serves both as the object's name and as the key of its label,
// so renaming the object changes the text that is looked up.
Button* TabButton(const char* name, Transform* parent, Vector2 anchor, Vector2 at,
                  UIUpgradeController* screen) {
    Button* button = UIKit::KeyButton(name, parent, anchor, at, {320, 72}, "button_sub_tab", name, 28);
    UIBuilder::TabLook(button);
    // The handler holds references instead of bare pointers and tests the screen before using it,
    // so a click after the screen is gone does nothing. It passes the button itself because both
    // tabs share one handler, which tells them apart by the sender.
    Ref<UIUpgradeController> ref = screen;
    Ref<Button> self = button;
    button->onClick.AddListener([ref, self] {
        if (ref)
            ref->SwitchTab_Onclick(self.get());
    });
    return button;
}

// Builds the level bar from layers, later ones lying over earlier ones: the back, the Pre segment
// at full width, the Cur segment at width 0 and the mark. ProgressUpgrade receives the last three
// to work with.
void BuildLevelBar(UIUpgradeController* screen, Transform* parent) {
    RectTransform* bar = UIBuilder::Node("progUpgrade", parent, UIBuilder::kTop, {0, -440}, {300, 22});
    // Four units larger than the 300 by 22 bar, which leaves a border of 2 on each side.
    W::Picture("Back", bar, UIBuilder::kCenter, {0, 0}, {304, 26}, "level_bar_back");
    auto* progress = bar->gameObject()->AddComponent<ProgressUpgrade>();
    progress->img_pre_status = W::Picture("Pre", bar, {0, 0.5f}, {0, 0}, {300, 22}, "level_segment_0");
    progress->img_cur_status = W::Picture("Cur", bar, {0, 0.5f}, {0, 0}, {0, 22}, "level_segment_1");
    progress->img_next_upgrade = W::Picture("Mark", bar, {0, 0.5f}, {0, 0}, {32, 32}, "level_bar_mark");
    // The sprite names are added in number order, so an index into the list equals the number in
    // the name.
    for (int i = 0; i < kBarSegments; ++i)
        progress->listImgStatus.push_back("level_segment_" + std::to_string(i));
    screen->progUpgrade = progress;
}

void BuildDetail(UIUpgradeController* screen, RectTransform* page) {
    RectTransform* detail = UIBuilder::Node("Detail", page, UIBuilder::kTop, {0, -10}, {700, 560});
    // The background takes no raycasts, so it does not catch touches meant for something else.
    UIBuilder::AddImage(detail, "upgrade_detail_bg")->raycastTarget = false;
    screen->img_ship = W::Picture("img_ship", detail, {0, 1}, {40, -50}, {240, 240}, "ship_valiant_evolve0");
    screen->img_lock_ship = W::Picture("img_lock_ship", detail, {0, 1}, {130, -160}, {60, 60}, "lock_small");
    screen->img_lock_evolve =
        W::Picture("img_lock_evolve", detail, {0, 1}, {250, -60}, {40, 40}, "lock_small");
    screen->lb_ship_name = Line("ShipName", detail, {1, 1}, {-20, -16}, {380, 50}, 40);
    screen->lb_ship_name->fontStyle = FontStyle::Bold;
    screen->lb_rarity = Line("Rarity", detail, {1, 1}, {-20, -70}, {380, 36}, 26);
    screen->lb_ship_rank_evolve = Line("ShipRankEvolve", detail, {1, 1}, {-20, -110}, {380, 36}, 26);
    RectTransform* stars = UIBuilder::Node("evolve_star", detail, {1, 1}, {-70, -150}, {280, 40});
    auto* row = stars->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 8;
    // Each slot holds its filled star as a child, so the star can be switched off while the empty
    // slot stays visible. Four slots take 4 * 40 + 3 * 8 = 184 of the 280 units.
    for (int i = 0; i < kStarSlots; ++i) {
        Image* slot = W::Picture("Star" + std::to_string(i), stars, {0, 0.5f}, {0, 0}, {40, 40}, "star_slot");
        W::Picture("Filled", slot->transform(), UIBuilder::kCenter, {0, 0}, {36, 36}, "star_filled");
    }
    screen->evolve_star = stars->gameObject();
    screen->lb_power = Line("Power", detail, {1, 1}, {-20, -200}, {380, 40}, 30, kGold);
    screen->lb_power_up_level =
        Line("PowerUpLevel", detail, {1, 1}, {-20, -240}, {380, 34}, 26, Color::FromBytes(0x9c, 0xff, 0x9c));

    // Despite its name this node holds the level text, the current power, the level bar and the
    // level-up button. It has the size of the panel, so its children are placed as if they sat on
    // the panel itself. Hiding it removes them together, while the pieces, evolve and try controls
    // hang on the panel and stay.
    RectTransform* level = UIBuilder::Node("g_Unlock", detail, UIBuilder::kTop, {0, 0}, {700, 560});
    screen->g_Unlock = level->gameObject();
    screen->lb_level = Line("Level", level, UIBuilder::kTop, {-200, -405}, {200, 40}, 30);
    screen->lb_cur_power = Line("CurPower", level, UIBuilder::kTop, {120, -405}, {300, 40}, 26, kGold);
    BuildLevelBar(screen, level);
    // The upgrade tutorial finds the level-up button and the ship list by these names.
    RectTransform* levelUp = UIBuilder::Node("btn_up", level, UIBuilder::kBottom, {-170, 10}, {300, 90});
    screen->btn_level_up_gold = UIBuilder::AddButton(levelUp, "button_primary", "");
    // This label, Gold and Price become children 0 to 2, Max child 3 and the free text child 4.
    // The faces lie over one another and are picked by index, so a child added between them would
    // show the wrong face.
    UIKit::KeyText(UIBuilder::Node("btn_level_up_gold", levelUp, {0, 0.5f}, {10, 0}, {130, 80}),
                   "btn_level_up_gold", 26);
    W::Picture("Gold", levelUp, UIBuilder::kCenter, {20, 0}, {36, 36}, "icon_gold");
    Line("Price", levelUp, {1, 0.5f}, {-8, 0}, {110, 80}, 28);
    Line("Max", levelUp, UIBuilder::kCenter, {0, 0}, {280, 80}, 30)->fontStyle = FontStyle::Bold;
    UIKit::KeyText(UIBuilder::Node("txt_free_level_up", levelUp, UIBuilder::kCenter, {0, 0}, {280, 80}),
                   "txt_free_level_up", 30);
    UIKit::Bind(screen->btn_level_up_gold.get(), screen, &UIUpgradeController::UIUpgrade_LevelUp_OnClick);

    screen->prog_Piece = W::Bar("prog_Piece", detail, UIBuilder::kTop, {0, -370}, {460, 30}, "piece_bar_back",
                                "piece_bar_fill");
    screen->lb_num_piece =
        Line("NumPiece", screen->prog_Piece->transform(), UIBuilder::kCenter, {0, 0}, {460, 30}, 24);
    // Made before the evolve button so that it lies behind it; being 20 units wider and taller, it
    // shows around the edge.
    screen->fx_btn_evolve =
        W::Picture("fx_btn_evolve", detail, UIBuilder::kBottom, {170, 5}, {320, 110}, "evolve_button_glow")
            ->gameObject();
    screen->btn_evolve = UIKit::KeyButton("btn_evolve", detail, UIBuilder::kBottom, {170, 10}, {300, 90},
                                          "button_evolve", "btn_evolve", 30);
    screen->btn_evolve->gameObject()->AddComponent<BuffTooltip>();
    UIKit::Bind(screen->btn_evolve.get(), screen, &UIUpgradeController::Evolve_OnClick);
    screen->btn_add_piece = UIBuilder::AddButton(
        UIBuilder::Node("AddPiece", detail, UIBuilder::kTop, {250, -370}, {40, 40}), "button_add", "");
    Button* tryShip = UIKit::KeyButton("btn_try_ship", detail, {0, 1}, {30, -305}, {200, 52},
                                       "button_secondary", "btn_try_ship", 24);
    UIKit::Bind(tryShip, screen, &UIUpgradeController::ButtonTryShip);

    RectTransform* fx = UIBuilder::Node("fxShipUpgrade", detail, {0, 1}, {160, -190}, {10, 10});
    fx->gameObject()->AddComponent<ParticleSystem>();
    screen->fxShipUpgrade = fx->gameObject();
    // Has the same anchor, offset and size as img_ship, so the flash covers the ship's picture
    // exactly. Move or resize the two together.
    Image* flash = W::Picture("fxBgUpgradeShip", detail, {0, 1}, {40, -50}, {240, 240}, "upgrade_flash");
    flash->gameObject()->AddComponent<Animator>(LevelUpFlash());
    screen->fxBgUpgradeShip = flash->gameObject();

    // The markers are attached after the button's five face children, which keeps indices 0 to 4
    // for the faces. The level-up, evolve and unlock tutorials each get two markers, one for the
    // step itself and one for its end.
    screen->upgradeShipTutFocusController = TutFocusController::Create(
        screen->btn_level_up_gold->transform(), {TutorialData::UpgradeShip}, 1, 2, false);
    screen->updateShipEndTutFocusController = TutFocusController::Create(
        screen->btn_level_up_gold->transform(), {TutorialData::UpgradeShip}, 2, 0, true);
    screen->evolveShipTutFocusController =
        TutFocusController::Create(screen->btn_evolve->transform(), {TutorialData::EvolveShip}, 0, 1, false);
    screen->evolveShipEndTutFocusController =
        TutFocusController::Create(screen->btn_evolve->transform(), {TutorialData::EvolveShip}, 2, 0, true);
    // The unlock markers sit on the evolve button because that one button serves both evolving an
    // owned ship and unlocking a new one.
    screen->unlockShipTutFocusController =
        TutFocusController::Create(screen->btn_evolve->transform(), {TutorialData::UnlockShip}, 0, 1, false);
    screen->unlockShipEndTutFocusController =
        TutFocusController::Create(screen->btn_evolve->transform(), {TutorialData::UnlockShip}, 2, 0, true);
}

void BuildUpgrade(GameObject& root) {
    RectTransform* content = W::Content(root);
    // Has to exist before the tabs and the detail panel are built, since their handlers are bound
    // to it and their parts are stored in it.
    auto* screen = root.AddComponent<UIUpgradeController>();
    UIBuilder::AddImage(content, "screen_bg")->raycastTarget = false;
    RectTransform* tabs = UIBuilder::Node("SubTabs", content, UIBuilder::kTop, {0, -10}, {680, 80});
    screen->btn_tab_upgrade_ship = TabButton("btn_tab_upgrade_ship", tabs, {0, 0.5f}, {10, 0}, screen);
    screen->btn_tab_upgrade_pilot = TabButton("btn_tab_upgrade_pilot", tabs, {1, 0.5f}, {-10, 0}, screen);
    screen->pilotTrainingTutFocusController = TutFocusController::Create(
        screen->btn_tab_upgrade_pilot->transform(), {TutorialData::PilotTraining}, 1, 2, false);

    // The sub-tabs end 10 + 80 = 90 units below the top, so a page starting at 100 leaves a gap of
    // 10.
    RectTransform* page = UIBuilder::Node("g_Upgrade", content, UIBuilder::kTop, {0, -100}, {720, 1000});
    page->setSizeDelta({720, 1000});
    W::Fader(page->gameObject());
    screen->g_Upgrade = page->gameObject();
    BuildDetail(screen, page);
    // Starts 10 units under the detail panel, which ends at 10 + 560 = 570, and ends at 580 + 290
    // = 870, inside the page's height of 1000. The list is built empty; the screen gets the row
    // template's name to fill it with.
    RectTransform* list = UIBuilder::Node("listUpgrade", page, UIBuilder::kTop, {0, -580},
                                          {660, 2 * kCellSize.y + kRowSpacing});
    auto* rows = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->spacing = kRowSpacing;
    rows->childAlignment = TextAnchor::UpperCenter;
    screen->listItemUpgrade = list->gameObject();
    screen->rowUpgrade = UpgradeTemplates::kRowUpgrade;

    // Below the sub-tabs and no lower than the content, which ends above the tab bar.
    RectTransform* pilot = UIBuilder::Stretch("g_Pilot_Training", content);
    pilot->StretchToParent(0, 0, 0, 100);
    W::Fader(pilot->gameObject());
    // Without the training template the pilot page stays empty, but it is still created and
    // stored, so the screen has a page to switch to.
    if (const Template* training = Templates::Load(ProgressionTemplates::kPilotTrainingTab))
        Instantiate(*training, pilot);
    screen->g_Pilot_Training = pilot->gameObject();

    // These texts are inactive and serve as holders of the rarity colours, which the screen reads
    // from its three fields. Another colour needs a field in the screen and an entry here.
    for (auto [field, name, color] :
         {std::tuple{&screen->color_starter, "color_starter", Color::FromBytes(0xb0, 0xbe, 0xc5)},
          std::tuple{&screen->color_rare, "color_rare", Color::FromBytes(0x40, 0xc4, 0xff)},
          std::tuple{&screen->color_epic, "color_epic", Color::FromBytes(0xe0, 0x40, 0xfb)}}) {
        *field = Line(name, content, {0, 0}, {0, 0}, {10, 10}, 10, color);
        (*field)->gameObject()->SetActive(false);
    }
    // Hangs on the root and not on the content, and is made last, so it lies over the whole tab.
    // It takes no raycasts, so the buttons beneath it can still be pressed.
    screen->img_fade_hover =
        UIBuilder::AddImage(UIBuilder::Stretch("img_fade_hover", UIBuilder::RootRect(root)), "fade_cover");
    screen->img_fade_hover->raycastTarget = false;
    screen->templatePopupEffEvolve = UpgradeTemplates::kEvolveScene;
    screen->templatePopupUnlock = UpgradeTemplates::kUnlockScene;
    screen->templateToolTip = "UI/Tooltip/Tooltip";
}
} // namespace

namespace UpgradeTemplates {

void RegisterAll() {
    RegisterUI(kUpgrade, BuildUpgrade);
    RegisterUI(kRowUpgrade, BuildRow);
    // BuildEffect needs a title key besides the root, so a lambda supplies it to fit the
    // one-argument form of a builder.
    RegisterUI(kEvolveScene, [](GameObject& root) { BuildEffect(root, "txt_evolve_done"); });
    RegisterUI(kUnlockScene, [](GameObject& root) { BuildEffect(root, "txt_unlock_done"); });
}

// Ties the screen's type to its template by the name used in RegisterAll, so both must keep using
// kUpgrade.
void AddLayers(LayerManager& manager) {
    manager.AddLayerTemplate<UIUpgradeController>(kUpgrade);
}

} // namespace UpgradeTemplates
