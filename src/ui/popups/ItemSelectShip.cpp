/*
 * Fills a carousel cell from the ship's upgrade config.
 */
#include "ui/popups/ItemSelectShip.h"

#include "data/config/UIConfig.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"

void ItemSelectShip::SetContent(int shipId) {
    // Stored before the lookup, so the cell keeps the id even when no config exists and the old
    // picture and name remain.
    idShip = shipId;
    const UpgradeShip* config = UIConfig::Instance().GetUpgradeConfig().GetShipConfig(shipId);
    if (!config)
        return;
    if (imgShip) {
        imgShip->setSprite(config->spritePreShow);
        imgShip->SetNativeSize();
    }
    if (nameShip)
        nameShip->setText(ToString(config->nameShip));
}
