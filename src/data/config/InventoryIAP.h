#pragma once

#include "data/config/ProductConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "IAPConfig": the product catalogue.
struct InventoryIAP {
    std::vector<ProductConfig> listIAP;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventoryIAP, listIAP)
};
