/*
 * Pins the beam's far end to a side wall at the parent's height and reads both beam ends from the
 * two effect transforms. Update moves endEffect, and BeamEnd and LaserHitObject then take its
 * position, so the drawn beam and the hit agree.
 */
#include "enemies/LaserBeamUmpire.h"

#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

void LaserBeamUmpire::Update() {
    if (endEffect && parent) {
        const engine::Vector3 p = parent->position();
        endEffect->setPosition({isLeft ? -Static::MaxX() : Static::MaxX(), p.y, p.z});
    }
}

engine::Vector2 LaserBeamUmpire::BeamStart() const {
    return engine::Vector2(startEffect ? startEffect->position() : mytransform->position());
}

// Without an end effect the beam ends at its own transform, not at the wall.
engine::Vector2 LaserBeamUmpire::BeamEnd() const {
    return engine::Vector2(endEffect ? endEffect->position() : mytransform->position());
}

void LaserBeamUmpire::ShowEffects(bool show) {
    for (engine::Transform* end : {startEffect.get(), endEffect.get()})
        if (end)
            end->gameObject()->SetActive(show);
}

void LaserBeamUmpire::LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 /*startPoint*/,
                                     engine::Vector2& endPoint) {
    if (endEffect)
        endPoint = endEffect->position();
    HurtWhatItTouches(hit.collider->gameObject());
}
