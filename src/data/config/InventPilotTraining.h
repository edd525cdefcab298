#pragma once

#include "data/config/PilotTraningConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "TrainingConfig": the ranks of each training, one list per TRANING_TYPE in its order.
struct InventPilotTraining {
    std::vector<PilotTraningConfig> listGunConfig;
    std::vector<PilotTraningConfig> listOverLoadConfig;
    std::vector<PilotTraningConfig> listShieldConfig;
    std::vector<PilotTraningConfig> listMissileConfig;
    std::vector<PilotTraningConfig> listWealthConfig;

    // The list of that type; null for a value outside the enumeration.
    const std::vector<PilotTraningConfig>* ListOf(TRANING_TYPE type) const;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventPilotTraining, listGunConfig, listOverLoadConfig,
                                                listShieldConfig, listMissileConfig, listWealthConfig)
};
