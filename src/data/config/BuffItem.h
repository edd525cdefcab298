#pragma once

#include "core/ItemName.h"

#include <nlohmann/json.hpp>

#include <string>

// One timed buff of the buff bar: its item, localisation keys and the hours one grant lasts.
struct BuffItem {
    ITEM_NAME itemName = ITEM_NAME::GOLD_BOOST;
    std::string name;
    std::string desc;
    float leftHour = 24;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BuffItem, itemName, name, desc, leftHour)
};
