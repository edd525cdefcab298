/*
 * Raises the ship's shield if there is a ship, and announces the pick-up either way.
 */
#include "ships/ShieldItem.h"

#include "core/LocalizationManager.h"
#include "ships/ShipController.h"

void ShieldItem::ItemEffect() {
    if (ShipController* ship = Ship())
        ship->ShieldUp();
    Announce(Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_shield),
             "", "shield");
}
