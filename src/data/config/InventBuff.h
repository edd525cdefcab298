/*
 * Lets the buff rows be read from JSON, keeping the asset's order.
 */
#pragma once

#include "data/config/BuffItem.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "ListBuff".
struct InventBuff {
    std::vector<BuffItem> listBuffItem;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventBuff, listBuffItem)
};
