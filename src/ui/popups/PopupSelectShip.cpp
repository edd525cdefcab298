/*
 * Fills the list with one cell per owned ship and keeps three things in step: the ship held by the
 * player state, the highlighted cell and the page in view. Taps on a cell, the arrows and page
 * changes all end in SelectShip_OnClick, which writes the choice first and then redraws from it.
 * Cells must be loaded before the first selection, because highlighting and scrolling search
 * listItemShip.
 */
#include "ui/popups/PopupSelectShip.h"

#include "core/LocalizationManager.h"
#include "core/OutGameSound.h"
#include "data/config/UIConfig.h"
#include "data/save/DataKeeper.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/ButtonPressed.h"
#include "shell/widgets/BackKey.h"
#include "state/UIPlayerInfor.h"
#include "ui/popups/ItemSelectShipInMap.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/PageView.h"
#include "engine/gui/Text.h"
#include "engine/object/Template.h"

#include <cmath>

using namespace engine;

namespace {
void SelectShipClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

ButtonPressed* PressOf(const Ref<GameObject>& cell) {
    return cell ? cell->GetComponent<ButtonPressed>() : nullptr;
}
} // namespace

void PopupSelectShip::OnEnable() {
    if (TutorialUnlock::isTutSelectShip)
        if (TutorialUnlock* tutorial = TutorialUnlock::Instance())
            tutorial->EndTutHasNewShip();
}

void PopupSelectShip::Start() {
    LoadShip();
    UIPlayerInfor* play = UiCalls::Play();
    SelectShip_OnClick(play ? play->CurrentChosenShip().shipId : 0);
}

void PopupSelectShip::LoadShip() {
    const Template* cellTemplate = Templates::Load(shipCellTemplate);
    if (!cellTemplate || !listViewShip)
        return;
    auto& owned = UiCalls::Keeper().GetListShips();
    for (size_t i = 0; i < owned.size(); ++i) {
        int shipId = owned[i].shipId;
        GameObject* cell = Instantiate(*cellTemplate, listViewShip->transform());
        if (auto* item = cell->GetComponent<ItemSelectShipInMap>())
            item->SetContent(shipId);
        if (auto* press = cell->GetComponent<ButtonPressed>()) {
            // The index is the cell's place in listItemShip and also its page, so ShipAt and
            // AutoMoveList can convert between page and ship. One cell is appended per owned ship
            // to keep that true.
            press->idInListView = static_cast<int>(i);
            press->id = shipId;
        }
        if (auto* button = cell->GetComponent<Button>()) {
            Ref<Button> ref = button;
            Ref<PopupSelectShip> self = this;
            // The popup and the button are held as refs and tested on each click, so the handler
            // does nothing once either is null.
            button->onClick.AddListener([self, ref] {
                if (self && ref)
                    self->ShipBtn_OnClick(ref.get());
            });
        }
        listItemShip.emplace_back(cell);
    }
    if (scrollShip) {
        Ref<PopupSelectShip> self = this;
        scrollShip->onPageChanged.AddListener([self](int page) {
            if (self && self->ShipAt(page) >= 0)
                self->SelectShip_OnClick(self->ShipAt(page));
        });
    }
}

// Gives -1 for a position outside the list or a cell without ButtonPressed, which lets the page
// listener drop it.
int PopupSelectShip::ShipAt(int position) const {
    if (position < 0 || position >= static_cast<int>(listItemShip.size()))
        return -1;
    ButtonPressed* press = PressOf(listItemShip[static_cast<size_t>(position)]);
    return press ? press->id : -1;
}

void PopupSelectShip::SelectShip_OnClick(int shipId) {
    UIPlayerInfor* play = UiCalls::Play();
    if (play) {
        play->SetCurrentShip(shipId);
        // The id is read back so that the highlight, power and page follow the ship the player
        // state really holds, even if it is not the one asked for.
        shipId = play->CurrentChosenShip().shipId;
    }
    curIdShip = shipId;
    ShowContentSelectShip(shipId);
    UiCalls::Keeper().RemoveNewShipUnlocked(shipId);
    AutoMoveList(shipId);
}

void PopupSelectShip::ShowContentSelectShip(int shipId) {
    for (const auto& cell : listItemShip) {
        auto* item = cell ? cell->GetComponent<ItemSelectShipInMap>() : nullptr;
        ButtonPressed* press = PressOf(cell);
        if (!item || !press)
            continue;
        if (press->id == shipId)
            item->SetSelected();
        else
            item->SetUnSelected();
    }
    UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
    if (img_pre_ship)
        img_pre_ship->setSprite(upgrades.GetSpritePreShow(shipId));
    UIPlayerInfor* play = UiCalls::Play();
    if (lb_power && play) {
        const ShipInfo& ship = play->CurrentChosenShip();
        float power = play->GetPowerAfterUpLevelShip(shipId, ship.level, ship.evolve);
        // The power is rounded, not cut, with halves going to even by default: 1234.5 shows as
        // 1234 and 1235.5 as 1236.
        lb_power->setText(Localization::LocalizationManager::Format(
            UiCalls::Localized("lb_title_power", lb_power.get()),
            std::to_string(static_cast<int>(std::nearbyint(power)))));
    }
}

void PopupSelectShip::AutoMoveList(int shipId) {
    // If no cell matches, the former index stays the target page.
    for (const auto& cell : listItemShip)
        if (ButtonPressed* press = PressOf(cell); press && press->id == shipId)
            curIdShipInView = press->idInListView;
    if (scrollShip)
        scrollShip->GoToPage(curIdShipInView);
}

void PopupSelectShip::NextShip_OnClick() {
    // With three ships the last index is 2, and 2 + 1 >= 3 stops here; an empty list stops too.
    if (curIdShipInView + 1 >= static_cast<int>(listItemShip.size()))
        return;
    ++curIdShipInView;
    SelectShip_OnClick(ShipAt(curIdShipInView));
}

void PopupSelectShip::PreShip_OnClick() {
    if (curIdShipInView <= 0)
        return;
    --curIdShipInView;
    SelectShip_OnClick(ShipAt(curIdShipInView));
}

void PopupSelectShip::ShipBtn_OnClick(Button* button) {
    if (auto* press = button ? button->gameObject()->GetComponent<ButtonPressed>() : nullptr)
        SelectShip_OnClick(press->id);
    SelectShipClick();
}

void PopupSelectShip::Ok_OnClick() {
    // The opener's callback runs first, while this popup, which holds the function, is still a
    // layer.
    if (callBackSelectShip)
        callBackSelectShip();
    if (LayerManager* layers = LayerManager::instance())
        layers->RemoveLayer<PopupSelectShip>();
    SelectShipClick();
}

void PopupSelectShip::ClosePopup() {
    if (LayerManager* layers = LayerManager::instance())
        layers->RemoveLayer<PopupSelectShip>();
}

void PopupSelectShip::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        ClosePopup();
}
