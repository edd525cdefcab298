/*
 * Calls ShieldUp on the ship if one is found, then announces the pick-up in any case.
 */
#include "ships/pickups/ShieldItem.h"

#include "core/LocalizationManager.h"
#include "ships/craft/ShipController.h"

void ShieldItem::ItemEffect() {
    if (ShipController* ship = Ship())
        ship->ShieldUp();
    Announce(Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_shield),
             "", "shield");
}
