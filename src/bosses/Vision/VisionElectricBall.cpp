/*
 * Moves the ball as Bullet does, then retires it once below kBottom.
 */
#include "bosses/Vision/VisionElectricBall.h"

#include "enemies/EnemyBullet.h"

#include "engine/object/Transform.h"

void VisionElectricBall::FixedUpdate() {
    Bullet::FixedUpdate();
    if (mytransform->position().y < kBottom)
        EnemyBullet::Leave(*this);
}
