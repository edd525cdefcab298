/*
 * Draws a ship cell from the upgrade config and the save, and marks or unmarks it as the focused
 * one.
 */
#include "ui/popups/ItemSelectShipInMap.h"

#include "data/config/UIConfig.h"
#include "data/save/DataKeeper.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Image.h"

void ItemSelectShipInMap::SetContent(int shipId) {
    UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
    if (imge_bg_ship)
        imge_bg_ship->setSprite(upgrades.GetBackgoundShipRarity(shipId));
    if (img_ship)
        img_ship->setSprite(upgrades.GetSpriteShipSelected(shipId));
    UiCalls::SetActive(fxNewShip, UiCalls::Keeper().IsNewShip(shipId));
}

// Focus shows in two ways, the border and the background's full size. SetUnSelected reverses both,
// shrinking the background to 0.8, so the two methods must change the same properties.
void ItemSelectShipInMap::SetSelected() {
    if (img_border_chooce)
        img_border_chooce->gameObject()->SetActive(true);
    if (imge_bg_ship)
        imge_bg_ship->transform()->setLocalScale({1, 1, 1});
}

void ItemSelectShipInMap::SetUnSelected() {
    if (img_border_chooce)
        img_border_chooce->gameObject()->SetActive(false);
    if (imge_bg_ship)
        imge_bg_ship->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
}
