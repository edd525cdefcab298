/*
 * Turns the optional sprite a little each physics step, scaling rotateSpeed by the step's length.
 */
#include "ships/weapons/ShurikenBullet.h"

#include "engine/loop/Time.h"
#include "engine/object/Transform.h"

void ShurikenBullet::FixedUpdate() {
    if (shuriken)
        shuriken->Rotate(rotateSpeed * engine::Time::fixedDeltaTime());
}
