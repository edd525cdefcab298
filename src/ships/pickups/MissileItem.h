#pragma once

#include "ships/pickups/Item.h"

// A salvo of homing missiles.
class MissileItem : public Item {
public:
    void ItemEffect() override;
};
