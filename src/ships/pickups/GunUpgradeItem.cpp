/*
 * Raises the ship's power when collected and announces it; without a localization instance the raw
 * key serves as the text.
 */
#include "ships/pickups/GunUpgradeItem.h"

#include "core/UILocalization.h"
#include "ships/craft/ShipController.h"

void GunUpgradeItem::ItemEffect() {
    if (ShipController* ship = Ship())
        ship->PowerUp();
    Announce(UILocalization::Instance() ? UILocalization::Instance()->GetLocalizedValue("txt_atkup")
                                        : std::string("txt_atkup"),
             "txt_atkup", "gunupgrade");
}
