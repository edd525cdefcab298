#pragma once

#include "enemies/EnemyBehavior.h"

// The shoot behaviour of an enemy: the wave engine orders shots through it and it keeps the enemy
// busy while the body fires and for a cool-down after. The body's shot routines set and clear
// `attacking`.
class Attack : public EnemyBehavior {
public:
    float coolDown = 0;
    bool attacking = false;

    bool isFree() const override { return coolDown <= 0 && !attacking; }
};
