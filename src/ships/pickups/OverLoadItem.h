#pragma once

#include "ships/pickups/Item.h"

// An overload: the guns at full power and stronger for a while.
class OverLoadItem : public Item {
public:
    void ItemEffect() override;
};
