/*
 * Flies a flare upward and handles what it touches: Setup arms it, Update moves it until it would
 * pass kTopY, and the trigger callback acts only while hitable is true. Contact does not end the
 * flight, so one flare can damage several enemies.
 */
#include "ships/weapons/SpitFireGetsu.h"

#include "arena/Bullet.h"
#include "ships/weapons/ShipBlast.h"

#include "arena/EnemyFace.h"
#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

void SpitFireGetsu::Setup(float flareDamage, std::span<const std::any> pars) {
    Flare::Setup(flareDamage, pars);
    // pars[0] must hold exactly a float: any_cast throws on an int or a double, and an empty span
    // has no element to read.
    direction = engine::Vector3{0, 1, 0} * std::any_cast<float>(pars[0]);
    hitable = true;
}

void SpitFireGetsu::Update() {
    const engine::Vector3 next = mytransform->position() + direction * engine::Time::deltaTime();
    if (next.y > kTopY)
        Pooling::Instance()->ReturnFlare(this, 0);
    else
        mytransform->setPosition(next);
}

void SpitFireGetsu::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!hitable)
        return;
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        // A bullet already back in its pool must not be used up a second time.
        if (auto* bullet = hit->GetComponent<Bullet>(); bullet && !bullet->inPool)
            bullet->HitEnemy(nullptr);
    } else if (hit->CompareTag("Enemy")) {
        if (auto* enemy = hit->GetComponent<EnemyFace>()) {
            ShipBlast::Explosion("BulletExplode_Getsu", enemy->myTransform()->position(), 1.5f);
            enemy->TakeDamage(damage);
        }
    }
}
