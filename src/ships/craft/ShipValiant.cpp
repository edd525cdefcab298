/*
 * Arms the ship and fires its weapons. SetupShip picks the volleys, the turret and the muzzle
 * effects for the evolve stage, and has to run before the gun methods, which read what it fills
 * in. The main gun fires at once, while turret bursts and the rail run as routines over many
 * frames and set their cooldown when they finish. Those routines are tracked so that ShipStop can
 * cut them off. Below evolve 3 the turret mounts fire bursts; at evolve 3 they fire the rail
 * instead.
 */
#include "ships/craft/ShipValiant.h"

#include "arena/DummyTarget.h"
#include "arena/HeatSeekingMissile.h"
#include "ships/weapons/ValiantRailBullet.h"

#include "arena/EnemyFace.h"
#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/io/SettingsStore.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <array>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kBurstDelay = 0.15f;
constexpr int kBurstBullets = 8;
constexpr float kRailHitTime = 1.5f;
// Alpha lost per second: going from 1 to the 0.01 cut-off takes about 0.4 seconds.
constexpr float kRailFadePerSecond = 2.5f;

std::vector<std::string> ValiantNames(std::initializer_list<const std::string*> names) {
    std::vector<std::string> out;
    for (const std::string* name : names)
        out.push_back(*name);
    return out;
}

InGameSound* ValiantSound() {
    return InGameSound::Instance();
}
} // namespace

void ShipValiant::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    MakeMuzzleEffects(shootEffects, mainGuns, "ValiantGunShoot");
    MakeMuzzleEffects(turretShootEffects, turretGuns, "ValiantGunShoot");
    const std::string suffix = engine::SettingsStore::GetInt("inusevaliantbullet", 0) == 0 ? "" : "_old";
    bulletName = "ValiantBullet" + suffix;
    superBulletName = "ValiantSuperBullet" + suffix;
    turretBulletName = "ValiantTurretBullet" + suffix;
    const std::string &n = bulletName, &s = superBulletName;
    // mainShootCount is the number of normal volleys left before a special one. With 2 at evolve 1
    // the guns fire normal, normal, special and repeat; with 1 from evolve 2 on they alternate.
    // Evolve 0 sets no count because MainGun returns before reading it.
    switch (shipEvolve) {
    case 0:
        normalBullet = ValiantNames({&n, &n, &n});
        superBulletNames = ValiantNames({&s, &s, &s});
        break;
    case 1:
        normalBullet = ValiantNames({&n, &n, &n, &n});
        specialBullet = ValiantNames({&s, &s, &s, &s});
        superBulletNames = specialBullet;
        mainShootCount = mainDefaultShootCount = 2;
        break;
    default:
        normalBullet = ValiantNames({&n, &n, &n, &n, &n});
        specialBullet = ValiantNames({&n, &n, &s, &n, &n});
        superBulletNames = ValiantNames({&s, &s, &s, &s, &s});
        mainShootCount = mainDefaultShootCount = 1;
        turretBulletName = superBulletName;
        break;
    }
    // A stage past the end of the list leaves no turret; the burst and the rail then skip aiming
    // but still fire from their mounts.
    const auto stage = static_cast<size_t>(shipEvolve);
    turret = stage < turrets.size() ? turrets[stage] : nullptr;
    static const std::vector<engine::Ref<engine::Transform>> kNoMounts;
    MakeMuzzleEffects(railShootEffects, shipEvolve == 3 ? turretGuns : kNoMounts, "ValiantRailGunShoot");
}

void ShipValiant::MainGun() {
    if (InGameSound* sound = ValiantSound())
        sound->ValiantGunShot();
    if (currentShipEvolve == 0) {
        ShootMainGunBullet(normalBullet);
        return;
    }
    if (mainShootCount > 0) {
        --mainShootCount;
        ShootMainGunBullet(normalBullet);
    } else {
        mainShootCount = mainDefaultShootCount;
        ShootMainGunBullet(specialBullet);
    }
}

void ShipValiant::OverloadMainGun() {
    if (InGameSound* sound = ValiantSound())
        sound->ValiantGunOverload();
    ShootMainGunBullet(superBulletNames);
}

// Pairs barrel i with name i and stops at the shorter list, so three names on five guns fire the
// first three barrels.
void ShipValiant::ShootMainGunBullet(const std::vector<std::string>& bulletNames) {
    for (size_t i = 0; i < mainGuns.size() && i < bulletNames.size(); ++i) {
        PlayEffect(shootEffects, i);
        ShootFromMount(mainGuns[i], bulletNames[i], bulletSpeed, mainGunDamage);
    }
}

// At evolve 3 this does nothing, because the rail uses the turret mounts there. The handle is
// tracked so that ShipStop can end a burst midway.
void ShipValiant::StartBurst(const std::string& name) {
    if (currentShipEvolve < 3)
        Track(StartRoutine(ShootTurretBullet(kBurstDelay, kBurstBullets, name)));
}

void ShipValiant::TurretGun() {
    StartBurst(turretBulletName);
}

void ShipValiant::OverloadTurretGun() {
    StartBurst(superBulletName);
}

// Writes position only on success. Callers rely on this: they preset a straight-up aim and keep it
// when there is no match or no enemy.
bool ShipValiant::NearestEnemy(Vector3& position) const {
    MatchFace* match = MatchFace::Current();
    engine::Transform* nearest = match ? match->EnemyNearestToObject(mytransform) : nullptr;
    if (nearest)
        position = nearest->position();
    return nearest != nullptr;
}

// Fires one round from the mounts per pass and re-aims before each, so a burst follows a moving
// enemy. bulletCount counts bullets, not rounds: 8 bullets from two mounts take four rounds, while
// three mounts take three rounds and fire nine, since a round is not cut short.
engine::Routine ShipValiant::ShootTurretBullet(float delayTime, int bulletCount, const std::string& name) {
    while (true) {
        if (turret) {
            Vector3 aim = turret->position() + Vector3{0, 1, 0};
            NearestEnemy(aim);
            Static::LookAtDirection2DMinus90(turret, aim);
        }
        if (InGameSound* sound = ValiantSound())
            sound->ValiantTurretShot();
        for (size_t i = 0; i < turretGuns.size(); ++i) {
            engine::Transform* mount = turretGuns[i];
            if (!mount)
                continue;
            PlayEffect(turretShootEffects, i);
            Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>(name);
            bullet->myTransform()->setPosition(mount->position());
            Static::LookAtTarget(bullet->myTransform(), mount->position() + mount->up());
            bullet->Setup(Vector2(mount->up()), bulletSpeed, turretDamage);
            --bulletCount;
        }
        co_await engine::WaitForSeconds(delayTime / turretCoolDownSpeedMultiple);
        if (bulletCount <= 0 || turretGuns.empty())
            break;
    }
    // A burst stopped by ShipStop doesn't reach this line, so it leaves the cooldown as it was.
    turretAttackCoolDown = currentTurretAttackSpeed;
}

void ShipValiant::SubTurretGun() {
    // railGunShooting stays set through the flight and the fade, so a second shot can't start
    // while the trails are in use.
    if (currentShipEvolve == 3 && !railGunShooting)
        Track(StartRoutine(RailGun()));
}

void ShipValiant::OverloadSubTurretGun() {
    SubTurretGun();
}

// Damage is dealt at launch, through DetectHit; the frames after that only draw the trails out and
// fade them. At most two mounts fire.
engine::Routine ShipValiant::RailGun() {
    railGunShooting = true;
    Vector3 direction{0, 1, 0};
    if (turret) {
        Vector3 enemy;
        if (NearestEnemy(enemy))
            direction = enemy - turret->position();
        Static::LookAtDirection2DMinus90(turret, turret->position() + direction);
    }
    // With MaxY at 7 the beam is 14 long and the shot crosses it in 14 / 70 = 0.2 seconds.
    const float distance = 2 * Static::MaxY();
    const float moveTime = distance / kRailSpeed;
    if (InGameSound* sound = ValiantSound())
        sound->EliteShoot();
    Pooling* pool = Pooling::Instance();
    std::array<engine::Ref<engine::Transform>, 2> shots;
    for (size_t k = 0; k < turretGuns.size() && k < shots.size(); ++k) {
        engine::Transform* mount = turretGuns[k];
        if (!mount)
            continue;
        PlayEffect(railShootEffects, k);
        auto* shot = pool->SpawnBullet<ValiantRailBullet>("ValiantRailBullet");
        engine::Transform* t = shot->myTransform();
        t->setPosition(mount->position());
        // Speed and damage are zero because the tween moves the shot and DetectHit deals the
        // damage.
        shot->Setup(Vector2(mount->up()), 0, 0);
        const Vector3 end = Static::GetPointFromPoint(distance, mount->up(), mount->position());
        Static::LookAtDirection2DMinus90(t, end);
        engine::Tweens::Move(t, end, moveTime);
        shots[k] = t;
        DetectHit(mount->position(), end, kRailWidth, distance);
        pool->ReturnBullet(shot, moveTime + 1);
    }
    for (size_t k = 0; k < railTrails.size() && k < shots.size(); ++k) {
        engine::LineRenderer* trail = railTrails[k];
        if (!trail)
            continue;
        trail->setEnabled(true);
        trail->setColor(engine::Color::white());
        trail->setPositionCount(2);
        const Vector3 start = k < turretGuns.size() && turretGuns[k] ? turretGuns[k]->position() : Vector3{};
        trail->SetPosition(0, start);
        trail->SetPosition(1, start);
    }
    float elapsed = 0;
    while (elapsed <= moveTime) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        for (size_t k = 0; k < railTrails.size() && k < shots.size(); ++k)
            if (railTrails[k] && shots[k])
                railTrails[k]->SetPosition(1, shots[k]->position());
    }
    float alpha = 1;
    while (alpha > 0.01f) {
        co_await engine::NextFrame{};
        alpha -= kRailFadePerSecond * engine::Time::deltaTime();
        for (const auto& trail : railTrails)
            if (trail)
                trail->setColor(engine::Color{1, 1, 1, std::max(alpha, 0.f)});
    }
    HideRails();
    subTurretAttackCoolDown = currentSubTurretAttackSpeed;
}

// Strikes the whole beam with one rotated box centred halfway along it. For source (0, 0),
// destination (0, 10), width 0.5 and length 10 that is a 0.4 by 10 box at (0, 5) with no rotation.
// It runs once per barrel, so an enemy inside both boxes can be hit twice.
void ShipValiant::DetectHit(Vector3 source, Vector3 destination, float width, float length) {
    const Vector2 d = Vector2(destination) - Vector2(source);
    const float unsigned_ = Vector2::Angle({0, 1}, d);
    const float angle = Static::AngleDir({0, 1}, d) < 0 ? unsigned_ : -unsigned_;
    const Vector2 centre = (Vector2(source) + Vector2(destination)) * 0.5f;
    engine::Physics2D::OverlapBoxAll(centre, {0.8f * width, length}, angle, railHits_, railGunCollideMask);
    Pooling* pool = Pooling::Instance();
    for (engine::Collider2D* collider : railHits_) {
        engine::GameObject* other = collider->gameObject();
        if (other->CompareTag("Enemy")) {
            auto* enemy = other->GetComponent<EnemyFace>();
            if (!enemy || !enemy->inScreen)
                continue;
            pool->ReturnBulletExplode(
                pool->SpawnBulletExplode("ValiantRailGun_Hit", enemy->myTransform()->position()),
                kRailHitTime);
            enemy->TakeDamage(subTurretDamage);
        } else if (other->CompareTag("Bullet")) {
            if (auto* bullet = other->GetComponent<Bullet>(); bullet && !bullet->inPool)
                bullet->HitEnemy(nullptr);
        }
    }
}

// Also needed when the rail is stopped midway: if the flag stayed set, SubTurretGun would refuse
// every later shot.
void ShipValiant::HideRails() {
    for (const auto& trail : railTrails)
        if (trail)
            trail->setEnabled(false);
    railGunShooting = false;
}

void ShipValiant::Track(engine::RoutineHandle handle) {
    // Finished handles are dropped here, or the list would grow with each burst until the next
    // ShipStop.
    std::erase_if(weaponRoutines_, [](const engine::RoutineHandle& h) { return !h.running(); });
    weaponRoutines_.push_back(handle);
}

void ShipValiant::ShipStop() {
    BaseShip::ShipStop();
    // Bursts and the rail stop; the entry, which this ship hosts, goes on.
    for (engine::RoutineHandle& handle : weaponRoutines_)
        StopRoutine(handle);
    weaponRoutines_.clear();
    HideRails();
}

// Each mount draws its own target at random, so several missiles may chase the same enemy. With no
// enemy on screen they get the dummy target, or null if there is none.
void ShipValiant::ShootSubTurret() {
    if (subTurretGuns.empty())
        return;
    MatchFace* match = MatchFace::Current();
    static const std::vector<engine::Transform*> none;
    const std::vector<engine::Transform*>& targets = match ? match->EnemiesOnScreen() : none;
    DummyTarget* dummy = DummyTarget::Instance();
    for (const auto& mount : subTurretGuns) {
        if (!mount)
            continue;
        engine::GameObject* object =
            Pooling::Instance()->SpawnObject("ValiantMissile", mount->position(), true, "Bullets/");
        auto* missile = object->GetComponent<HeatSeekingMissile>();
        missile->SetDamage(subTurretDamage);
        engine::Transform* target =
            targets.empty()
                ? (dummy ? dummy->myTransform() : nullptr)
                : targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))];
        missile->Shoot(target, mount->up(), 0, false);
    }
}
