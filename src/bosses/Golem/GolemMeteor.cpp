/*
 * Rolls a rock's size and spin anew at each enabling, then turns just its child image every frame,
 * leaving the root's own rotation alone.
 */
#include "bosses/Golem/GolemMeteor.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"

void GolemMeteor::OnEnable() {
    BossBullet::OnEnable();
    // Drawn in whole tenths: a draw of 8 gives a scale of 0.8.
    const float size = static_cast<float>(engine::Random::Range(randomRange[0], randomRange[1])) / 10;
    transform()->setLocalScale({size, size, 1});
    if (rotateRange.size() >= 2)
        rotateSpeed = static_cast<float>(engine::Random::Range(rotateRange[0], rotateRange[1]));
}

void GolemMeteor::Update() {
    if (stone)
        stone->Rotate(rotateSpeed * engine::Time::deltaTime());
}
