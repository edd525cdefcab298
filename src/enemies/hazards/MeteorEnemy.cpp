/*
 * Picks a random spin speed in Start, turns the rock's picture by it in Update and reports the
 * death in Die, with BaseEnemy's own handling run first in each override.
 */
#include "enemies/hazards/MeteorEnemy.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

void MeteorEnemy::Start() {
    BaseEnemy::Start();
    // A range with fewer than two entries is not read, and rotateSpeed then keeps the value it
    // had.
    if (rotateRange.size() >= 2)
        rotateSpeed = static_cast<float>(engine::Random::Range(rotateRange[0], rotateRange[1]));
}

void MeteorEnemy::OnEnable() {
    BaseEnemy::OnEnable();
    if (flashRenderer)
        flashRenderer->color.a = 0;
}

void MeteorEnemy::OnDisable() {
    BaseEnemy::OnDisable();
    if (animator)
        animator->setEnabled(false);
}

void MeteorEnemy::Update() {
    BaseEnemy::Update();
    if (engine::Transform* picture = stone.get())
        picture->Rotate(rotateSpeed * engine::Time::deltaTime());
}

void MeteorEnemy::Die(bool killed) {
    BaseEnemy::Die(killed);
    ReportDeath(killed, "creep");
}
