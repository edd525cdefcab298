/*
 * Flies a rocket along a fixed heading at a changing speed and turns its hit into blast damage, an
 * explosion and the return of the shot.
 */
#include "ships/weapons/CorsairRocket.h"

#include "ships/weapons/ShipBlast.h"

#include "core/InGameSound.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/TrailRenderer.h"

void CorsairRocket::Setup(engine::Vector2 dir, float rocketSpeed, float rocketDamage,
                          std::span<const std::any> args) {
    isFloating = false;
    heading = dir;
    damage = rocketDamage;
    speed = rocketSpeed;
    // Without args the rocket keeps its launch speed. The entry must hold a float: any_cast throws
    // on an int or a double.
    acceleration = args.empty() ? 0 : std::any_cast<float>(args[0]);
    if (trail)
        trail->Clear();
}

void CorsairRocket::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    mytransform->Translate(engine::Vector3(heading * (speed * dt)));
    speed += acceleration * dt;
}

void CorsairRocket::HitEnemy(EnemyFace* enemy) {
    if (inPool)
        return;
    // An enemy off the screen takes no damage from the hit, yet the rocket is spent all the same.
    if (ShipBlast::OnScreen(enemy)) {
        if (InGameSound* sound = InGameSound::Instance())
            sound->SpitfireMissileHit();
        ShipBlast::DamageAround(mytransform->position(), aoe, damage, enemy);
        ShipBlast::Explosion(bullletExplodeName, mytransform->position(), 1);
    }
    ShipBlast::ReturnShot(this);
}
