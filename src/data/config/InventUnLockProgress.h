/*
 * Lets the unlock rows be read from JSON, each row holding a list of features.
 */
#pragma once

#include "data/config/UnlockConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "ListUnlock".
struct InventUnLockProgress {
    std::vector<UnlockConfig> listUnlockConfig;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventUnLockProgress, listUnlockConfig)
};
