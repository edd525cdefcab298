#pragma once

#include "data/content/ContentJson.h"

#include <string>

// A pick-up kind of "dropitems.txt".
class DropItem {
public:
    std::string itemId;     // its key; level drop items refer to it
    std::string itemName;   // object template name of the pick-up
    float itemDropRate = 0; // weight for levels that set none, and for the endless mode

    DropItem() = default;
    explicit DropItem(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
