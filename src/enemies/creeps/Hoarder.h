#pragma once

#include "enemies/creeps/Creep.h"

#include "engine/math/Vector.h"

namespace engine {
class ParticleSystem;
}

// The gold carrier. The wave gives it the wave's hoarder gold and starts its own behaviour once the
// formation is complete; unless it is killed within 13 s (10 s, then a 3 s warning) it blinks away,
// taking its gold with it.
class Hoarder : public Creep {
public:
    // Played during the retreat warning.
    engine::Ref<engine::ParticleSystem> blinkCast;
    // From the start of the warning until the retreat is cancelled.
    bool vanishing = false;

    void Start() override;
    void TakeDamage(float damage) override;
    void StartSelfBehavior() override;
    void Die(bool killed) override;
    void CancelVanish();
    engine::Routine Vanish();

    static constexpr float kIdleTime = 10;
    static constexpr float kWarningTime = 3;

private:
    // The match parks a killed body, which moves it, before it calls Die: the death text shows
    // where it was hit.
    engine::Vector3 lastPositionInPlay;
};
