/*
 * Keeps the body in a cached reference, which Body fills by component lookup whenever it finds it
 * empty.
 */
#include "enemies/EnemyBehavior.h"

#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"

void EnemyBehavior::Start() {
    myTransform = transform();
    baseEnemy = GetComponent<BaseEnemy>();
}

BaseEnemy* EnemyBehavior::Body() {
    if (!baseEnemy)
        baseEnemy = GetComponent<BaseEnemy>();
    return baseEnemy.get();
}
