/*
 * Finds the trail at Awake unless one is already set, and clears it at each Setup so that a reused
 * picture drags no line from its last place.
 */
#include "ships/weapons/ValiantRailBullet.h"

#include "engine/object/GameObject.h"
#include "engine/render/TrailRenderer.h"

void ValiantRailBullet::Awake() {
    ShipBullet::Awake();
    if (!trail)
        trail = GetComponentInChildren<engine::TrailRenderer>(true);
}

void ValiantRailBullet::Setup(engine::Vector2 /*dir*/, float /*speed*/, float /*damage*/,
                              std::span<const std::any> /*args*/) {
    if (trail)
        trail->Clear();
}
