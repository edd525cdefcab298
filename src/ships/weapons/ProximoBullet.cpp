/*
 * Retires a bullet that has climbed past the top of the field, leaving a vanish effect.
 */
#include "ships/weapons/ProximoBullet.h"

#include "ships/weapons/ShipBlast.h"

#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/object/GameObject.h"

void ProximoBullet::Start() {
    // One unit above the field: a top of 5 gives 6.
    maxY = Static::MaxY() + 1;
}

void ProximoBullet::FixedUpdate() {
    Bullet::FixedUpdate();
    if (mytransform->position().y >= maxY)
        DestroyBullet();
}

void ProximoBullet::DestroyBullet() {
    ShipBlast::Explosion(vanishEffect, mytransform->position(), 1);
    Pooling::Instance()->ReturnBullet(this, 0);
}
