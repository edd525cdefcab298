/*
 * Takes over the floating state that MeteorTurret::Shoot passes to Setup, and ends it on a hit.
 */
#include "enemies/hazards/MeteorTurretBullet.h"

void MeteorTurretBullet::Setup(engine::Vector2 dir, float speed, float damage,
                               std::span<const std::any> args) {
    CreepBullet::Setup(dir, speed, damage, args);
    if (args.size() >= 2) {
        // This form of any_cast gives null for another type, so a mistyped flag counts as not
        // floating.
        const bool* floating = std::any_cast<bool>(&args[0]);
        const float* sink = std::any_cast<float>(&args[1]);
        isFloating = floating && *floating;
        if (sink)
            floatSpeed = *sink;
    }
}

void MeteorTurretBullet::HitEnemy(EnemyFace* enemy) {
    CreepBullet::HitEnemy(enemy);
    isFloating = false;
}
