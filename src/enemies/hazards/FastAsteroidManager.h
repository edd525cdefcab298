#pragma once

#include "engine/loop/Random.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <vector>

class FastAsteroidBaseEnemy;
class FastAsteroidEnemy;

// The volleys of a fast-asteroid wave: each one, built from the wave's seed, sends a row of rocks
// in parallel from the top edge and one side, each announced by its warning line; the volleys grow
// like a Fibonacci sequence, and after the last one the manager takes its base enemy out of play.
class FastAsteroidManager : public engine::Component {
public:
    float borderBigx = 0;
    float borderBigy = 0;
    float delayTimeBetweenMoveMeteor = 0.2f;
    float cooldownAttack = 1;
    // Volleys after the first one.
    int numberTurnEndWave = 0;
    int fiA1 = 3;
    int fiA2 = 5;
    int countTurnFight = 0;
    bool canAttack = false;
    int numberMeteorPerVolley = 0;
    engine::Ref<FastAsteroidBaseEnemy> meteorNewBaseEnemy;
    float speedMeteor = 0;
    float accelSpeed = 0;
    float time_warning = 0;

    // Starts the wave's volleys, drawn from the wave's seed (a negative seed counts as its size), once
    // per spawn of the base enemy.
    void SetConfig(int seed);
    int GetNumberMeteor(int index) const;
    // A start point on an edge (0 top, 1 left, 2 right) with a jitter drawn from the wave's own
    // generator; the origin for any other type.
    engine::Vector3 GetPositionMeteorRandomByType(int type, float offset, int index);
    float GetHealthMeteor(int id) const;

    static constexpr float kDefaultSpeed = 10;
    static constexpr float kRockHealth = 2000000;
    static constexpr float kStraightDown = 0.1f;

private:
    engine::Routine Volleys();
    engine::Routine StartMoveMeteor();
    void SpawnGroup(int count, int type, float offset, engine::Vector3 dir);

    // Drawn from the wave's seed alone, so that a level's wave repeats from play to play without
    // touching the draws of everything else.
    engine::RandomGenerator random;
    uint32_t waveSeed = 0;
    std::vector<engine::Ref<FastAsteroidEnemy>> listMeteor;
};
