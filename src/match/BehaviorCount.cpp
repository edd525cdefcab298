/*
 * Turns amounts and limits into random counts and waits. Random::Range leaves out its upper bound,
 * hence the extra one; an amount of 2.3 gives 3 with chance 0.3, otherwise 2.
 */
#include "match/BehaviorCount.h"

#include "engine/loop/Random.h"

#include <cmath>

int BehaviorCount::FromAmount(float amount) {
    const int whole = static_cast<int>(amount);
    if (whole < 1)
        return 0;
    return whole + (engine::Random::value() < std::fmod(amount, static_cast<float>(whole)) ? 1 : 0);
}

int BehaviorCount::Draw(int limit) {
    return limit <= 1 ? 1 : engine::Random::Range(1, limit + 1);
}

float BehaviorCount::OrderGap() {
    return static_cast<float>(engine::Random::Range(25, 76)) / 100;
}
