#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class CreepMine;

namespace engine {
class CircleCollider2D;
class Collider2D;
} // namespace engine

// The proximity trigger of a mine, on a child object whose layer meets only the ship: the ship
// coming within its circle lights the mine's fuse, once per spawn.
class MineRadar : public engine::Component {
public:
    engine::Ref<engine::CircleCollider2D> circleCollider;
    engine::Ref<CreepMine> creepMine;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void EnableCollider();
    void DisableCollider();
};
