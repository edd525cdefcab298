/*
 * Keeps a fixed set of pooled blades under one turning container and switches them on as the
 * turret fires, instead of spawning one per shot. SetupShip fills the set with inactive blades,
 * ShootTurret wakes an idle one, and RearrangeShuriken spreads the active ones evenly while
 * FixedUpdate turns the container. Main gun volleys run as routines over the name lists. Released
 * clones are listed so that ShipDie can dismiss them.
 */
#include "ships/craft/ShipCorvus.h"

#include "ships/weapons/CorvusClone.h"
#include "ships/weapons/CorvusShuriken.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <any>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kVolleyStep = 0.1f;
constexpr float kRingDegreesPerSecond = 280;
constexpr float kRespreadTime = 0.5f;
constexpr int kCloneBounces = 3;
constexpr float kCloneArmTime = 1.0f;
constexpr float kCloneAimAbove = 2;
} // namespace

void ShipCorvus::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    // One muzzle effect only: the mounts fire in turn, so the first one's flash stands for all.
    const std::vector<engine::Ref<engine::Transform>> first(
        mainGuns.begin(), mainGuns.begin() + std::min<size_t>(1, mainGuns.size()));
    MakeMuzzleEffects(shootEffects, first, "CorvusGunShoot");
    const size_t mounts = shipEvolve < 2 ? 3 : 5;
    normalBullets.assign(mounts, bulletName);
    superBulletNames.assign(mounts, superBulletName);
    maxShuriken = shipEvolve == 0 ? 3 : 4;

    Pooling* pool = Pooling::Instance();
    // Blades from an earlier set-up go back to the pool before new ones are taken; otherwise a
    // second call would leave two sets under the container.
    for (auto it = shurikens.rbegin(); it != shurikens.rend(); ++it)
        if (CorvusShuriken* blade = it->get())
            pool->ReturnObject(blade->gameObject()->name(), blade->gameObject(), 0);
    shurikens.clear();
    Vector2 v{0, 1};
    const std::any ringBlade[] = {false};
    for (int i = 0; i < maxShuriken; ++i) {
        // Taken switched off: a blade only spins up (and draws its random angle) when a turret shot
        // brings it into the ring.
        engine::GameObject* object = pool->SpawnObject(turretBulletName, false, "Bullets/");
        auto* blade = object->GetComponent<CorvusShuriken>();
        object->transform()->SetParent(shurikenContainer, false);
        object->transform()->setLocalPosition(Vector3(v * distanceToShuriken));
        blade->Setup({0, -1}, 0, turretDamage, ringBlade);
        blade->Shoot(this);
        shurikens.emplace_back(blade);
        // The first blade sits straight above the container's centre and each next one a full step
        // further round: 120 degrees for three blades, 90 for four.
        v = Static::VectorByRotateAngle(360.f / static_cast<float>(maxShuriken), v);
    }
    // This is the turn per fixed step, not per second: a step of 0.02 s gives 0.02 * 280 = 5.6
    // degrees. FixedUpdate applies it without scaling by time again.
    shurikenRotateSpeed = engine::Time::fixedDeltaTime() * kRingDegreesPerSecond;
}

void ShipCorvus::FixedUpdate() {
    BaseShip::FixedUpdate();
    if (shurikenContainer)
        shurikenContainer->Rotate(shurikenRotateSpeed);
}

void ShipCorvus::MainGun() {
    StartRoutine(MainGun(normalBullets));
}

void ShipCorvus::OverloadMainGun() {
    StartRoutine(MainGun(superBulletNames));
}

// The coroutine holds the list by reference across its waits, so the list must outlive the volley.
// Both callers pass members; a temporary would dangle after the first wait.
engine::Routine ShipCorvus::MainGun(const std::vector<std::string>& bulletNames) {
    for (size_t i = 0; i < mainGuns.size() && i < bulletNames.size(); ++i) {
        PlayEffect(shootEffects, 0);
        ShootMainGun(mainGuns[i], bulletNames[i]);
        // A larger multiplier tightens the volley: at 2 the mounts fire 0.05 s apart instead of
        // 0.1 s.
        co_await engine::WaitForSeconds(kVolleyStep / gunCoolDownSpeedMultiple);
    }
}

void ShipCorvus::ShootMainGun(engine::Transform* mainGun, const std::string& name) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->ValiantGunShot();
    ShootFromMount(mainGun, name, bulletSpeed, mainGunDamage);
}

// Wakes the first inactive blade in list order. When every blade is already out, the shot does
// nothing, so the ring never grows past maxShuriken.
void ShipCorvus::ShootTurret() {
    auto idle = std::find_if(shurikens.begin(), shurikens.end(),
                             [](const auto& blade) { return blade && !blade->gameObject()->activeSelf(); });
    if (idle == shurikens.end())
        return;
    CorvusShuriken* blade = idle->get();
    const std::any ringBlade[] = {false};
    blade->Setup({0, -1}, 0, turretDamage, ringBlade);
    engine::Transform* t = blade->myTransform();
    // Keeps the blade's last direction but puts it back on the circle, as a spreading move may
    // have been cut short off it. With the default distance, (0.9, 0) becomes (1.8, 0).
    t->setLocalPosition(t->localPosition().normalized() * distanceToShuriken);
    // The blade must be active before the ring is rearranged, because only active blades are
    // counted there.
    blade->gameObject()->SetActive(true);
    RearrangeShuriken();
}

// Spreads the active blades evenly, with the first one in the list as the anchor: it gives the
// starting direction and gets no tween. With three active, the others move to 120 and 240 degrees
// from it. A lone blade has nothing to be spaced from, so fewer than two ends the call.
void ShipCorvus::RearrangeShuriken() {
    activeScratch_.clear();
    for (const auto& blade : shurikens)
        if (blade && blade->gameObject()->activeSelf())
            activeScratch_.push_back(blade.get());
    if (activeScratch_.size() < 2)
        return;
    Vector2 v = Vector2(activeScratch_.front()->myTransform()->localPosition()).normalized();
    const float step = 360.f / static_cast<float>(activeScratch_.size());
    for (size_t i = 1; i < activeScratch_.size(); ++i) {
        v = Static::VectorByRotateAngle(step, v);
        engine::Tweens::LocalMove(activeScratch_[i]->myTransform(), Vector3(v * distanceToShuriken),
                                  kRespreadTime);
    }
}

void ShipCorvus::SubTurretGun() {
    if (currentShipEvolve == 3)
        CorvusClone();
}

void ShipCorvus::CorvusClone() {
    const auto stage = static_cast<size_t>(currentShipEvolve);
    // An evolve without an entry of its own in cloneSpawnPositions releases its clone from the
    // ship's own position.
    engine::Transform* spawn =
        stage < cloneSpawnPositions.size() ? cloneSpawnPositions[stage].get() : mytransform;
    // The leading :: picks the class; inside ShipCorvus the plain name means this method.
    auto* clone = Pooling::Instance()->SpawnFlare<::CorvusClone>("CorvusClone");
    clone->myTransform()->setPosition(spawn->position());
    const Vector2 aim = Vector2(spawn->position()) + Vector2{0, kCloneAimAbove};
    // std::any keeps each value's exact type and any_cast does not convert, so a change of order
    // or type here has to be matched where the clone reads them.
    const std::any pars[] = {kCloneBounces, subTurretBulletSpeed, aim, kCloneArmTime, this};
    clone->Setup(subTurretDamage, pars);
    // The pool hands the same clones out again: each is listed once.
    if (std::find(corvusClones.begin(), corvusClones.end(), engine::Ref<::CorvusClone>(clone)) ==
        corvusClones.end())
        corvusClones.emplace_back(clone);
}

// Passes null to HitEnemy because no enemy was touched. With lastFirst and three blades the order
// is 2, 1, 0; without it, 0, 1, 2. Nothing happens while the ship is inactive in the hierarchy.
void ShipCorvus::BreakEveryBlade(bool lastFirst) {
    if (!gameObject()->activeInHierarchy())
        return;
    const size_t n = shurikens.size();
    for (size_t k = 0; k < n; ++k)
        if (CorvusShuriken* blade = shurikens[lastFirst ? n - 1 - k : k].get())
            blade->HitEnemy(nullptr);
}

void ShipCorvus::ShipStop() {
    BaseShip::ShipStop();
    BreakEveryBlade(false);
}

void ShipCorvus::ShipDie() {
    BaseShip::ShipDie();
    BreakEveryBlade(true);
    for (const auto& clone : corvusClones)
        if (clone)
            clone->Disappear();
    // Emptied once the clones are dismissed, so a later death does not dismiss clones of this one
    // again.
    corvusClones.clear();
}
