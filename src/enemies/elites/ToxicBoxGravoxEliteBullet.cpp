/*
 * Flies the box along its curve, then sets the zone drifting down, plays the landing sound and
 * returns the box to the pool.
 */
#include "enemies/elites/ToxicBoxGravoxEliteBullet.h"

#include "enemies/elites/ToxicZone.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"

// The curve is taken by value, so the points live as long as the flight that reads them.
engine::Routine ToxicBoxGravoxEliteBullet::Shoot(std::vector<engine::Vector3> curve, ToxicZone* toxicZone) {
    isDone = false;
    co_await Fly(curve);
    if (toxicZone)
        toxicZone->StartFloating({0, -1}, 2, true, 0, 0);
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossPoison();
    isDone = true;
    Pooling::Instance()->ReturnObject("GravoxEliteBullet", gameObject(), 0);
}
