#pragma once

#include "data/config/InventBooster.h"

#include <map>
#include <vector>

// The booster rows by type; each type is listed once.
class BoostConfig {
public:
    BoostConfig() = default;
    explicit BoostConfig(InventBooster asset);

    InventBooster invent;
    std::map<BOOSTER_TYPE, BoosterConfig> dic;

    // Null when the type has no row.
    const BoosterConfig* GetBoosterConfig(BOOSTER_TYPE type) const;
    const std::vector<BoosterConfig>& GetListBooster() const { return invent.listBooster; }
};
