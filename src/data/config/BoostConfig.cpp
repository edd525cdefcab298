/*
 * Indexes copies of the booster rows by type; emplace keeps the first row if a type repeats.
 */
#include "data/config/BoostConfig.h"

BoostConfig::BoostConfig(InventBooster asset) : invent(std::move(asset)) {
    for (const auto& row : invent.listBooster)
        dic.emplace(row.type, row);
}

const BoosterConfig* BoostConfig::GetBoosterConfig(BOOSTER_TYPE type) const {
    auto it = dic.find(type);
    return it == dic.end() ? nullptr : &it->second;
}
