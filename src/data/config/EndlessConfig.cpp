/*
 * Finds a milestone's reward by list position, refusing negative positions as well.
 */
#include "data/config/EndlessConfig.h"

const EndlessReward* EndlessConfig::GetReward(int id) const {
    const auto& list = invent.listEndlessReward;
    if (id < 0 || id >= static_cast<int>(list.size()))
        return nullptr;
    return &list[id];
}
