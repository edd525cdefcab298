#pragma once

#include "data/types/BoosterType.h"

#include <nlohmann/json.hpp>

#include <string>

// One pre-level booster: its localisation key, gold price and slot pictures.
struct BoosterConfig {
    BOOSTER_TYPE type = BOOSTER_TYPE::SHIELD;
    std::string name;
    float price = 0;
    std::string spSlotFill, spSlotEmtry, spEmtry, spFill;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BoosterConfig, type, name, price, spSlotFill, spSlotEmtry,
                                                spEmtry, spFill)
};
