/*
 * Switches the shield's pictures and collider, and answers trigger contacts: a bullet is used up
 * on entry, while an enemy gets a flash on entry and loses health for as long as it stays.
 * ShieldOn sets the rate that the stay callback reads, and ShieldOff undoes both ShieldOn and
 * ShowEffect. Parts that are not set are skipped.
 */
#include "ships/weapons/TempestShield.h"

#include "arena/Bullet.h"
#include "ships/weapons/ShipBlast.h"

#include "arena/EnemyFace.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace {
void ShowShieldPart(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}
} // namespace

void TempestShield::ShieldOn(float damagePerSecond) {
    ShowShieldPart(electricShield, true);
    if (circleCollider)
        circleCollider->setEnabled(true);
    damage = damagePerSecond;
}

void TempestShield::ShowEffect() {
    ShowShieldPart(electricShieldCharge, true);
}

// Ends the contacts but leaves the pictures as they are.
void TempestShield::DisableCollider() {
    if (circleCollider)
        circleCollider->setEnabled(false);
}

void TempestShield::ShieldOff() {
    ShowShieldPart(electricShield, false);
    ShowShieldPart(electricShieldCharge, false);
    DisableCollider();
}

void TempestShield::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        if (auto* bullet = hit->GetComponent<Bullet>(); bullet && !bullet->inPool)
            bullet->HitEnemy(nullptr);
    } else if (hit->CompareTag("Enemy")) {
        // Entry only shows the flash; the damage comes from OnTriggerStay2D.
        ShipBlast::Explosion("BulletExp_ShieldBlue", hit->transform()->position(), 1.5f);
    }
}

void TempestShield::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other->gameObject()->CompareTag("Enemy"))
        return;
    // The rate is cut to the step's share: 50 per second with a 0.02 s step takes 1 each step.
    if (auto* enemy = other->gameObject()->GetComponent<EnemyFace>())
        enemy->TakeDamage(damage * engine::Time::fixedDeltaTime());
}
