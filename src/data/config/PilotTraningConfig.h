#pragma once

#include "data/types/TraningType.h"

#include <nlohmann/json.hpp>

#include <string>

// One rank of a pilot training: its localisation keys, the cards it costs and its pictures.
struct PilotTraningConfig {
    std::string nameTraining;
    TRANING_TYPE type = TRANING_TYPE::PILOT_GUN;
    int level = 0;
    int cardRequire = 0;
    std::string descTraining;
    std::string spItemActive, spSlotActive, spItemDeActive, spSlotDeActive;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PilotTraningConfig, nameTraining, type, level, cardRequire,
                                                descTraining, spItemActive, spSlotActive, spItemDeActive,
                                                spSlotDeActive)
};
