#pragma once

#include "core/MobBehaviorDifficult.h"
#include "data/content/EnemySlot.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class BaseEnemy;

namespace engine {
class Transform;
}

// What the pieces of play and the tutorial ask of the wave engine: a carrier's released body sent
// along its entry, in the space of the enemies' container, the formation's phase two, and the
// behaviour row the wave started with. The wave
// engine implements it and registers itself as the current one.
class WaveFace : public engine::Component {
public:
    // The wave engine of the current scene, or null outside play.
    static WaveFace* Current() { return current.get(); }

    // The path entry of a body released by a carrier, with no start delay.
    virtual void SpawnEnemy(BaseEnemy* baseEnemy, const EnemySlot& enemy) = 0;
    // The container the wave's bodies are placed in, or null.
    virtual engine::Transform* EnemyContainer() const = 0;
    virtual void FormationPhaseTwo() = 0;
    // The enemy-behaviour row of the wave last started, as it stood at its start; null until the
    // engine starts one.
    virtual const MobBehaviorDifficult* StartedMobDifficult() const = 0;

protected:
    static inline engine::Ref<WaveFace> current;
};
