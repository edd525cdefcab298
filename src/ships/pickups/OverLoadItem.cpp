/*
 * Triggers the ship's overload; a missing ship skips only that call, not the announcement.
 */
#include "ships/pickups/OverLoadItem.h"

#include "core/LocalizationManager.h"
#include "ships/craft/ShipController.h"

void OverLoadItem::ItemEffect() {
    if (ShipController* ship = Ship())
        ship->OverLoad();
    Announce(Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_overload),
             "", "overload");
}
