#pragma once

#include "arena/Bullet.h"

// An enemy bullet that the player's fire does not stop; the base of the meteor turret's bullet.
// A hit on the ship and leaving the screen take it out through the match's live enemy-bullet list.
class CreepBullet : public Bullet {
public:
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;
};
