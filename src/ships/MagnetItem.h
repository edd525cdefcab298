#pragma once

#include "ships/Item.h"

// A strong magnet for ten seconds.
class MagnetItem : public Item {
public:
    void ItemEffect() override;
};
