#pragma once

#include "enemies/elites/ToxicBox.h"

#include "engine/object/Ref.h"

#include <span>
#include <vector>

class ToxicZone;

// The box the Gravox boss throws: it marks its landing point with a harmless zone, flies there and
// leaves the zone drifting down, live, for two seconds.
class ToxicBoxBullet : public ToxicBox {
public:
    // The zone is placed at the arc's end, or at `destination` when the arc has no point (a throw
    // from almost on the spot), so it never goes live where the pooled zone was last used.
    void Shoot(std::span<const engine::Vector3> curve, engine::Vector3 destination, float floatingSpeed);

    static constexpr const char* kTemplate = "GravoxBullet";
    static constexpr const char* kZone = "ToxicZone";
    static constexpr float kZoneLife = 2;

private:
    engine::Routine ShootBullet(float floatingSpeed);

    std::vector<engine::Vector3> curve_; // kept, so that a throw allocates nothing once warmed
    engine::Ref<ToxicZone> zone_;
};
