/*
 * Decides what a trigger contact does to the tank: the base class handles it while the shield is
 * down, and with the shield up only bullets get a reaction.
 */
#include "bosses/minibosses/SuperTank/SuperTank.h"

#include "arena/Bullet.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

void SuperTank::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!useShield) {
        MiniBoss::OnTriggerEnter2D(other);
        return;
    }
    engine::GameObject* hit = other->gameObject();
    if (!hit->CompareTag("Bullet"))
        return;
    if (Bullet* bullet = hit->GetComponent<Bullet>())
        bullet->HitEnemy(this);
}
