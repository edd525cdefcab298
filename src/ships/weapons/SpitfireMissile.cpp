/*
 * Moves the missile along its heading and turns a hit into a blast around it. HitEnemy returns the
 * missile even when the blast is skipped because the enemy is off screen.
 */
#include "ships/weapons/SpitfireMissile.h"

#include "ships/weapons/ShipBlast.h"

#include "core/InGameSound.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

void SpitfireMissile::Setup(engine::Vector2 dir, float missileSpeed, float missileDamage,
                            std::span<const std::any> /*args*/) {
    isFloating = false;
    heading = dir;
    damage = missileDamage;
    speed = missileSpeed;
}

void SpitfireMissile::FixedUpdate() {
    // heading is not normalised here, so its length scales the speed: {0, 2} at speed 10 covers 20
    // units per second.
    mytransform->Translate(engine::Vector3(heading * (speed * engine::Time::fixedDeltaTime())));
}

void SpitfireMissile::HitEnemy(EnemyFace* enemy) {
    if (inPool)
        return;
    if (ShipBlast::OnScreen(enemy)) {
        if (InGameSound* sound = InGameSound::Instance())
            sound->SpitfireMissileHit();
        // With damage 40, the others within aoe take 20.
        ShipBlast::DamageAround(mytransform->position(), aoe, damage * 0.5f, enemy);
        ShipBlast::ScaledExplosion(bullletExplodeName, mytransform->position(), aoe);
    }
    ShipBlast::ReturnShot(this);
}
