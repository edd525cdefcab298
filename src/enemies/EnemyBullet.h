#pragma once

#include "arena/Bullet.h"

namespace engine {
class Collider2D;
}

// The enemies' plain bullet. The player's projectiles shoot it down. Every way out of play (a hit
// on the ship, shot down, off screen) goes through the match's live enemy-bullet list back into the
// bullet store.
class EnemyBullet : public Bullet {
public:
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // The ways out that the enemies' bullets share: an explosion from the bullet-explosion store,
    // parked again after explodeParkDelay real-time seconds, then out of play; and out of play alone.
    static void ExplodeAndLeave(Bullet& bullet, float explodeParkDelay);
    // Only while the bullet is in play: a bullet parked on screen still hears that it left the view.
    static void Leave(Bullet& bullet);
};
