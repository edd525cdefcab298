#pragma once

#include "arena/Bullet.h"

// The Overlord's heavy bomb: armed with a direction, it slows as it flies and bursts into a short-lived
// damaging ring when it reaches the screen's edge band or touches the ship. It never turns or bounces.
class OverlordBullet : public Bullet {
public:
    // Bursts since the last bomb was armed, shared by all bombs: a volley is heard at its first,
    // middle and last burst.
    static inline int countOverlordBoom = 0;
    float xEdge = 0, yEdge = 0;
    static constexpr int MIN_SPEED = 2;
    static constexpr int MAX_SPEED = 15;
    bool canMove = false;
    engine::Vector3 direction5;
    float accelSpeed = 0;
    float speed = 0;
    int SUM_BULLET = 0;

    // How far inside the screen's bounds a bomb bursts.
    static constexpr float kEdgeBand = 0.15f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void HitEnemy(EnemyFace* enemy) override;

    void SetMoveBullet(engine::Vector3 dir, int sumbullet);
    // Bursts when the position lies beyond the edge band; true when it did.
    bool Bounce(engine::Vector2 position);
    void StartBoom();

private:
    void SpawnBoomBullet1();
};
