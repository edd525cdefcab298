/*
 * Fills an obstacle's node from its record, and on its death tells the obstacle before the shared
 * death steps run.
 */
#include "enemies/Barrier.h"

#include "core/Pooling.h"
#include "match/Obstacle.h"

#include "engine/object/GameObject.h"

#include <string>

void Barrier::Setup(int id, float nodeHealth, const ObstacleNode& node, Obstacle* obstacle) {
    nodeId = id;
    parentObstacle = obstacle;
    health.SetHealth(nodeHealth);
    health.SetMaxHealth(nodeHealth);
    enemyType = EnemyType::Obstacle;
    atEndPoint = false;
    goldCarry = 0;
    isRotating = node.isRotate;
    engine::Transform* self = transform();
    self->setLocalPosition(node.localPosition);
    self->setLocalRotationZ(0);
    // Direction, speed and range are written just for a moving node, so they mean something only
    // while isMoving is set.
    isMoving = node.isMoving;
    if (isMoving) {
        moveDirection = node.moveDirection;
        moveSpeed = node.moveSpeed;
        looping = node.looping;
        offSet = moveRange = node.offset;
    }
}

void Barrier::Explode() {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject(explodeEffectName, transform()->position(), true, "Effects/");
    // Parked under the name it was spawned with, after a delay that leaves it time to show.
    pool->ReturnObject(explodeEffectName, effect, kExplodeParkDelay);
}

void Barrier::Die(bool killed) {
    // The obstacle may be gone already; otherwise it gets the id as text, 7 as "7".
    if (Obstacle* obstacle = parentObstacle.get())
        obstacle->NodeDestroyed(std::to_string(nodeId));
    BaseEnemy::Die(killed);
}
