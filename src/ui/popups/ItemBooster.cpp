/*
 * Runs one booster slot through three states worked out from the save: owned (can be toggled),
 * affordable (can be bought) and too expensive (leads to the shop). UpdateUI derives `canActive`
 * and `canBuy` from the owned count, the price and the gold, and SelectItem branches on those
 * flags, so they must be refreshed after a change in count or gold. The slot listens for the gold
 * event while enabled. `isActived` holds the choice, and the code that toggles it through
 * SwitchSelected then passes it to the player state with SetActiveBoost.
 */
#include "ui/popups/ItemBooster.h"

#include "core/EventDispatcher.h"
#include "core/ItemName.h"
#include "data/config/UIConfig.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayerEvents.h"
#include "economy/PopupConfirmBought.h"
#include "economy/PopupNotEnought.h"
#include "progression/tutorials/TutFocusController.h"
#include "state/UIPlayerInfor.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/screens/UINavigatorController.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <exception>

using namespace engine;

namespace {
// GUN leaves the switch and shares the final return, which also gives a value outside the listed
// cases a defined result: the gun count.
int CountOf(BOOSTER_TYPE type) {
    DataKeeper& keeper = UiCalls::Keeper();
    switch (type) {
    case BOOSTER_TYPE::SHIELD:
        return keeper.BoosterShieldCount();
    case BOOSTER_TYPE::OVERLOAD:
        return keeper.BoosterOverloadCount();
    case BOOSTER_TYPE::GUN:
        break;
    }
    return keeper.BoosterGunCount();
}

void AddOne(BOOSTER_TYPE type) {
    DataKeeper& keeper = UiCalls::Keeper();
    switch (type) {
    case BOOSTER_TYPE::SHIELD:
        keeper.AddBoosterShield(1);
        return;
    case BOOSTER_TYPE::OVERLOAD:
        keeper.AddBoosterOverload(1);
        return;
    case BOOSTER_TYPE::GUN:
        keeper.AddBoosterGun(1);
        return;
    }
}

void SetSprite(const Ref<Image>& image, const std::string& sprite) {
    if (image)
        image->setSprite(sprite);
}

void SetBoosterText(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->setText(value);
}

void ShowBoosterText(const Ref<Text>& text, bool shown) {
    if (text)
        text->gameObject()->SetActive(shown);
}
} // namespace

const BoosterConfig* ItemBooster::Config() const {
    return UIConfig::Instance().GetBoostConfig().GetBoosterConfig(type);
}

int ItemBooster::Count() const {
    return CountOf(type);
}

// UpdateUI runs first because it may restore an earlier choice; the SetActiveBoost at the end then
// reports the settled `isActived`, including false for a slot that isn't chosen.
void ItemBooster::Start() {
    UpdateUI();
    // The slot the booster tutorial points at: the gun when one is owned, else the overload, else the
    // shield.
    BOOSTER_TYPE toTry = CountOf(BOOSTER_TYPE::GUN) > 0        ? BOOSTER_TYPE::GUN
                         : CountOf(BOOSTER_TYPE::OVERLOAD) > 0 ? BOOSTER_TYPE::OVERLOAD
                                                               : BOOSTER_TYPE::SHIELD;
    if (boosterTutFocusController)
        boosterTutFocusController->gameObject()->SetActive(type == toTry);
    if (UIPlayerInfor* play = UiCalls::Play())
        play->SetActiveBoost(type, isActived);
}

void ItemBooster::OnEnable() {
    EventDispatcher::Instance()->RegisterListener(EventID::UpdateGoldAndRuby, {this, &ItemBooster::UpdateUI});
}

// The listener is removed with the same object and method pair it was registered with. HasInstance
// is asked first because the dispatcher may already be gone when the slot is disabled.
void ItemBooster::OnDisable() {
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::UpdateGoldAndRuby,
                                                    {this, &ItemBooster::UpdateUI});
}

// Draws an owned slot in either state. UpdateUI calls it only when the count is above zero, which
// keeps the reduced number below from going negative.
void ItemBooster::ShowChosen(bool chosen) {
    const BoosterConfig* config = Config();
    int count = Count();
    SetSprite(img_status, chosen ? spActiveStatus : spNormalStatus);
    ShowBoosterText(txt_status_active, chosen);
    ShowBoosterText(txt_status_inactive, !chosen);
    if (config) {
        SetSprite(img_slot_booster, chosen ? config->spSlotFill : config->spSlotEmtry);
        SetSprite(img_booster, chosen ? config->spFill : config->spEmtry);
    }
    // A chosen booster is shown as already spent, though the save still holds it: with 3 owned,
    // the slot reads "x3" unchosen and "x2" chosen.
    SetBoosterText(txt_sum_booster, "x" + std::to_string(chosen ? count - 1 : count));
}

void ItemBooster::UpdateUI(const std::any&) {
    const BoosterConfig* config = Config();
    int count = Count();
    // Without a config the price is 0, so `canBuy` comes out true for any gold from 0 up;
    // SelectItem checks the config again and opens no purchase then.
    float price = config ? config->price : 0;
    if (count <= 0) {
        if (config) {
            SetSprite(img_slot_booster, config->spSlotEmtry);
            SetSprite(img_booster, config->spEmtry);
        }
        SetBoosterText(txt_sum_booster, "x0");
        UiCalls::SetActive(g_bought, true);
        canActive = false;
        SetBoosterText(txt_price_bought, fmt::format("{:.0f}", price));
        ShowBoosterText(txt_status_active, false);
        ShowBoosterText(txt_status_inactive, false);
        // A price equal to the gold still counts as affordable: 500 gold buys a booster priced
        // 500, while 499 turns the price red.
        canBuy = price <= static_cast<float>(UiCalls::Keeper().Gold());
        if (txt_price_bought)
            txt_price_bought->color = canBuy ? Color::white() : Color{0.9f, 0, 0, 1};
    } else {
        UiCalls::SetActive(g_bought, false);
        // An owned booster is used before another can be bought, so the two flags are never both
        // true after an update.
        canBuy = false;
        canActive = true;
        ShowChosen(isActived);
    }
    // Must follow the branches above, since it relies on the fresh `canActive`.
    RestoreChoice();
}

// Goes through SelectItem, so a restored choice takes the same path as a press, including the
// tutorial step and the report to the player state. The `isActived` test matters because
// SelectItem toggles: without it, each gold update would flip a wanted slot off again.
void ItemBooster::RestoreChoice() {
    UIPlayerInfor* play = UiCalls::Play();
    if (!play || !canActive)
        return;
    // A booster granted for this level, or chosen for the last one, is chosen again, once.
    bool wanted = std::find(play->listBoosterPreActived.begin(), play->listBoosterPreActived.end(), type) !=
                      play->listBoosterPreActived.end() ||
                  std::find(play->listBoosterUsed.begin(), play->listBoosterUsed.end(), type) !=
                      play->listBoosterUsed.end();
    if (wanted && !isActived)
        SelectItem();
}

// Changes only the flag and the look; the caller has to pass the new state on with SetActiveBoost.
void ItemBooster::SwitchSelected() {
    isActived = !isActived;
    ShowChosen(isActived);
}

// Handles the press according to the flags of the last UpdateUI: toggle, ask to buy, or explain
// the shortage. Exceptions derived from std::exception end here as a log warning instead of
// reaching the caller.
void ItemBooster::SelectItem() {
    try {
        if (canActive) {
            // Only the slot to try shows its pointer; the others keep theirs hidden with its holder.
            if (boosterTutFocusController && boosterTutFocusController->gameObject()->activeSelf() &&
                boosterTutFocusController->IsShowing())
                boosterTutFocusController->ChangeTutorialStep();
            SwitchSelected();
            if (UIPlayerInfor* play = UiCalls::Play())
                play->SetActiveBoost(type, isActived);
        } else if (canBuy) {
            const BoosterConfig* config = Config();
            if (auto* confirm = config ? PopupConfirmBought::GetInstance() : nullptr) {
                confirm->Show(LAYER_TYPE::POPUP);
                confirm->ShowContent(config->name, config->price, config->spSlotFill, config->spFill);
                // The confirmation can be answered after this slot is gone, so the callback holds
                // a Ref and tests it instead of capturing `this`.
                Ref<ItemBooster> self = this;
                confirm->SetCallBackBuyItem([self] {
                    if (self)
                        self->DoBought();
                });
            }
        } else {
            PopupNotEnought::ShowShortage("txt_tooltip_not_enought_gold", "btn_gotoshop", [] {
                LayerManager* layers = LayerManager::instance();
                // With a navigator present, the level confirmation is taken off before the shop
                // opens, so it doesn't stay in front of it.
                if (UINavigatorController* nav = UINavigatorController::Instance()) {
                    if (layers)
                        layers->RemoveLayer<PopupLevelConfirm>();
                    nav->ShowPackFromHomeOnClick();
                    return;
                }
                // A game scene has no tab bar: the home scene opens on the shop tab.
                if (UIPlayerInfor* play = UiCalls::Play())
                    play->curTab(TAB_TYPE::TAB_SHOP);
                UiCalls::GotoScreen(SCREEN_NAME::HOME);
            });
        }
    } catch (const std::exception& error) {
        Log::Warning("booster slot: {}", error.what());
    }
}

// Completes a confirmed purchase: charge, grant, announce, refresh, then choose the new booster.
// The config and player state are checked before the charge, so no gold is taken that couldn't be
// followed by the grant.
void ItemBooster::DoBought() {
    const BoosterConfig* config = Config();
    UIPlayerInfor* play = UiCalls::Play();
    if (!config || !play)
        return;
    // Charged first: a refused charge grants nothing.
    if (!play->AddGold(-config->price, true))
        return;
    AddOne(type);
    EventDispatcher::Publish(BoosterBought{static_cast<int>(config->price)});
    // Reads the raised count, which sets `canActive`. It can also select the slot through
    // RestoreChoice, hence the test below: an unconditional switch would undo that choice.
    UpdateUI();
    if (!isActived)
        SwitchSelected();
    play->SetActiveBoost(type, isActived);
}
