/*
 * Finds a training rank by picking the list of its type, then scanning it for the level.
 */
#include "data/config/TrainingConfig.h"

const PilotTraningConfig* TrainingConfig::GetTrainingConfig(TRANING_TYPE type, int levelTraining) const {
    const auto* list = invent.ListOf(type);
    if (!list)
        return nullptr;
    for (const auto& row : *list)
        if (row.level == levelTraining)
            return &row;
    return nullptr;
}
