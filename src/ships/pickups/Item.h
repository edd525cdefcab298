#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>

class Magnet;
class ShipController;

namespace engine {
class Collider2D;
}

// A dropped pick-up: it bursts out, slows and sinks, pulses and vanishes unless the ship's magnet
// pulls it in, and then applies its effect once.
class Item : public engine::Component {
public:
    void Awake() override;

    engine::Transform* myTransform() const { return mytransform; }
    engine::Collider2D* collider() const { return boxCollider; }

    // Starts the burst and the fall (called by the dropper after placing it).
    void InititalScatter();
    void ItemFall();
    // Hands the pick-up to the magnet; later calls do nothing.
    void ItemPull(Magnet* magnet, ShipController* shipController);
    // Out of play: off the drop list and back to the pool.
    void ItemRemove();
    virtual void ItemEffect() {}

    std::string itemName;
    bool falling = false;
    bool onScreen = false;
    bool beingPull = false;
    float maxSpeed = 1.5f;

protected:
    // The ship controller the pick-up works on: the one that pulled it, else the match's.
    ShipController* Ship() const;
    // The floating text at the pick-up (styled by styleKey when it is a language key) and its sound.
    void Announce(const std::string& text, std::string_view styleKey, std::string_view sound) const;

    engine::Transform* mytransform = nullptr;
    engine::Collider2D* boxCollider = nullptr;
    engine::Ref<Magnet> magnet;
    engine::Ref<ShipController> shipController;

private:
    engine::Routine FallRoutine(bool burst);
    engine::Routine FadeRoutine();
    engine::Routine PullRoutine();
    engine::Routine GlideRoutine(engine::Vector2 direction, float speed);

    engine::RoutineHandle fade_;
};
