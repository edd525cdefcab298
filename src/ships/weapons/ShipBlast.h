#pragma once

#include "engine/math/Vector.h"

#include <string_view>
#include <vector>

class EnemyFace;
class Bullet;

namespace engine {
class Collider2D;
}

// What the player's area weapons share: the blast around a point, its picture, and the way a spent
// shot goes back to the pool.
class ShipBlast {
public:
    static bool OnScreen(const EnemyFace* enemy);
    // Every enemy body within radius but `except` takes the damage.
    static void DamageAround(engine::Vector3 centre, float radius, float damage, const EnemyFace* except);
    // The bullet-explosion store's effect, its first three children scaled to the blast, for 1 s.
    static void ScaledExplosion(std::string_view name, engine::Vector3 at, float scale);
    static void Explosion(std::string_view name, engine::Vector3 at, float seconds);
    // Through the match's bullet removal when there is a match.
    static void ReturnShot(Bullet* shot);
    static int EnemyMask();

private:
    static inline std::vector<engine::Collider2D*> hits_;
};
