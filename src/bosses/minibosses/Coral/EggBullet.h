#pragma once

#include "bosses/minibosses/Coral/CoralBullet.h"

#include "engine/loop/Routine.h"

#include <string>

// The Coral's egg: it flies straight and bursts after a while into a ring of eight fragments. An egg
// that touches the ship stays in play.
class EggBullet : public CoralBullet {
public:
    // The fragments' template, under the bullet store's "BossBullet/".
    std::string bulletEgg;

    static constexpr int kFragments = 8;

    void HitEnemy(EnemyFace* /*enemy*/) override {}
    void SetUpBulletEgg(float timeBoom, float speedBullet);
    engine::Routine StartCownDownBoomEgg(float time, float speedBullet);
};
