#pragma once

#include "data/content/BehaviorType.h"
#include "data/content/ContentJson.h"
#include "data/content/EnemyType.h"

#include <string>
#include <vector>

// One enemy definition of "enemies.txt". The match puts copies, not the registry's records, into its
// waves, since it changes their hit points and evolves them.
class Enemy {
public:
    float baseHP = 0;
    std::string enemyName; // also its object template in the pool folder "Enemies/"
    std::vector<BehaviorType> behaviors;
    EnemyType enemyType = EnemyType::Creep;
    int difficultPoint = 1;
    std::string evolveTo; // its own name for an enemy without an evolved form
    bool developing = false;

    Enemy() = default;
    Enemy(const Enemy& source) = default;
    Enemy& operator=(const Enemy& source) = default;
    explicit Enemy(const ContentNode& node);
    ContentNode ToJsonNode() const;

    bool EvolveAble() const { return evolveTo != enemyName; }
};
