#pragma once

#include "ships/pickups/Item.h"

// A strong magnet for ten seconds.
class MagnetItem : public Item {
public:
    void ItemEffect() override;
};
