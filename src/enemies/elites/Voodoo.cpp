/*
 * Alternates a slow zone dropped on the ship with volleys of homing missiles. Two endless routines
 * take turns through `isAttackSlow` and `isAttackMissile`, each waiting while the other's flag is
 * up; the zone goes first. The zone reports to SetSlowShip through a callback, and the REVIVE_SHIP
 * event arrives at the same method, which slows the ship or starts its recovery. Die has to undo
 * what the routines leave behind: the flags, the ship's slowdown and the claimed zone.
 */
#include "enemies/elites/Voodoo.h"

#include "arena/EventAniCatcher.h"
#include "enemies/elites/SlowZone.h"
#include "enemies/elites/VoodooMissile.h"

#include "arena/MatchFace.h"
#include "arena/ShipFace.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/io/Log.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace {
// Null when there is no current match, so callers test the result before they use it.
ShipFace* Ship() {
    MatchFace* match = MatchFace::Current();
    return match ? match->PlayerShipFace() : nullptr;
}

// Built from object and method rather than a lambda, so that OnDisable can make the same callback
// that OnEnable registered.
EventDispatcher::Callback SlowListener(Voodoo* voodoo) {
    return EventDispatcher::Callback(voodoo, &Voodoo::SetSlowShip);
}
} // namespace

void Voodoo::Start() {
    Elite::Start();
    inScreen = true;
    if (animator)
        animator->setEnabled(true);
    if (engine::Transform* model = mytransform->childCount() > 0 ? mytransform->GetChild(0) : nullptr)
        aniCatcher = model->GetComponent<EventAniCatcher>();
    // The animation's action is left empty because the attacks are timed by the waits in the
    // routines.
    if (aniCatcher)
        aniCatcher->CallBackDoAction1([] {});
}

void Voodoo::OnEnable() {
    Elite::OnEnable();
    if (animator)
        animator->setEnabled(true);
    EventDispatcherExtension::RegisterListener(this, EventID::REVIVE_SHIP, SlowListener(this));
}

void Voodoo::OnDisable() {
    Elite::OnDisable();
    EventDispatcherExtension::RemoveListener(this, EventID::REVIVE_SHIP, SlowListener(this));
}

void Voodoo::StartSelfBehavior() {
    Elite::StartSelfBehavior();
    // Makes the missile routine wait for the first zone, though both are started together.
    isAttackSlow = true;
    StartRoutine(AttackSlowZone(kSlowCoolDown));
    StartRoutine(ShootHomingMissile());
}

void Voodoo::TakeDamage(float damage) {
    Elite::TakeDamage(damage);
    if (InGameSound* sound = Sound())
        sound->EliteTankGetHit();
}

void Voodoo::Die(bool killed) {
    Elite::Die(killed);
    StopAllRoutines();
    // A routine stopped in mid-attack leaves its flag up. StartSelfBehavior raises only
    // `isAttackSlow`, so a stale `isAttackMissile` would have both routines wait for each other
    // for good on the next use.
    isAttackMissile = false;
    isAttackSlow = false;
    for (const auto& part : swing)
        if (part) {
            // Only the sign is kept, so mirrored parts stay mirrored: (-0.4, 0.7, 1) becomes (-1,
            // 1, 1).
            engine::Vector3 s = part->localScale();
            part->setLocalScale({s.x < 0 ? -1.0f : 1.0f, s.y < 0 ? -1.0f : 1.0f, s.z < 0 ? -1.0f : 1.0f});
        }
    // A recovery in progress has just been stopped with the other routines, so the ship gets full
    // speed back here.
    if (ShipFace* ship = Ship())
        ship->SetSlow(1);
    // Given back only while it is still this Voodoo's: the pool may have handed it on meanwhile.
    if (slowZone.Held()) {
        // Taken off before the zone is parked, so it no longer reports to this Voodoo.
        slowZone->ActShipCollision(nullptr);
        Pooling::Instance()->ReturnObject("SlowZone", slowZone->gameObject(), 0);
    }
    slowZone.Release();
    if (InGameSound* sound = Sound())
        sound->EliteStopCharge();
}

void Voodoo::SetSlowShip(const std::any& isSlow) {
    // The pointer form of any_cast gives null for a payload that is not a bool, which is then
    // ignored instead of throwing.
    const bool* slow = std::any_cast<bool>(&isSlow);
    if (!slow)
        return;
    if (*slow) {
        // A recovery still running would raise the factor again on the next frame.
        StopRoutine(corSlowShip);
        if (ShipFace* ship = Ship())
            ship->SetSlow(kSlowFactor);
    } else if (gameObject()->activeInHierarchy()) {
        // Restarted rather than added, so two recoveries never run side by side. An inactive
        // Voodoo skips the routine and restores full speed at once.
        StopRoutine(corSlowShip);
        corSlowShip = StartRoutine(SetNormalSlowShip());
    } else if (ShipFace* ship = Ship()) {
        ship->SetSlow(1);
    }
}

engine::Routine Voodoo::SetNormalSlowShip() {
    ShipFace* ship = Ship();
    if (!ship)
        co_return;
    // Rises by 1 per second from wherever the factor stands: from 0.1 that takes 0.9 s, from 0.6
    // only 0.4 s.
    for (float s = ship->SlowModifier(); s < 1;) {
        s += engine::Time::deltaTime();
        ship->SetSlow(s);
        co_await engine::NextFrame{};
    }
    engine::Log::Info("Slow: {}", ship->SlowModifier());
}

engine::Routine Voodoo::AttackSlowZone(float coolDown) {
    while (true) {
        co_await engine::WaitWhile([this] { return isAttackMissile; });
        isAttackSlow = true;
        MatchFace* match = MatchFace::Current();
        // The spot is fixed now and the zone does not follow the ship. Without a ship the previous
        // spot is used again.
        if (match && match->ShipTransform())
            targetShooting = match->ShipTransform()->position();
        if (animator)
            animator->SetTrigger("Attack2");
        Pooling* pool = Pooling::Instance();
        engine::GameObject* zone = pool->SpawnObject("SlowZone", "Bullets/BossBullet/");
        if (auto* slow = zone->GetComponent<SlowZone>()) {
            slowZone.Claim(slow);
            // The callback is kept by the zone, so it holds a Ref and tests it in case the Voodoo
            // is gone by then.
            slow->ActShipCollision([self = engine::Ref<Voodoo>(this)](const std::any& inside) {
                if (self)
                    self->SetSlowShip(inside);
            });
        }
        zone->transform()->setPosition(targetShooting);
        // Its 10 s are over before this routine drops another, as a round takes at least 1 + 0.5 +
        // 14 = 15.5 s.
        pool->ReturnObject("SlowZone", zone, kZoneLife);
        co_await engine::WaitForSeconds(1);
        if (animator)
            animator->SetTrigger("EndAttack");
        co_await engine::WaitForSeconds(0.5f);
        isAttackSlow = false;
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine Voodoo::ShootHomingMissile() {
    while (true) {
        co_await engine::WaitWhile([this] { return isAttackSlow; });
        isAttackMissile = true;
        for (int i = 0; i < kMissilesPerVolley; ++i) {
            if (animator)
                animator->SetTrigger("Attack1");
            co_await engine::WaitForSeconds(0.05f);
            // Without a shooting point the missiles leave from the Voodoo's own position.
            engine::Transform* muzzle = pointShooting ? pointShooting.get() : mytransform;
            engine::GameObject* shot = Pooling::Instance()->SpawnObject("VoodooMissile", "Bullets/");
            shot->transform()->setPosition(muzzle->position());
            MatchFace* match = MatchFace::Current();
            if (auto* missile = shot->GetComponent<VoodooMissile>())
                missile->Shoot(match ? match->ShipTransform() : nullptr, -muzzle->up(), 0, false);
            if (particleMissile)
                particleMissile->Play();
            co_await engine::WaitForSeconds(0.5f);
        }
        // Gives a pause of roughly 1.4 to 2.6 s: a draw of -30 makes -0.6 + 2 = 1.4.
        const float coolDown = static_cast<float>(2 * engine::Random::Range(-30, 30)) / 100 + 2;
        co_await engine::WaitForSeconds(0.5f);
        // Lowered before the pause, so a zone that is due can use the gap between volleys.
        isAttackMissile = false;
        co_await engine::WaitForSeconds(coolDown);
    }
}
