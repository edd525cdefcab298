/*
 * Shows a level's requirements, rewards and difficulty before play and starts the match from
 * there. ShowStatus sets `curLevel` and fills the popup; changing ship later redraws only the
 * parts that depend on the ship, using that stored level. The chosen ship and boosters live in the
 * player state, not here, so the slots, the ship chooser and this popup all work through it.
 * Play_OnClick spends the active boosters, records the level and mode and changes scene. Closing
 * and upgrading take different routes depending on the scene or on whether a navigator exists.
 */
#include "ui/popups/PopupLevelConfirm.h"

#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/LocalizationManager.h"
#include "core/OutGameSound.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayerEvents.h"
#include "economy/ItemReward.h"
#include "economy/RewardVictory.h"
#include "match/GameController.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/ItemNameClickTooltip.h"
#include "shell/Tooltip.h"
#include "shell/widgets/BackKey.h"
#include "shell/widgets/ScreenOffset.h"
#include "state/UIPlayerInfor.h"
#include "ui/ingame/PopupGameOverEndless.h"
#include "ui/ingame/PopupVictory.h"
#include "ui/popups/ItemBooster.h"
#include "ui/popups/PopupSelectShip.h"
#include "ui/screens/UINavigatorController.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/Device.h"
#include "engine/object/Template.h"

#include <algorithm>

using namespace engine;

namespace {
void SetConfirmText(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->setText(value);
}

// Interactable and catching presses, or neither.
void SetPressable(const Ref<Button>& button, bool on) {
    // For the tooltip buttons, switching off the raycast as well lets a press through to whatever
    // lies beneath; `interactable` alone would leave the image catching it.
    if (!button)
        return;
    button->interactable = on;
    if (auto* image = button->gameObject()->GetComponent<Image>())
        image->raycastTarget = on;
}

void LevelConfirmClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

// Returns the first match in the order of GameObject::All(), or null when no object carries the
// component. It walks the whole list, so it suits a single press rather than each frame.
template <typename C> C* FindInScene() {
    for (GameObject* object : GameObject::All())
        if (object)
            if (auto* found = object->GetComponent<C>())
                return found;
    return nullptr;
}
} // namespace

void PopupLevelConfirm::OnEnable() {
    EventDispatcher::Instance()->RegisterListener(EventID::UpdateGoldAndRuby,
                                                  {this, &PopupLevelConfirm::UpdateGold});
    // In the home scene, boosters granted earlier are dropped here so that the slots don't choose
    // them again; in other scenes the grants stay for RestoreChoice to find.
    if (UiCalls::InScene("HomeScene"))
        if (UIPlayerInfor* play = UiCalls::Play())
            play->listBoosterPreActived.clear();
}

void PopupLevelConfirm::OnDisable() {
    BaseLayer::OnDisable();
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::UpdateGoldAndRuby,
                                                    {this, &PopupLevelConfirm::UpdateGold});
}

// The listener reports only later changes, so the first amount is written here.
void PopupLevelConfirm::Start() {
    UpdateGold();
}

void PopupLevelConfirm::UpdateGold(const std::any&) {
    SetConfirmText(txt_cur_gold, Static::FormatNumberAddChar(UiCalls::Keeper().Gold(), ",", 999999999));
}

void PopupLevelConfirm::ShowStatus(int level) {
    // Set before anything is drawn: the ship handlers and Play_OnClick take the level from this
    // field and not from a parameter.
    curLevel = level;
    ShowRequirement(level);
    ShowReward(level);
    ShowLevelDifficulty(level);
}

void PopupLevelConfirm::ShowRequirement(int level) {
    DataKeeper& keeper = UiCalls::Keeper();
    // A negative requirement is treated as 0.
    int required = std::max(0, Static::GetStarLevelRequirement(level));
    SetConfirmText(txt_level, Localization::LocalizationManager::Format(
                                  UiCalls::Localized("txt_level_select", txt_level.get()), level));
    SetConfirmText(txt_star_require, std::to_string(required));
    // Having exactly the required number is enough: 30 stars open a level that needs 30.
    bool enough = keeper.TotalStar() >= required;
    if (btnPlay)
        btnPlay->interactable = enough;
    if (g_star) {
        Transform* row = g_star->transform();
        int earned = keeper.GetStarRatingByLevel(level);
        for (int i = 0; i < row->childCount(); ++i) {
            GameObject* child = row->GetChild(i)->gameObject();
            // The row's first three children are the level's rating stars and the rest appear only
            // when the level is locked, so one group replaces the other. With a rating of 2 on an
            // open level, children 0 and 1 get the earned sprite and child 2 the empty one.
            child->SetActive(i < 3 ? enough : !enough);
            if (i < 3)
                if (auto* image = child->GetComponent<Image>())
                    image->setSprite(i < earned ? spEnStar : spDisStar);
        }
    }
    if (enough)
        SetConfirmText(txt_sum_star, std::to_string(keeper.TotalStar()));
    // The tooltip button is the opposite of the play button: it takes presses only while play is
    // locked, to explain why. The upgrade pair below works the same way.
    SetPressable(btn_tooltip_star, !enough);
    ShowShip(true);
    bool upgrade = UiCalls::UpgradeUnlocked();
    if (btnUpgrade)
        btnUpgrade->interactable = upgrade;
    SetPressable(btn_tooltip_not_upgrade, !upgrade);
    int owned = static_cast<int>(keeper.GetListShips().size());
    // Switching needs a second ship to go to, so with one ship the button is off, its effect
    // hidden and its label dimmed to 0.78 alpha.
    if (btnSwitchShip)
        btnSwitchShip->interactable = owned > 1;
    UiCalls::SetActive(fx_switch_ship, owned > 1);
    if (txt_switch_ship)
        txt_switch_ship->color = owned < 2 ? Color{1, 1, 1, 0.78f} : Color::white();
}

// `evolveSlots` decides whether the number of visible star slots is worked out again; the handlers
// that change ship pass false and update only the lit stars.
void PopupLevelConfirm::ShowShip(bool evolveSlots) {
    UIPlayerInfor* play = UiCalls::Play();
    if (!play)
        return;
    const ShipInfo& ship = play->CurrentChosenShip();
    UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
    if (img_cur_ship)
        img_cur_ship->setSprite(upgrades.GetSpritePreShow(ship.shipId));
    const UpgradeShip* config = upgrades.GetShipConfig(ship.shipId);
    if (shipName && config)
        shipName->setText(ToString(config->nameShip) + " Lv." + std::to_string(ship.level));
    if (!stars)
        return;
    Transform* row = stars->transform();
    for (int i = 0; i < row->childCount(); ++i) {
        Transform* slot = row->GetChild(i);
        if (evolveSlots)
            slot->gameObject()->SetActive(config && i <= config->max_evolve);
        if (slot->childCount() > 0)
            slot->GetChild(0)->gameObject()->SetActive(i <= ship.evolve);
    }
}

// Rebuilds the list from all the level's rewards and marks those no longer among the ones still to
// earn.
void PopupLevelConfirm::ShowReward(int level) {
    if (!listViewReward)
        return;
    Transform* list = listViewReward->transform();
    // Going from the last child to the first keeps the remaining indices valid even if a child
    // leaves the list at once.
    for (int i = list->childCount() - 1; i >= 0; --i)
        Destroy(list->GetChild(i)->gameObject());
    CampaignRewardConfig& rewards = UIConfig::Instance().GetCampaignRewardConfig();
    std::vector<UIReward> toEarn = rewards.GetRewardLevel2(level);
    std::vector<UIReward> all = rewards.GetAllRewardLevel2(level);
    const Template* cellTemplate = Templates::Load(rewardCellTemplate);
    UIPlayerInfor* play = UiCalls::Play();
    if (!cellTemplate)
        return;
    for (const UIReward& row : all) {
        GameObject* cell = Instantiate(*cellTemplate, list);
        cell->SetActive(true);
        Transform* t = cell->transform();
        if (auto* image = cell->GetComponent<Image>(); image && play)
            image->setSprite(play->GetSpBgItemPieceShipFromItem(row.itemReward));
        if (t->childCount() > 0)
            if (auto* icon = t->GetChild(0)->gameObject()->GetComponent<Image>())
                icon->setSprite(UIConfig::Instance().GetItemConfig().GetSpriteItemWithName(row.itemReward));
        // The cell template's layout is fixed by index: child 0 is the icon, and child 1 holds the
        // piece badge at 0 and the amount text at 1. The counts are checked first, so a simpler
        // template just lacks those parts.
        if (t->childCount() > 1 && t->GetChild(1)->childCount() > 1) {
            Transform* amount = t->GetChild(1);
            // An amount of 0 hides the number, and the badge with it, even for an item that would
            // have one.
            bool shown = row.sumReward != 0;
            amount->GetChild(1)->gameObject()->SetActive(shown);
            if (auto* text = amount->GetChild(1)->gameObject()->GetComponent<Text>())
                text->setText(fmt::format("{:.0f}", row.sumReward));
            amount->GetChild(0)->gameObject()->SetActive(shown &&
                                                         RewardVictory::HasPieceBadge(row.itemReward));
        }
        if (auto* tip = cell->GetComponent<ItemNameClickTooltip>())
            tip->itemName = row.itemReward;
        // Compared by item name alone: if A and B are the rewards and only B is still to earn, A
        // is marked received whatever its amount.
        bool received = std::none_of(toEarn.begin(), toEarn.end(),
                                     [&row](const UIReward& r) { return r.itemReward == row.itemReward; });
        if (auto* marks = cell->GetComponent<ItemReward>()) {
            marks->SetStatus(received);
            marks->ShowName(row.itemReward);
        }
    }
}

// Grades the ship's power against the level's need. The thresholds rise and the first match wins,
// so their order matters. For a need of 1000, a power of 500 gives red, 700 amber, 1000 white,
// 1200 green and 1500 grey. The first test includes equality, so a need and power of 0 give red.
std::string PopupLevelConfirm::PowerColour(float required, float power) {
    if (0.5f * required >= power)
        return "#FF1C00FF";
    if (0.9f * required > power)
        return "#FFC800FF";
    if (1.1f * required > power)
        return "#FFFFFFFF";
    if (1.5f * required > power)
        return "#00DE1EFF";
    return "#808080FF";
}

// Called again after each ship change, as the colour depends on the current ship's power.
void PopupLevelConfirm::ShowLevelDifficulty(int level) {
    SetConfirmText(txt_level, Localization::LocalizationManager::Format(
                                  UiCalls::Localized("txt_level_select", txt_level.get()), level));
    auto required = static_cast<float>(Formula::GetLevelDifficulty(level));
    SetConfirmText(txt_powerShip, fmt::format("{:.0f}", required));
    UIPlayerInfor* play = UiCalls::Play();
    float power = 0;
    if (play) {
        const ShipInfo& ship = play->CurrentChosenShip();
        // Cut to a whole number before it is used, so the figure shown is the one compared: 899.7
        // is displayed and graded as 899.
        power = static_cast<float>(
            static_cast<int>(play->GetPowerAfterUpLevelShip(ship.shipId, ship.level, ship.evolve)));
    }
    SetConfirmText(txt_cur_power, fmt::format("{:.0f}", power));
    if (txt_powerShip)
        txt_powerShip->color = Static::Parse(PowerColour(required, power));
}

void PopupLevelConfirm::Play_OnClick() {
    UIPlayerInfor* play = UiCalls::Play();
    // The booster tutorial counts as done only when play is pressed with at least one booster
    // active.
    if (play &&
        (play->IsShieldBoostActived() || play->IsOverLoadBoostActived() || play->IsGunBoostActived())) {
        if (boosterStartTutFocusController)
            boosterStartTutFocusController->ChangeTutorialStep();
        UiCalls::Keeper().AddTutorialSuccess(TutorialData::Booster);
    }
    // From here on a press works once; a second one during the scene change would spend the
    // boosters again.
    if (isPlayPressed)
        return;
    isPlayPressed = true;
    // The boosters leave the save before the scene change writes it.
    ConsumeBoost();
    if (callBackNextLevel)
        callBackNextLevel();
    if (play) {
        // The level and mode are stored before the scene change below, so they are in place when
        // the play scene starts.
        play->SetCurrentLevel(curLevel);
        play->SetCurrentModePlay(MODE_PLAY::CAMPAIGN);
    }
    UiCalls::GotoScreen(SCREEN_NAME::PLAY);
    EventDispatcher::Publish(CampaignLevelChosen{});
    if (OutGameSound* sound = OutGameSound::Instance()) {
        sound->FadeOutBgMusicsHome();
        sound->PlaySoundClickButton();
    }
}

// Takes one of each active booster from the save. It reads the active flags and leaves them set;
// only the list of granted boosters is cleared, so those grants aren't chosen again next time.
void PopupLevelConfirm::ConsumeBoost() {
    UIPlayerInfor* play = UiCalls::Play();
    if (!play)
        return;
    DataKeeper& keeper = UiCalls::Keeper();
    if (play->IsShieldBoostActived())
        keeper.ConsumeShieldBooster(1);
    if (play->IsOverLoadBoostActived())
        keeper.ConsumeOverloadBooster(1);
    if (play->IsGunBoostActived())
        keeper.ConsumeGunBooster(1);
    play->listBoosterPreActived.clear();
}

// Removes the popup, then leaves by the route that fits the scene. After a won match the victory
// popup's own menu handler runs; otherwise the sounds stop and the level map opens. In the endless
// scene the game-over popup's handler takes over, and in any other scene closing the popup is all
// that happens.
void PopupLevelConfirm::Close_OnClick() {
    // The steps after the removal use no member of this popup, so they don't depend on it still
    // existing.
    if (LayerManager* layers = LayerManager::instance())
        layers->RemoveLayer<PopupLevelConfirm>();
    if (UiCalls::InScene("SceneInGame")) {
        GameController* match = GameController::Instance();
        if (match && match->isWon) {
            if (auto* victory = FindInScene<PopupVictory>())
                victory->BackMenu_OnClick();
        } else {
            UiCalls::StopAllSoundAndMusic();
            if (InGameSound* sound = UiCalls::Sound())
                sound->ButtonMainMenu();
            UiCalls::GotoScreen(SCREEN_NAME::LEVELMAP);
        }
    } else if (UiCalls::InScene("SceneEndless")) {
        if (auto* endless = FindInScene<PopupGameOverEndless>())
            endless->MainMenu_OnClick();
    }
    LevelConfirmClick();
}

void PopupLevelConfirm::Update() {
    BaseLayer::Update();
    // While the ship chooser or the purchase confirmation is open, the key is left alone, so one
    // press doesn't close this popup as well.
    if (BackKey::Down() && !BackKey::IsOpen("popup_select_ship") && !BackKey::IsOpen("PopupConfirmBought"))
        Close_OnClick();
}

void PopupLevelConfirm::SwitchShip_OnClick() {
    UIPlayerInfor* play = UiCalls::Play();
    auto& owned = UiCalls::Keeper().GetListShips();
    if (!play || owned.empty())
        return;
    int current = play->CurrentChosenShip().shipId;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [current](const ShipInfo& s) { return s.shipId == current; });
    // Steps to the next owned ship and wraps round: with three ships, index 2 leads to (2 + 1) % 3
    // = 0. A current ship that isn't in the list leads to the first one, and a single ship leads
    // back to itself.
    size_t next = it == owned.end() ? 0 : (static_cast<size_t>(it - owned.begin()) + 1) % owned.size();
    play->SetCurrentShip(owned[next].shipId);
    // The new ship must already be set, since both calls read it from the player state.
    ShowLevelDifficulty(curLevel);
    ShowShip(false);
    LevelConfirmClick();
}

void PopupLevelConfirm::SelectShip_OnClick() {
    if (auto* chooser = PopupSelectShip::GetInstance()) {
        chooser->Show(LAYER_TYPE::POPUP);
        // The choice arrives later, when this popup may be gone, so the callback tests a Ref
        // before redrawing.
        Ref<PopupLevelConfirm> self = this;
        chooser->SetCallBackShipChoose([self] {
            if (!self)
                return;
            self->ShowLevelDifficulty(self->curLevel);
            self->ShowShip(false);
        });
    }
    LevelConfirmClick();
}

void PopupLevelConfirm::Upgrade_OnClick() {
    // With a navigator the tab can be switched in place, once this popup is out of the way.
    // Without one, the tab is stored in the player state and the home screen is opened.
    if (UINavigatorController* nav = UINavigatorController::Instance()) {
        if (LayerManager* layers = LayerManager::instance())
            layers->RemoveLayer<PopupLevelConfirm>();
        nav->SwitchTab(TAB_TYPE::TAB_UPGRADE);
        return;
    }
    if (UIPlayerInfor* play = UiCalls::Play())
        play->curTab(TAB_TYPE::TAB_UPGRADE);
    UiCalls::GotoScreen(SCREEN_NAME::HOME);
}

// One tooltip serves both locked buttons: it is created on first use as a child of this popup and
// moved on later calls. Returns null if it can't be created or there is no button, and callers
// must check for that.
Tooltip* PopupLevelConfirm::LockTooltip(Button* over) {
    if (!tt)
        if (const Template* source = Templates::Load(tooltipTemplate))
            tt = Instantiate(*source, transform())->GetComponent<Tooltip>();
    if (!tt || !over)
        return nullptr;
    // Centred on the screen (world x 0), two world units above the button, at the button's depth.
    Vector3 at = over->transform()->position() + ScreenOffset::Of({0, 2});
    tt->Show({static_cast<float>(Device::ScreenSize().x) / 2, at.y, at.z});
    return tt.get();
}

void PopupLevelConfirm::ShowToolTipNotUpgrade_OnClick() {
    Tooltip* tooltip = LockTooltip(btnUpgrade.get());
    if (!tooltip)
        return;
    tooltip->SetContent(UINavigatorController::GetToolTipContentProgression(
        UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP, tooltip->TextContent()));
    tooltip->SetDelayHide(2);
    tooltip->SetHideSelf();
    tooltip->SetHideTouchOut();
}

void PopupLevelConfirm::ShowToolTipNotEnoughtStar() {
    Tooltip* tooltip = LockTooltip(btnPlay.get());
    if (!tooltip)
        return;
    // Only this message sets a content size, 350 by 150, and it hides after half a second, against
    // two seconds for the upgrade message.
    tooltip->SetContentSize({350, 150});
    tooltip->SetContent(UiCalls::Localized("txt_tooltip_not_enought_star", tooltip->TextContent()));
    tooltip->SetDelayHide(0.5f);
}

void PopupLevelConfirm::Booster_OnClick(ItemBooster* slot) {
    if (slot)
        slot->SelectItem();
    // The out-of-match sound is preferred, and the in-match one is used only when it has no
    // instance, so a press never plays both clicks.
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    else if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonClick();
}
