/*
 * Draws numbers from one shared Mersenne Twister, seeded from the system until InitState is
 * called, and from separate generators that hold their own state. Each draw advances its engine,
 * so the order of calls decides a seeded sequence.
 */
#include "engine/loop/Random.h"

#include <cmath>

namespace engine {

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
}
float Unit() {
    // The distribution excludes its upper bound, so the next float above 1 is used to let 1 itself
    // come up; callers cap the result with fmin.
    return std::uniform_real_distribution<float>(0.f, std::nextafter(1.f, 2.f))(Engine());
}
} // namespace

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

Random::State Random::SaveState() {
    return Engine();
}

void Random::RestoreState(const State& state) {
    Engine() = state;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // This distribution includes both ends: Range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Range(float min, float max) {
    return min + (max - min) * std::fmin(Unit(), 1.f);
}
float Random::value() {
    return std::fmin(Unit(), 1.f);
}
double Random::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(Engine());
}

Vector2 Random::insideUnitCircle() {
    // Points in the square but outside the circle are drawn again, which keeps the spread even but
    // makes the number of draws vary.
    while (true) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f)
            return p;
    }
}

Vector3 Random::insideUnitSphere() {
    while (true) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f)
            return p;
    }
}

int RandomGenerator::Next(int min, int max) {
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

double RandomGenerator::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

} // namespace engine
