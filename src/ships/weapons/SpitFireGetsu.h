#pragma once

#include "ships/weapons/Flare.h"

namespace engine {
class Collider2D;
}

// The Spitfire's piercing flare: it climbs straight up through every enemy in its way, damaging
// each, and stops hitting once out of sight.
class SpitFireGetsu : public Flare {
public:
    void Update() override;
    void OnBecameInvisible() override { hitable = false; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // pars: the speed (float).
    void Setup(float damage, std::span<const std::any> pars = {}) override;

    bool hitable = false;

    // Above this height it goes back to the flare store.
    static constexpr float kTopY = 10;
};
