#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <random>

namespace engine {

// The engine's shared random source. One seed (from --seed) makes a whole run repeatable.
class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [min, max): the upper bound is excluded. Returns min when the range is empty.
    static int Range(int min, int max);
    // Float in [min, max], both bounds included.
    static float Range(float min, float max);
    static float value();       // [0, 1]
    static double NextDouble(); // [0, 1)
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();

    // The source's whole state: work done ahead of its time (objects made early) puts it back as it
    // found it, so that a seeded run draws the same sequence.
    using State = std::mt19937;
    static State SaveState();
    static void RestoreState(const State& state);
};

// A generator that code keeps for itself.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 5489u) : engine_(seed) {}
    // Integer in [min, max).
    int Next(int min, int max);
    int Next(int max) { return Next(0, max); }
    double NextDouble();

private:
    std::mt19937 engine_;
};

} // namespace engine
