/*
 * Fills the buy confirmation and closes it. Both buttons and the back key end in RunThenClose, so
 * the popup is removed after any answer, whether or not a callback was set.
 */
#include "economy/PopupConfirmBought.h"

#include "core/UILocalization.h"
#include "shell/widgets/BackKey.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

using namespace engine;

void PopupConfirmBought::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        Close_OnClick();
}

void PopupConfirmBought::ShowContent(const std::string& itemName, float priceGold,
                                     const std::string& spSlotItem, const std::string& spItem) {
    if (txt_name_item)
        txt_name_item->setText(UILocalization::Instance()->GetLocalizedValue(itemName));
    // The format rounds to a whole number, so 99.6 is shown as 100.
    if (txt_price_item)
        txt_price_item->setText(fmt::format("{:.0f}", priceGold));
    if (img_slot_item)
        img_slot_item->setSprite(spSlotItem);
    if (img_item)
        img_item->setSprite(spItem);
}

void PopupConfirmBought::RunThenClose(const Action& action) {
    if (action) {
        // action refers to one of the popup's own callback members. Running a copy keeps the
        // callable alive even if the callback replaces that member.
        Action run = action;
        run();
    }
    if (LayerManager* manager = LayerManager::instance())
        manager->RemoveLayer<PopupConfirmBought>();
}

void PopupConfirmBought::Buy_OnClick() {
    RunThenClose(callBack_Buy);
}

void PopupConfirmBought::Close_OnClick() {
    RunThenClose(callBack_CLose);
}
