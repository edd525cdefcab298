#pragma once

#include "ships/pickups/Item.h"

// A shield, or more time on the one that is up.
class ShieldItem : public Item {
public:
    void ItemEffect() override;
};
