#pragma once

#include "arena/Bullet.h"

#include <any>
#include <functional>

// A pooled area that slows the ship while it stands in it. The zone handles the ship itself (its tag
// is not the one the ship's bullet rule looks for): it tells its owner true when the ship enters and
// false when it leaves or the zone goes back to the pool.
class SlowZone : public Bullet {
public:
    using ShipCollision = std::function<void(const std::any&)>;

    void ActShipCollision(ShipCollision action) { _actShipCollision = std::move(action); }

    void OnBecameInvisible() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDisable() override;

private:
    void Tell(bool inside) const;
    ShipCollision _actShipCollision;
};
