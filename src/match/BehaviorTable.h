#pragma once

#include "data/content/BehaviorType.h"

#include <optional>

class WaveBehavior;

namespace engine {
class GameObject;
}

// How each behaviour that a wave names reaches its components: the wave engine attaches, tunes and
// starts its wave behaviours through this one table. A kind whose component is not built yet has no
// maker, so it attaches nothing and nothing is tuned or started for it. (An enemy body adds its own
// behaviour components itself.)
class BehaviorTable {
public:
    using WaveMaker = WaveBehavior* (*)(engine::GameObject& host);

    struct WaveRoute {
        BehaviorType key;      // the wave component that serves the entry
        bool startsWhenFormed; // phase two and a sequence start start that component
    };

    // The wave component an entry of a wave's behaviour list attaches, tunes and starts; none for the
    // kinds that only the enemies' own dives use (Retreat, TrainDive, StickDive, DragonFlyDive).
    static std::optional<WaveRoute> RouteOf(BehaviorType entry);
    // The maker of the wave component under a key; null while it is not built.
    static WaveMaker WaveMakerOf(BehaviorType key);
};
