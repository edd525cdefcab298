/*
 * Looks up both sprites of an item in the shared item configuration and puts them on images that
 * already exist; a missing image is skipped, and without children just the background changes.
 */
#include "shell/effects/ChangeSlotItemEffectClaim.h"

#include "data/config/UIConfig.h"

#include "engine/gui/Image.h"
#include "engine/object/GameObject.h"

using namespace engine;

void ChangeSlotItemEffectClaim::SetItemName(ITEM_NAME item) {
    const ItemConfig& items = UIConfig::Instance().GetItemConfig();
    if (auto* image = gameObject()->GetComponent<Image>())
        image->setSprite(items.GetSpriteBgItem(item));
    if (transform()->childCount() == 0)
        return;
    if (auto* icon = transform()->GetChild(0)->gameObject()->GetComponent<Image>())
        icon->setSprite(items.GetSpriteItemWithName(item));
}
