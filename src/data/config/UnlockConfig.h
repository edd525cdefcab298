#pragma once

#include "data/save/UnlockProgress.h"

#include <nlohmann/json.hpp>

#include <vector>

// The features that open at one campaign level.
struct UnlockConfig {
    int level = 0;
    std::vector<UNLOCK_PROGRESS> listUnlock;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UnlockConfig, level, listUnlock)
};
