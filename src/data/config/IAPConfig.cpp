/*
 * Looks products up by position or by key, handing out reward lists as copies.
 */
#include "data/config/IAPConfig.h"

std::string IAPConfig::GetKeyProduct(int id) const {
    const auto& list = _inventIAP.listIAP;
    if (id < 0 || id >= static_cast<int>(list.size()))
        return {};
    return list[id].nameProduct;
}

const ProductConfig* IAPConfig::GetProductConfig(const std::string& nameProduct) const {
    const ProductConfig* found = nullptr;
    // Runs to the end without stopping at a match, so that the last product with the key is the
    // one returned.
    for (const auto& product : _inventIAP.listIAP)
        if (product.nameProduct == nameProduct)
            found = &product;
    return found;
}

std::vector<UIReward> IAPConfig::GetListRewardItem(const std::string& nameProduct) const {
    const ProductConfig* product = GetProductConfig(nameProduct);
    return product ? product->listReward : std::vector<UIReward>();
}
