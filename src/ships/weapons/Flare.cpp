/*
 * Gives the special-weapon objects their cached components, their damage and a shared ending.
 */
#include "ships/weapons/Flare.h"

#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

void Flare::Awake() {
    mytransform = transform();
    // Either component may be absent, so derived classes test these pointers before use.
    boxCollider = GetComponent<engine::BoxCollider2D>();
    spr = GetComponent<engine::SpriteRenderer>();
}

void Flare::Setup(float flareDamage, std::span<const std::any> /*pars*/) {
    damage = flareDamage;
}

void Flare::FlareExplode() {
    Pooling* pool = Pooling::Instance();
    // The effect is placed while the flare still holds its position, and outlasts it by 1 s.
    pool->ReturnFlareExplode(pool->SpawnFlareExplode(flareExplodeName, mytransform->position()), 1);
    pool->ReturnFlare(this, 0);
}
