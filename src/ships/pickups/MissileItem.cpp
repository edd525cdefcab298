/*
 * Has the ship fire its missiles, and shows the text and plays the sound even without one.
 */
#include "ships/pickups/MissileItem.h"

#include "core/LocalizationManager.h"
#include "ships/craft/ShipController.h"

void MissileItem::ItemEffect() {
    if (ShipController* ship = Ship())
        ship->ShootMissle();
    Announce(Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_missile),
             "", "missile");
}
