#pragma once

#include "core/PooledShot.h"
#include "engine/math/Vector.h"

#include <any>
#include <span>
#include <string>

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
} // namespace engine

// The base of the ships' special-weapon objects, pooled apart from the bullets by object name.
class Flare : public PooledShot {
public:
    void Awake() override;
    virtual void Setup(float damage, std::span<const std::any> pars = {});
    // An explosion where it is, and back to the flare store.
    virtual void FlareExplode();

    float damage = 0;
    engine::Vector3 direction;
    std::string flareExplodeName = "BulletExplode";

protected:
    engine::Transform* mytransform = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::SpriteRenderer* spr = nullptr;
};
