#pragma once

#include "core/ItemName.h"

#include "engine/object/Component.h"

// The reward icon that travels across the screen when a quest is claimed: its own image takes the
// item's slot background, its first child's image the item's icon.
class ChangeSlotItemEffectClaim : public engine::Component {
public:
    void SetItemName(ITEM_NAME item_name);
};
