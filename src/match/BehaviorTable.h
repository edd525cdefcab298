#pragma once

#include "data/content/BehaviorType.h"

#include <optional>

class EnemyBehavior;
class WaveBehavior;

namespace engine {
class GameObject;
}

// How each behaviour that a wave or an enemy record names reaches its components: the wave engine
// attaches, tunes and starts its wave behaviours through this one table, and the enemy body adds its
// own behaviour components through it. A kind whose component is not built yet has no maker, so it
// attaches nothing and nothing is tuned or started for it.
class BehaviorTable {
public:
    using WaveMaker = WaveBehavior* (*)(engine::GameObject& host);
    using EnemyMaker = EnemyBehavior* (*)(engine::GameObject& body);

    struct WaveRoute {
        BehaviorType key;      // the wave component that serves the entry
        bool startsWhenFormed; // phase two and a sequence start start that component
    };

    // The wave component an entry of a wave's behaviour list attaches, tunes and starts; none for the
    // kinds that only the enemies' own dives use (Retreat, TrainDive, StickDive, DragonFlyDive).
    static std::optional<WaveRoute> RouteOf(BehaviorType entry);
    // The maker of the wave component under a key; null while it is not built.
    static WaveMaker WaveMakerOf(BehaviorType key);
    // The maker of an enemy body's behaviour component for a record's Dive, Stalk or Shoot; null for
    // every other kind and while it is not built.
    static EnemyMaker EnemyMakerOf(BehaviorType behavior);
};
