/*
 * Picks the rank list of a training type. The pointer leads into the record itself, so it must not
 * outlive it.
 */
#include "data/config/InventPilotTraining.h"

const std::vector<PilotTraningConfig>* InventPilotTraining::ListOf(TRANING_TYPE type) const {
    switch (type) {
    case TRANING_TYPE::PILOT_GUN:
        return &listGunConfig;
    case TRANING_TYPE::PILOT_OVERLOAD:
        return &listOverLoadConfig;
    case TRANING_TYPE::PILOT_SHIELD:
        return &listShieldConfig;
    case TRANING_TYPE::PILOT_MISSILE:
        return &listMissileConfig;
    case TRANING_TYPE::PILOT_WEALTH:
        return &listWealthConfig;
    }
    // Reached only by numbers outside the enumeration.
    return nullptr;
}
