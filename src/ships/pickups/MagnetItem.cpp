/*
 * Gives the ship its magnet upgrade, if there is a ship, and announces the pick-up either way.
 */
#include "ships/pickups/MagnetItem.h"

#include "core/LocalizationManager.h"
#include "ships/craft/ShipController.h"

void MagnetItem::ItemEffect() {
    if (ShipController* ship = Ship())
        ship->MagnetUpgrade();
    Announce(Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_magnet),
             "", "magnet");
}
