#pragma once

#include "ships/pickups/Item.h"

// A gun power-up: one power level more.
class GunUpgradeItem : public Item {
public:
    void ItemEffect() override;
};
