/*
 * Runs the screen where ships are viewed, levelled up, evolved and unlocked: a grid of cells and a
 * detail panel that share currentItemShipChoose. Clicks, arrows and tutorials change that id, then
 * ShowInforShipChoose redraws the panel from the save. The redraw also sets evolveAble,
 * upgradeAble and the two maximum flags, which the buttons and tooltips read later, so a change of
 * ship, gold or pieces has to be followed by a redraw. Start builds the grid once; later openings
 * refresh it from OnEnable.
 */
#include "economy/UIUpgradeController.h"

#include "core/EventDispatcher.h"
#include "core/LocalizationManager.h"
#include "core/OutGameSound.h"
#include "core/ScreenName.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "core/ui/UIFader.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "data/types/PlayerEvents.h"
#include "economy/EconomyCalls.h"
#include "economy/EvolveEffController.h"
#include "economy/ItemUpgrade.h"
#include "economy/PopupNotEnought.h"
#include "economy/ProgressUpgrade.h"
#include "economy/ShopCrystalSupplyController.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutFocusController.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/FaderScene.h"
#include "shell/HomeNavigator.h"
#include "shell/Tooltip.h"
#include "shell/widgets/BackKey.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;
using EconomyCalls::Click;
using EconomyCalls::SetShown;
using EconomyCalls::SetText;

namespace {
const UpgradeConfig& Upgrades() {
    return UIConfig::Instance().GetUpgradeConfig();
}

std::string UpgradeLocalized(std::string_view key, Text* style = nullptr) {
    return UILocalization::Instance()->GetLocalizedValue(key, style);
}

std::string Formatted(std::string_view key, const std::string& value) {
    return Localization::LocalizationManager::Format(UpgradeLocalized(key), value);
}

TutorialUnlock* Tut() {
    return TutorialUnlock::Instance();
}

// Accepts an unset marker, so the calls below need no test of their own for markers that the
// layout leaves out.
void Advance(const Ref<TutFocusController>& marker) {
    if (marker)
        marker->ChangeTutorialStep();
}

// Returns null both for a null parent and for a child that is not there, so lookups can be chained
// over optional parts of a cell.
GameObject* Child(GameObject* go, int i) {
    return go && i < go->transform()->childCount() ? go->transform()->GetChild(i)->gameObject() : nullptr;
}

// Falls back to 1 when the game data or the row of the ship is missing, so a power can still be
// worked out and shown.
float RarityMod(int shipId) {
    GameData* data = GameData::Instance();
    if (!data)
        return 1;
    if (auto* row = data->ships.Find(ShipData::IdOf(shipId)); row && *row)
        return (*row)->rarityMod;
    return 1;
}

void SetAlpha(Image* image, float alpha) {
    if (image)
        image->setAlpha(alpha);
}
} // namespace

// ---- Texts ----

std::string UIUpgradeController::GetStringShipRankEvolve(int numEvolve) {
    // Stages 0, 1 and 2 read C, B and A; a higher stage gives an empty text.
    switch (numEvolve) {
    case 0:
        return "EVOLVE: C";
    case 1:
        return "EVOLVE: B";
    case 2:
        return "EVOLVE: A";
    default:
        return "";
    }
}

std::string UIUpgradeController::GetStringRarity(int shipId) {
    switch (Static::GetRarityByShipId(shipId)) {
    case 0:
        return "RARITY: STARTER";
    case 1:
        return "RARITY: RARE";
    default:
        return "RARITY: EPIC";
    }
}

Color UIUpgradeController::GetColorTxtRankShip(int shipId) const {
    int rarity = Static::GetRarityByShipId(shipId);
    // The colours are read from sample texts in the layout, so they are changed there and not in
    // code. A missing sample gives white.
    const Ref<Text>& sample = rarity == 2 ? color_epic : rarity == 1 ? color_rare : color_starter;
    return sample ? sample->color : Color::white();
}

int UIUpgradeController::PiecesToEvolve(int evolve) {
    // The lookup is by the stage to be reached, not the present one: a ship at stage 0 asks for
    // the pieces of stage 1.
    return UIPlayerInfor::GetNumPieceToEvolve(evolve + 1);
}

std::string UIUpgradeController::PowerText(float power) {
    return std::to_string(Mathf::RoundToInt(power));
}

std::string UIUpgradeController::GainText(float power, float next) {
    // Cuts the gain down to a whole number, while PowerText rounds. A step from 100.4 to 112.9
    // shows as +12, although the two powers by themselves read 100 and 113.
    return "+" + std::to_string(static_cast<int>(std::trunc(next - power)));
}

// ---- Lifecycle ----

void UIUpgradeController::Awake() {
    BaseLayer::Awake();
    listShipInView.clear();
}

void UIUpgradeController::OnEnable() {
    // No ship has the id -1, so the next redraw counts as a new view even if it shows the same
    // ship as before.
    lastShipId = -1;
    AnalyticDataCollector::UpgradeEnter();
    // On the first opening this runs before Start, when the grid does not exist yet; Start then
    // does the same work itself.
    if (isContentLoaded) {
        // The opening ship has to be read before UpdateUI, because the redraw clears isTestRide,
        // which OpeningShip depends on. CheckTutorial comes last so that a tutorial can put its
        // own ship in the panel.
        currentItemShipChoose = OpeningShip();
        ShowTabUpgradeShip();
        UpdateUI();
        ShowNotiShipCanEvolve();
        CheckTutorial();
    }
    // The markers are advanced at once and a second time after a short wait by the routine.
    AdvanceCurrentMarkers();
    StartRoutine(ChangeStateTab());
}

void UIUpgradeController::Start() {
    EventDispatcher* bus = EventDispatcher::Instance();
    // A change of language takes the same path as a change of data, because the redraw looks the
    // localized texts up again.
    bus->RegisterListener(EventID::UpdateUI, EventDispatcher::Callback(this, &UIUpgradeController::UpdateUI));
    bus->RegisterListener(EventID::CHANGE_LANG,
                          EventDispatcher::Callback(this, &UIUpgradeController::UpdateUI));
    if (prog_Piece) {
        // The bar shows a ratio, so 1 means that all the pieces needed are there.
        prog_Piece->setRange(0, 1);
        prog_Piece->setValue(0);
    }
    SetShown(img_lock_ship, false);
    SetShown(img_lock_evolve, false);
    SetShown(img_fade_hover, false);
    if (auto* hold = btn_evolve ? btn_evolve->gameObject()->GetComponent<BuffTooltip>() : nullptr) {
        // The callbacks are kept by another component and can outlive this screen. They hold a Ref
        // and test it before each use instead of relying on a bare this.
        Ref<UIUpgradeController> self = this;
        hold->SetDelegateEvent(
            [self](int id) {
                if (self)
                    self->ShowToolTipNotEvolve(id);
            },
            [self](int id) {
                if (self)
                    self->HideToolTip(id);
            },
            0);
    }
    // The grid comes first: the calls after it mark the selected cell and the evolvable ships by
    // walking over listShipInView.
    LoadShipToView();
    ShowTabUpgradeShip();
    CheckTutorial();
    currentItemShipChoose = OpeningShip();
    ShowNotiShipCanEvolve();
    ShowInforShipChoose(currentItemShipChoose);
    // Set at the end, so OnEnable starts refreshing only once there is a complete screen to
    // refresh.
    isContentLoaded = true;
}

void UIUpgradeController::OnDisable() {
    BaseLayer::OnDisable();
    AnalyticDataCollector::UpgradeExit();
    // Leaving the screen ends the test ride, so the next opening does not go back to the test ship
    // on account of an old flag.
    if (UIPlayerInfor* player = UIPlayerInfor::Instance())
        player->isTestRide = false;
    // A tutorial that points at this screen is reset when the player leaves in the middle of it.
    if (TutorialUnlock::isTutUnlockSpitfireShowing || TutorialUnlock::isTutEvolveShowing ||
        TutorialUnlock::isTutUnlockRedtailShowing)
        if (TutorialUnlock* tut = Tut())
            tut->ResetTut();
}

void UIUpgradeController::Update() {
    BaseLayer::Update();
    if (!BackKey::Down())
        return;
    // While one of these layers is open the back key is left alone here, so a single press does
    // not also throw the player out to the play tab.
    for (const char* open : {"Tab_Setting", "PopupAnnouncement", "PopupUserInfor", "EvolveScene",
                             "UnlockScene", "PopupNotEnought"})
        if (BackKey::IsOpen(open))
            return;
    if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->SwitchTab(TAB_TYPE::TAB_PLAY);
}

// The order of the tests is the priority: the ship of a running test ride, then the first ship
// that can be evolved or unlocked, then the player's chosen ship. Without player data it is ship
// 0.
int UIUpgradeController::OpeningShip() const {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (player && player->isTestRide)
        return player->curIdShipTest;
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (live && live->canUnlockOrEvolve && !live->listIdShipCanEvolve.empty())
        return live->listIdShipCanEvolve.front();
    return player ? player->CurrentChosenShip().shipId : 0;
}

void UIUpgradeController::UpdateUI(const std::any&) {
    for (int id = 0; id < static_cast<int>(listShipInView.size()); ++id)
        SynInforCellWithDataPlayer(id);
    // The listener is registered before the grid is built, so an event that arrives that early
    // must not draw the panel.
    if (isContentLoaded || !listShipInView.empty())
        ShowInforShipChoose(currentItemShipChoose);
}

// ---- The grid ----

void UIUpgradeController::LoadShipToView() {
    // Without the row template the grid stays empty. The other methods cope with that, since they
    // go by the size of listShipInView.
    const Template* row = Templates::Load(rowUpgrade);
    if (!row || !listItemUpgrade) {
        Log::Error("upgrade screen: the row template {} is not registered", rowUpgrade);
        return;
    }
    int ships = Upgrades().GetSumShip();
    // Rounds up so that a partly filled row is made too: 10 ships at 4 cells a row give (10 + 3) /
    // 4 = 3 rows.
    int rows = (ships + kCellsPerRow - 1) / kCellsPerRow;
    for (int r = 0; r < rows; ++r) {
        GameObject* made = Instantiate(*row, listItemUpgrade->transform());
        for (int k = 0; k < kCellsPerRow && k < made->transform()->childCount(); ++k) {
            GameObject* cell = made->transform()->GetChild(k)->gameObject();
            // Counts on across the rows: with 4 cells a row, the third cell of the second row is 1
            // * 4 + 2 = 6. Later lookups use the ship id as the position in listShipInView, which
            // holds only if each row template brings at least kCellsPerRow cells.
            int id = r * kCellsPerRow + k;
            // Named after its ship, so each cell can be found by name.
            cell->setName("Ship" + std::to_string(id));
            if (auto* item = cell->GetComponent<ItemUpgrade>())
                item->idShip(id);
            if (auto* button = cell->GetComponent<Button>()) {
                // The id is captured by value, as each cell has to keep its own after the loop has
                // moved on.
                Ref<UIUpgradeController> self = this;
                button->onClick.AddListener([self, id] {
                    if (self)
                        self->CellClicked(id);
                });
            }
            // Cells past the last ship are hidden and kept out of the list, so the list length
            // equals the number of usable ship ids.
            if (id >= ships) {
                cell->SetActive(false);
                continue;
            }
            // Has to be in the list before SynInforCellWithDataPlayer is called below, which finds
            // the cell by its position there.
            listShipInView.push_back(cell);
            if (auto* icon = Child(cell, 0) ? Child(cell, 0)->GetComponent<Image>() : nullptr)
                if (const UpgradeShip* config = Upgrades().GetShipConfig(id))
                    icon->setSprite(config->spriteDefault);
            if (auto* background = cell->GetComponent<Image>())
                background->setSprite(Upgrades().GetBackgoundShipRarity(id));
            SynInforCellWithDataPlayer(id);
        }
    }
}

void UIUpgradeController::SynInforCellWithDataPlayer(int idShip) {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    SetInforCellShip(player && player->HasOwnShip(idShip), idShip);
}

void UIUpgradeController::SetInforCellShip(bool isOwned, int idShip) {
    // An id outside the grid or a cell that is gone is ignored, so callers can pass any id.
    if (idShip < 0 || idShip >= static_cast<int>(listShipInView.size()) || !listShipInView[idShip])
        return;
    GameObject* cell = listShipInView[idShip].get();
    auto* icon = Child(cell, 0) ? Child(cell, 0)->GetComponent<Image>() : nullptr;
    auto* background = cell->GetComponent<Image>();
    auto* level = Child(cell, 1) ? Child(cell, 1)->GetComponent<Text>() : nullptr;
    if (const UpgradeShip* config = Upgrades().GetShipConfig(idShip); config && icon)
        icon->setSprite(config->spriteSelected);
    if (background)
        background->setSprite(Upgrades().GetBackgoundShipRarity(idShip));
    DataKeeper* keeper = GameData::Keeper();
    const ShipInfo* ship = keeper ? keeper->GetShipInfo(idShip) : nullptr;
    // Both conditions are needed: the level text reads the saved record, so a ship reported as
    // owned but without a record is drawn as locked.
    if (isOwned && ship) {
        if (level) {
            // The second number is the level cap of the present evolve stage, so it changes when
            // the ship evolves, even with the level unchanged.
            level->setText(
                fmt::format("{}/{}", ship->level, UIPlayerInfor::GetMaxLevelForEvolve(ship->evolve)));
            level->gameObject()->SetActive(true);
            level->setAlpha(1);
        }
        SetAlpha(icon, 1);
        SetAlpha(background, 1);
    } else {
        if (level) {
            level->setText("0/15");
            level->gameObject()->SetActive(false);
        }
        SetAlpha(icon, kLockedAlpha);
        SetAlpha(background, kLockedAlpha);
    }
}

// Child 2 of a cell is its selection frame, shown for one cell at a time. An id that matches no
// cell clears the selection everywhere.
void UIUpgradeController::ShowBgSelectedItem(int idShip) {
    for (int i = 0; i < static_cast<int>(listShipInView.size()); ++i) {
        GameObject* cell = listShipInView[i].get();
        if (!cell)
            continue;
        SetShown(Child(cell, 2), i == idShip);
        if (i != idShip)
            continue;
        // Children 4 and 5 carry the unlock and evolve markers. Selecting the ship counts as
        // following them, so their tutorial step moves on.
        for (int marker : {4, 5})
            if (GameObject* focus = Child(cell, marker))
                if (auto* tut = focus->GetComponent<TutFocusController>())
                    tut->ChangeTutorialStep();
    }
}

void UIUpgradeController::ShowNotiShipCanEvolve() {
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (!live)
        return;
    live->SetViewedShipCanEvolve();
    live->ShowNotiCanEvolve();
    // Both settings hold the id of the ship that carries a marker. With nothing stored the id is
    // 0, which puts the marker on the first cell.
    int evolveMarker = SettingsStore::GetInt("tut_evolve_ship", 0);
    int unlockMarker = SettingsStore::GetInt("tut_unlock", 0);
    for (int i = 0; i < static_cast<int>(listShipInView.size()); ++i) {
        GameObject* cell = listShipInView[i].get();
        if (!cell)
            continue;
        // All badges are taken off first and given back below, so a ship that has left the list
        // loses its badge.
        if (auto* item = cell->GetComponent<ItemUpgrade>())
            item->SetCanNotEvolve();
        SetShown(Child(cell, 5), i == evolveMarker);
        SetShown(Child(cell, 4), i == unlockMarker);
    }
    // The ids come from outside the grid, so each is checked against its size before it is used as
    // a position.
    for (int id : live->listIdShipCanEvolve)
        if (id >= 0 && id < static_cast<int>(listShipInView.size()) && listShipInView[id])
            if (auto* item = listShipInView[id]->GetComponent<ItemUpgrade>())
                item->SetCanEvolve();
}

void UIUpgradeController::CellClicked(int id) {
    // Stored before the redraw, because ShowLevelUpState asks about currentItemShipChoose and not
    // about the id handed to ShowInforShipChoose. The other callers keep the same order.
    currentItemShipChoose = id;
    CheckLiveTime* live = CheckLiveTime::Instance();
    TutorialUnlock* tut = Tut();
    if (tut && live && live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP) && id == 0)
        tut->ShowTutPressUpgrade();
    // In the evolve tutorial a click on the expected ship leads to the next step; a click on
    // another ship calls the tutorial off.
    if (tut && TutorialUnlock::isTutEvolveShowing)
        live&& id == live->idShipCanEvolve ? tut->ShowTutPressEvolve() : tut->ResetTut();
    // The two unlock tutorials are tied to fixed ship ids, 1 and 2, so the order of the ships in
    // the configuration matters here.
    if (tut && TutorialUnlock::isTutUnlockSpitfireShowing && id == 1)
        tut->EndTutUnlockSpitFire();
    if (tut && TutorialUnlock::isTutUnlockRedtailShowing && id == 2)
        tut->EndTutUnlockRedtail();
    ShowInforShipChoose(id);
    Click();
}

void UIUpgradeController::NextChoose_OnClick() {
    // Browsing stops at the last ship and does not wrap round; the id is left unchanged there.
    if (currentItemShipChoose + 1 < Upgrades().GetSumShip())
        ShowInforShipChoose(++currentItemShipChoose);
}

void UIUpgradeController::Previous_OnClick() {
    if (currentItemShipChoose - 1 >= 0)
        ShowInforShipChoose(--currentItemShipChoose);
}

// ---- The detail panel ----

void UIUpgradeController::ShowLevelUpState(int level, int maxLevel) {
    // The faces of the button are its children: 0 to 2 for a paid level-up, 3 for the maximum and
    // 4 for a free one. Either the faces of one state are shown or those of another, and
    // isShipMaxUpgrade records whether it was the maximum.
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    GameObject* button = btn_level_up_gold ? btn_level_up_gold->gameObject() : nullptr;
    // The maximum state is reached in two ways, by the level itself or by a refusal from
    // CanUpgradeShip, so it can appear below maxLevel.
    if (level < maxLevel && player && player->CanUpgradeShip(currentItemShipChoose)) {
        SetShown(updateShipEndTutFocusController, true);
        btn_level_up_gold->interactable = true;
        isShipMaxUpgrade = false;
        // A free level-up shows child 4 alone, a paid one children 0, 1 and 2; child 3 is hidden
        // in both cases.
        for (int i = 0; i < 5; ++i)
            SetShown(Child(button, i), isUpgradeFree ? i == 4 : i < 3);
        return;
    }
    SetShown(updateShipEndTutFocusController, false);
    if (btn_level_up_gold)
        btn_level_up_gold->interactable = false;
    SetText(lb_power_up_level, "");
    // The text object is passed along as the style for the localized string, so the lookup knows
    // which text it is for.
    if (auto* face = Child(button, 3) ? Child(button, 3)->GetComponent<Text>() : nullptr)
        face->setText(UpgradeLocalized("lb_level_max", face));
    isShipMaxUpgrade = true;
    for (int i = 0; i < 5; ++i)
        SetShown(Child(button, i), i == 3);
}

void UIUpgradeController::ShowStars(int maxEvolve, int evolve) {
    if (!evolve_star)
        return;
    evolve_star->SetActive(true);
    Transform* stars = evolve_star->transform();
    // Both comparisons include the limit, because stage 0 has a star of its own. With maxEvolve 2
    // and evolve 1, three slots are shown and the first two are filled.
    for (int i = 0; i < stars->childCount(); ++i) {
        GameObject* slot = stars->GetChild(i)->gameObject();
        slot->SetActive(i <= maxEvolve);
        SetShown(Child(slot, 0), i <= evolve);
    }
}

// Draws the panel for one ship and changes state on the way: it ends a test ride, makes an owned
// ship the current one and refreshes the flags that the buttons rely on. An owned ship shows its
// level, price and evolve progress; any other ship is shown as locked, with its progress towards
// the unlock.
void UIUpgradeController::ShowInforShipChoose(int shipId) {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    DataKeeper* keeper = GameData::Keeper();
    if (!player || !keeper)
        return;
    ShowBgSelectedItem(shipId);
    player->isTestRide = false;
    SetShown(evolveShipEndTutFocusController, false);
    SetShown(unlockShipEndTutFocusController, false);
    int pieces = player->GetShipPieceQuantity(shipId);
    // Ten pieces are the goal for an unlock. For an owned ship both the ratio and the text are
    // replaced further down by those of its next evolve stage.
    float fill = pieces / 10.0f;
    SetText(lb_num_piece, fmt::format("{}/10", pieces));
    SetShown(btn_add_piece, false);
    const UpgradeShip* config = Upgrades().GetShipConfig(shipId);
    const ShipInfo* owned = keeper->GetShipInfo(shipId);
    if (owned && config) {
        int level = owned->level, evolve = owned->evolve;
        player->SetCurrentShip(shipId);
        SetShown(g_Unlock.get(), true);
        SetShown(img_lock_ship, false);
        if (img_ship)
            img_ship->color = Color::white();
        int need = PiecesToEvolve(evolve);
        // The cast keeps the fraction: 15 pieces of 20 give 0.75, where whole numbers would give
        // 0. Surplus pieces lead to a value above 1.
        fill = static_cast<float>(pieces) / need;
        SetText(lb_num_piece, fmt::format("{}/{}", pieces, need));
        float cost = player->GetGoldForLevelUp(shipId);
        float power = Formula::GetShipPower(level, evolve, RarityMod(shipId));
        // Compares the same evolve stage one level higher, so the gain shown is that of a single
        // level-up.
        float next = player->GetPowerAfterUpLevelShip(shipId, level + 1, evolve);
        if (progUpgrade)
            progUpgrade->SetContentBar(level);
        std::string powerLine = Formatted("lb_title_power", PowerText(power));
        SetText(lb_power, powerLine);
        SetText(lb_cur_power, powerLine);
        SetShown(lb_power_up_level, true);
        SetText(lb_power_up_level, GainText(power, next));
        SetShown(lb_level, true);
        SetText(lb_level, Formatted("txt_short_level", std::to_string(level)));
        SetShown(btn_level_up_gold, true);
        SetText(lb_ship_rank_evolve, GetStringShipRankEvolve(evolve));
        GameObject* priceFace = Child(btn_level_up_gold ? btn_level_up_gold->gameObject() : nullptr, 2);
        if (auto* price = priceFace ? priceFace->GetComponent<Text>() : nullptr) {
            price->setText(std::to_string(Mathf::RoundToInt(cost)));
            // The flag is set in both branches, so the tooltip can rely on it even if the layout
            // has no price text. Gold equal to the cost is enough.
            upgradeAble = cost <= keeper->Gold();
            price->color = upgradeAble ? Color::white() : Color{1, 0, 0, 1};
        } else {
            upgradeAble = cost <= keeper->Gold();
        }
        if (img_ship)
            img_ship->setSprite(Upgrades().GetSpriteEvoleShip(shipId, evolve));
        // Taken from the pieces before the branch for the last stage sets fill to 1, so a bar that
        // is full for that reason does not make the ship count as evolvable.
        evolveAble = fill >= 1;
        if (evolveAble)
            SetText(lb_num_piece, UpgradeLocalized("txt_evolve"));
        SetShown(fx_btn_evolve.get(), evolveAble);
        SetShown(evolveShipEndTutFocusController, evolveAble);
        // Has to follow the lines that write the power gain: in the maximum state it blanks that
        // text again.
        ShowLevelUpState(level, config->max_level);
        if (evolve < config->max_evolve) {
            btn_evolve->interactable = true;
            isShipMaxEvolve = false;
        } else {
            // At the last stage the piece count gives way to a notice and the bar is drawn full,
            // whatever the number of pieces.
            btn_evolve->interactable = false;
            SetText(lb_num_piece, UpgradeLocalized("txt_tooltip_max_evolve"));
            SetShown(btn_add_piece, false);
            fill = 1;
            isShipMaxEvolve = true;
        }
        ShowStars(config->max_evolve, evolve);
    } else {
        SetShown(evolve_star.get(), false);
        SetShown(img_lock_ship, true);
        if (img_ship)
            img_ship->color = Color{kLockedAlpha, kLockedAlpha, kLockedAlpha, 1};
        if (btn_evolve) {
            btn_evolve->interactable = true;
            btn_evolve->gameObject()->SetActive(true);
        }
        SetShown(fx_btn_evolve.get(), false);
        SetShown(evolveShipEndTutFocusController, false);
        // A locked ship has no record, so its power is worked out for level 1 and stage 0.
        SetText(lb_power,
                Formatted("lb_title_power", PowerText(Formula::GetShipPower(1, 0, RarityMod(shipId)))));
        isShipMaxEvolve = false;
        SetShown(g_Unlock.get(), false);
        if (img_ship)
            img_ship->setSprite(Upgrades().GetSpriteEvoleShip(shipId, 0));
        // Here the ratio is still the one out of ten: 7 pieces give 0.7, and the unlock becomes
        // possible at 10.
        evolveAble = fill >= 1;
        if (evolveAble)
            SetText(lb_num_piece, UpgradeLocalized("txt_unlock"));
        SetShown(unlockShipEndTutFocusController, evolveAble);
        SetText(lb_ship_rank_evolve, "LOCKED");
        if (progUpgrade)
            progUpgrade->SetContentBar(0);
    }
    if (prog_Piece)
        prog_Piece->setValue(fill);
    Color rarity = GetColorTxtRankShip(shipId);
    for (const Ref<Text>* text : {&lb_ship_rank_evolve, &lb_rarity, &lb_ship_name})
        if (*text)
            (*text)->color = rarity;
    SetText(lb_rarity, GetStringRarity(shipId));
    if (config)
        SetText(lb_ship_name, ToString(config->nameShip));
    // UpdateUI redraws the same ship many times; a view is reported only when the ship differs
    // from the last one drawn.
    if (shipId != lastShipId) {
        lastShipId = shipId;
        AnalyticDataCollector::StartViewShip();
    }
}

// ---- Actions ----

void UIUpgradeController::UIUpgrade_LevelUp_OnClick() {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    OutGameSound* sound = OutGameSound::Instance();
    int id = currentItemShipChoose;
    // UpgradeShip decides and its result is taken as it is; the state of the button is not asked
    // first. A refusal falls through to the tooltip or the shortage popup at the end.
    if (player && player->UpgradeShip(id, isUpgradeFree)) {
        ShowFxUpgrade();
        if (TutorialUnlock::isTutUpgradeShowing) {
            if (TutorialUnlock* tut = Tut())
                tut->ResetTut();
            // Cleared after the free level-up was used and before UpdateUI, so the redrawn button
            // shows the price again.
            isUpgradeFree = false;
            StartRoutine(ShowDelayTutEndUpgrade());
        }
        UpdateUI();
        if (sound)
            sound->PlayEffectUpgrade(true);
        player->SetCurrentShip(id);
        if (DataKeeper* keeper = GameData::Keeper()) {
            // Published after the level-up, so the total already includes the new level.
            EventDispatcher::Publish(
                HangarTotal{HangarTotal::Kind::Levels, keeper->GetTotalShipUpgradeLevels()});
            Advance(updateShipEndTutFocusController);
            keeper->AddTutorialSuccess(TutorialData::UpgradeShip);
        }
        return;
    }
    // The flag from the last redraw tells the two refusals apart: a ship at its maximum gets a
    // tooltip, otherwise the popup offers the way to the shop.
    if (isShipMaxUpgrade) {
        ShowToolTipNotUpgrade(id);
    } else {
        PopupNotEnought::ShowShortage("txt_tooltip_not_enought_gold", "btn_gotoshop", [] {
            LayerManager::CreateLayer<ShopCrystalSupplyController>();
            ShopCrystalSupplyController::TabId = 1;
            if (HomeNavigator* navigator = HomeNavigator::Current())
                navigator->ShowPackFromHomeOnClick();
        });
    }
    if (sound)
        sound->PlayEffectUpgrade(false);
}

// One button serves both cases: a ship with a saved record is evolved, one without is unlocked.
// Either way the player object has to accept before the effect is shown and the tutorial success
// is noted.
void UIUpgradeController::DoEvolve() {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    DataKeeper* keeper = GameData::Keeper();
    int id = currentItemShipChoose;
    // Trusts the flag of the last redraw for the number of pieces, so the panel must be showing
    // the ship in currentItemShipChoose.
    if (player && keeper && evolveAble) {
        TutorialUnlock* tut = Tut();
        if (keeper->GetShipInfo(id)) {
            if (player->EvolveShip(id)) {
                if (tut && TutorialUnlock::isTutEvolveShowing)
                    tut->EndTutUnlockEvolve();
                ShowEffEvolve(templatePopupEffEvolve);
                Advance(evolveShipEndTutFocusController);
                keeper->AddTutorialSuccess(TutorialData::EvolveShip);
            }
        } else if (player->UnlockShip(id)) {
            if (tut && TutorialUnlock::isTutUnlockSpitfireShowing && id == 1)
                tut->EndTutUnlockSpitFire();
            if (tut && TutorialUnlock::isTutUnlockRedtailShowing && id == 2)
                tut->EndTutUnlockRedtail();
            ShowEffEvolve(templatePopupUnlock);
            keeper->AddNewShipUnlocked(id);
            // The count is read after the unlock and therefore includes the new ship.
            EventDispatcher::Publish(HangarTotal{HangarTotal::Kind::Ships, keeper->GetShipCount()});
            Advance(unlockShipEndTutFocusController);
            keeper->AddTutorialSuccess(TutorialData::UnlockShip);
        }
        // Comes before ShowNotiShipCanEvolve, which puts the badges on the grid from the list held
        // by CheckLiveTime.
        if (CheckLiveTime* live = CheckLiveTime::Instance())
            live->HasShipEvolve();
        player->SetCurrentShip(id);
        UpdateUI();
        ShowNotiShipCanEvolve();
    } else if (!isShipMaxEvolve) {
        // Shown when pieces are missing. A ship at its last stage gets no popup, as more pieces
        // would not help it.
        PopupNotEnought::ShowShortage("txt_tooltip_not_enought_piece", "btn_gotogacha", [] {
            if (HomeNavigator* navigator = HomeNavigator::Current())
                navigator->OpenTabOrShowLock(TAB_TYPE::TAB_GACHA);
        });
    }
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlayEffectEvolve();
}

void UIUpgradeController::UIUnLockShip_OnClick() {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (player && player->UnlockShip(currentItemShipChoose))
        ShowEffEvolve(templatePopupUnlock);
}

void UIUpgradeController::ButtonTryShip() {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (player) {
        // OpeningShip reads this id while a test ride is on, so the screen can come back to the
        // ship that was tried.
        player->curIdShipTest = currentItemShipChoose;
        player->SetTestShip(currentItemShipChoose);
    }
    Click();
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(SCREEN_NAME::TESTSHIP);
}

void UIUpgradeController::UITestDriverShip_OnCLick() {
    Log::Info("Test");
    if (GameObject* notice = GameObject::Find("lb_comming_soon"); notice && notice->GetComponent<Text>()) {
        // Puts the notice directly after this layer among the siblings.
        notice->transform()->SetSiblingIndex(transform()->GetSiblingIndex() + 1);
        notice->SetActive(true);
    }
    Click();
}

void UIUpgradeController::ShowGacha() {
    if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->QuickOpenGacha();
}

void UIUpgradeController::ShowFxUpgrade() {
    if (fxShipUpgrade)
        if (auto* particles = fxShipUpgrade->GetComponent<ParticleSystem>()) {
            // Clearing first removes the particles of an earlier burst, so quick level-ups each
            // start the effect afresh.
            particles->Clear();
            particles->Play();
        }
    if (fxBgUpgradeShip)
        if (auto* animator = fxBgUpgradeShip->GetComponent<Animator>())
            animator->SetTrigger("levelUp");
}

Routine UIUpgradeController::ShowDelayTutEndUpgrade() {
    co_await WaitForSeconds(kCongratulateSeconds);
    // Looked up after the wait and not before it, because the objects and the tutorial state can
    // change in the meantime.
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (live && live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP))
        if (TutorialUnlock* tut = Tut())
            tut->ShowCongradeUpgrade();
}

// ---- Effects ----

void UIUpgradeController::ShowEffEvolve(const std::string& effectTemplate) {
    // The kind of effect is read from the template's name: one containing "Unlock" uses the unlock
    // slot, any other the evolve slot. Renaming a template can therefore mix up the two.
    bool unlock = effectTemplate.find("Unlock") != std::string::npos;
    Ref<EvolveEffController>& slot = unlock ? unlockEffController : evolveEffController;
    // The effect object is made on first use and kept in its slot, so later calls merely show it
    // again.
    if (!slot) {
        const Template* source = Templates::Load(effectTemplate);
        GameObject* canvas = GameObject::Find("UICanvas");
        if (!source || !canvas) {
            Log::Error("upgrade screen: the effect template {} is not registered", effectTemplate);
            return;
        }
        // Under the UI root, so the full-screen effect draws over the screens.
        slot = Instantiate(*source, canvas->transform())->GetComponent<EvolveEffController>();
    }
    // Tested once more, since the made object may lack the controller component.
    if (slot)
        slot->ShowPopup(currentItemShipChoose);
}

void UIUpgradeController::ShowEffEvolveAndUnlock(const std::string& effectTemplate) {
    StartRoutine(PlayEffEvolveAndUnlock(effectTemplate));
}

// Takes the name by value: the routine goes on after its caller has returned, when a reference
// could point to a string that is gone.
Routine UIUpgradeController::PlayEffEvolveAndUnlock(std::string effectTemplate) {
    if (!img_fade_hover)
        co_return;
    img_fade_hover->gameObject()->SetActive(true);
    float alpha = 0;
    while (alpha < 1) {
        // Adds the frame time, so the fade takes about one second at any frame rate; at 0.02
        // seconds a frame that is 50 frames. The limit keeps the last step from passing 1.
        alpha = std::min(1.0f, alpha + Time::deltaTime());
        img_fade_hover->setAlpha(alpha);
        co_await NextFrame();
    }
    // Started while the cover is fully opaque, so the effect's appearance is hidden and then
    // revealed by the fade back.
    ShowEffEvolve(effectTemplate);
    while (alpha > 0) {
        alpha -= Time::deltaTime();
        img_fade_hover->setAlpha(std::max(alpha, 0.0f));
        co_await NextFrame();
    }
}

// ---- Tooltips ----

Tooltip* UIUpgradeController::TooltipInstance() {
    // Made on demand and reused while it exists. The result is null when the template or its
    // component is missing, so callers have to test it.
    if (!toolTip)
        if (const Template* source = Templates::Load(templateToolTip))
            toolTip = Instantiate(*source, transform())->GetComponent<Tooltip>();
    return toolTip.get();
}

void UIUpgradeController::ShowToolTipNotEvolve(int) {
    if (evolveAble)
        return;
    Tooltip* tip = TooltipInstance();
    if (!tip)
        return;
    tip->Show({0, 0, 0});
    tip->SetToolTipType(TOOLTIP_TYPE::NORMAL);
    // For other ships the tooltip keeps the text that its template brings along.
    if (isShipMaxEvolve)
        if (Text* text = tip->TextContent())
            text->setText(UpgradeLocalized("txt_tooltip_max_evolve", text));
}

void UIUpgradeController::HideToolTip(int) {
    StartRoutine(HideToolTipAfter());
}

Routine UIUpgradeController::HideToolTipAfter() {
    // The tooltip is looked at after the wait, so if two hide requests overlap, the second finds
    // it gone and does nothing.
    co_await WaitForSeconds(kTooltipHideSeconds);
    if (toolTip)
        Destroy(toolTip->gameObject());
    // Dropping the reference makes TooltipInstance create a new tooltip for the next request.
    toolTip.reset();
}

void UIUpgradeController::ShowToolTipNotUpgrade(int) {
    if (upgradeAble)
        return;
    Tooltip* tip = TooltipInstance();
    if (!tip)
        return;
    tip->Show({0, 0, 0});
    if (Text* text = tip->TextContent())
        text->setText(UpgradeLocalized(
            isShipMaxUpgrade ? "txt_tooltip_max_upgrade" : "txt_tooltip_not_enought_gold", text));
}

// ---- Sub-tabs and tutorials ----

void UIUpgradeController::SwitchTab_Onclick(Button* pSender) {
    // The null test matters: an unset tab button is null too and would otherwise match a null
    // sender.
    if (pSender && pSender == btn_tab_upgrade_pilot.get()) {
        Advance(pilotTrainingTutFocusController);
        ShowTabPilotTraining();
    } else if (pSender && pSender == btn_tab_upgrade_ship.get()) {
        AdvanceShipMarkers();
        ShowTabUpgradeShip();
    }
    Click();
}

void UIUpgradeController::ShowTabPilotTraining() {
    // The button of the open tab is disabled, so the open tab cannot be chosen twice and its fade
    // does not start again.
    if (btn_tab_upgrade_pilot)
        btn_tab_upgrade_pilot->interactable = false;
    if (btn_tab_upgrade_ship)
        btn_tab_upgrade_ship->interactable = true;
    SetShown(g_Upgrade.get(), false);
    if (g_Pilot_Training)
        if (auto* fader = g_Pilot_Training->GetComponent<UIFader>())
            fader->FadeIn();
    // AdvanceCurrentMarkers reads this to pick the markers of the visible tab.
    isCurTabUpgrade = false;
}

void UIUpgradeController::ShowTabUpgradeShip() {
    if (btn_tab_upgrade_pilot)
        btn_tab_upgrade_pilot->interactable = true;
    if (btn_tab_upgrade_ship)
        btn_tab_upgrade_ship->interactable = false;
    SetShown(g_Pilot_Training.get(), false);
    if (g_Upgrade)
        if (auto* fader = g_Upgrade->GetComponent<UIFader>())
            fader->FadeIn();
    isCurTabUpgrade = true;
}

// The three ship markers move on together, whichever of them is in use.
void UIUpgradeController::AdvanceShipMarkers() {
    Advance(upgradeShipTutFocusController);
    Advance(unlockShipTutFocusController);
    Advance(evolveShipTutFocusController);
}

void UIUpgradeController::AdvanceCurrentMarkers() {
    if (isCurTabUpgrade)
        AdvanceShipMarkers();
    else
        Advance(pilotTrainingTutFocusController);
}

Routine UIUpgradeController::ChangeStateTab() {
    // The tab is looked up after the wait, so a switch in the meantime advances the markers of the
    // newly opened tab.
    co_await WaitForSeconds(kTabMarkerSeconds);
    AdvanceCurrentMarkers();
}

void UIUpgradeController::CheckTutorial() {
    CheckLiveTime* live = CheckLiveTime::Instance();
    TutorialUnlock* tut = Tut();
    if (!live || !tut)
        return;
    // The order of the tests is the priority, and at most one tutorial starts per call: upgrade,
    // then evolve, then the unlocks of ships 1 and 2.
    if (live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP)) {
        tut->ShowTutUpgradeInMode();
        // Set before the panel is drawn, since the redraw uses it to choose the free face of the
        // level-up button.
        isUpgradeFree = true;
        currentItemShipChoose = 0;
        ShowInforShipChoose(0);
    } else if (live->CheckCanShowTutEvolve()) {
        tut->ShowTutPressEvolve();
        // The tutorial points at the evolve button, so the panel has to switch to the ship that
        // can be evolved.
        currentItemShipChoose = live->idShipCanEvolve;
        ShowInforShipChoose(currentItemShipChoose);
    } else if (live->IsAbleUnlockNewShip(1)) {
        tut->ShowTutUnlockSpifireInMode();
    } else if (live->IsAbleUnlockNewShip(2)) {
        tut->ShowTutUnlockRedtailInMode();
    }
}
