#pragma once

#include "core/ItemName.h"

#include "engine/object/Component.h"

// Gives its object's image the slot background of the item its template names.
class ChangeSlotColor : public engine::Component {
public:
    ITEM_NAME item_name = ITEM_NAME::NONE_ITEM;

    void Start() override;
};
