#pragma once

#include "data/config/InventoryIAP.h"

#include <string>
#include <vector>

// The product catalogue. Where a key is listed twice the later product wins.
class IAPConfig {
public:
    IAPConfig() = default;
    explicit IAPConfig(InventoryIAP asset) : _inventIAP(std::move(asset)) {}

    InventoryIAP _inventIAP;

    const std::vector<ProductConfig>& GetListProduct() const { return _inventIAP.listIAP; }
    // The empty text past the catalogue's end.
    std::string GetKeyProduct(int id) const;
    // An empty list when no product has the key.
    std::vector<UIReward> GetListRewardItem(const std::string& nameProduct) const;
    const ProductConfig* GetProductConfig(const std::string& nameProduct) const;
};
