#pragma once

// The five pilot trainings, in the order of the training asset's lists.
enum class TRANING_TYPE {
    PILOT_GUN = 0,
    PILOT_OVERLOAD = 1,
    PILOT_SHIELD = 2,
    PILOT_MISSILE = 3,
    PILOT_WEALTH = 4
};
