#pragma once

#include "data/config/InventPilotTraining.h"

// The pilot-training ranks.
class TrainingConfig {
public:
    TrainingConfig() = default;
    explicit TrainingConfig(InventPilotTraining asset) : invent(std::move(asset)) {}

    InventPilotTraining invent;

    // The first rank of that training whose level is levelTraining; null when none.
    const PilotTraningConfig* GetTrainingConfig(TRANING_TYPE type, int levelTraining) const;
};
