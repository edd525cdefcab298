#pragma once

#include "ships/Item.h"

// A salvo of homing missiles.
class MissileItem : public Item {
public:
    void ItemEffect() override;
};
