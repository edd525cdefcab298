/*
 * Picks the sprite when the component starts; changing item_name afterwards does not redraw the
 * slot.
 */
#include "economy/ChangeSlotColor.h"

#include "data/config/UIConfig.h"

#include "engine/gui/Image.h"
#include "engine/object/GameObject.h"

void ChangeSlotColor::Start() {
    if (auto* image = gameObject()->GetComponent<engine::Image>())
        image->setSprite(UIConfig::Instance().GetItemConfig().GetSpriteBgItem(item_name));
}
