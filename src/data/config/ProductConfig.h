#pragma once

#include "core/ItemName.h"
#include "data/types/ProductType.h"
#include "data/types/UIReward.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One pack of the product catalogue: what it costs and what it grants, at once or per day.
struct ProductConfig {
    std::string nameProduct;
    ProductType type = ProductType::Consumable;
    float price = 0;
    std::vector<UIReward> listReward;
    ITEM_NAME rewardPerDay = ITEM_NAME::VALIANT_PIECES;
    float sumRewardPerDay = 0;
    int sumDayExceed = 0;
    std::string priceString;
    bool availableToPurchase = true;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ProductConfig, nameProduct, type, price, listReward,
                                                rewardPerDay, sumRewardPerDay, sumDayExceed, priceString,
                                                availableToPurchase)
};
