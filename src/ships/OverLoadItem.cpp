/*
 * Overloads the ship if there is one, then announces the pick-up with its localised text either
 * way.
 */
#include "ships/OverLoadItem.h"

#include "core/LocalizationManager.h"
#include "ships/ShipController.h"

void OverLoadItem::ItemEffect() {
    if (ShipController* ship = Ship())
        ship->OverLoad();
    Announce(Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_overload),
             "", "overload");
}
