#pragma once

#include "data/content/BehaviorScript.h"
#include "data/content/WaveType.h"

#include <nlohmann/json.hpp>

#include <vector>

// One weighted choice of the endless mode: the script a chosen entry gives its wave, its weight, and
// the formation bucket the wave is taken from.
struct RandomBehavior {
    BehaviorScript behaviorScript = BehaviorScript::MixedBalance;
    int percento = 0;
    WaveType waveType = WaveType::Formation;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomBehavior, behaviorScript, percento, waveType)
