/*
 * Gives the sprite a random angle whenever the bullet is enabled, and on each physics step hands a
 * bullet outside the widened screen bounds back to the store.
 */
#include "bosses/minibosses/Magbolt/MagboltBullet.h"

#include "core/Static.h"
#include "enemies/EnemyBullet.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void MagboltBullet::Awake() {
    BossBullet::Awake();
    // Worked out once on waking, not per step: a right edge at 3 gives a maxX of 5.5.
    maxX = Static::MaxX() + kMargin;
    maxY = Static::MaxY() + kMargin;
    minX = Static::MinX() - kMargin;
    minY = Static::MinY() - kMargin;
}

void MagboltBullet::OnEnable() {
    if (sprite)
        sprite->setLocalRotationZ(static_cast<float>(engine::Random::Range(0, 359)));
}

void MagboltBullet::FixedUpdate() {
    const engine::Vector3 at = transform()->position();
    if (at.x < minX || at.x > maxX || at.y < minY || at.y > maxY) {
        StopAllRoutines();
        // Back to the store: merely switched off it would never be handed out again.
        EnemyBullet::Leave(*this);
    }
}
