#pragma once

#include "data/config/InventoryLevel.h"

// The level table, indexed by position from level 1.
class LevelConfig {
public:
    LevelConfig() = default;
    explicit LevelConfig(InventoryLevel asset) : _levelInvent(std::move(asset)) {}

    int GetLevelCount() const { return static_cast<int>(_levelInvent.listLevelConfig.size()); }
    // Row level - 1; null outside the table.
    const LevelCfg* GetConfig(int level) const;

    InventoryLevel _levelInvent;
};
