/*
 * Runs the boss's attacks as routines that overlap and keep clear of each other through shared
 * flags. A phase action starts its loops without awaiting them; each loop waits until the flags it
 * clashes with are down, then raises its own while it hops, shoots or dives. Ending a phase stops
 * the routines at a stroke, so the flags are reset there, except `diving`, which the tween of the
 * flight home lowers. The stun and the death wait on that one before they begin.
 */
#include "bosses/DarkValiant/DarkValiantBehavior.h"

#include "arena/HudFace.h"
#include "arena/MatchFace.h"
#include "bosses/DarkValiant/DarkValiantBullet.h"
#include "bosses/DarkValiant/DarkValiantMissile.h"
#include "bosses/framework/BossSequences.h"
#include "core/InGameSound.h"
#include "core/LocalizationManager.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace {
// Shots, missile and pick-ups are spawned by these names, so they must stay spelled as the
// templates are registered, `DarkValiantMissle` included.
const char* const kMainBullet = "BossBullet/DarkValiantMainBullet";
const char* const kTurretBullet = "BossBullet/DarkValiantTurretBullet";
const char* const kDarkValiantMissile = "DarkValiantMissle";
const char* const kBulletFolder = "Bullets/BossBullet/";
const char* const kItemMissile = "DarkValiantItemMissile";
const char* const kItemOverload = "DarkValiantItemOverload";
const char* const kItemFolder = "Others/";
constexpr float kDamage = 10;
constexpr float kMoveSpeed = 10;
constexpr float kHoverCoolDown = 0.5f;
constexpr float kMainGunTurn = 360;
constexpr float kDiveTurn = 180;
// 25 shots make one full turn (25 × 14.4 = 360); the minus sign turns the turret clockwise.
constexpr float kTurretStep = -14.4f;
// At a fall of 0.5 a second a width of 0.25 lasts 0.25 / 0.5 = 0.5 seconds, which is also the
// pause before each pass.
constexpr float kWarningWidth = 0.25f;
constexpr float kWarningFall = 0.5f; // width lost per second
constexpr float kItemSpeed = 5;
constexpr float kItemSpacing = 0.2f;
constexpr float kItemTurn = 72;
// The dive comes back in this far beyond the boss's bounds, and counts as gone this far beyond them.
constexpr float kReentryMargin = 2;
// Must stay larger than kReentryMargin: a re-entry point can lie up to 2 units beyond the bounds,
// and with a smaller exit margin the new pass could count as gone on its first step.
constexpr float kExitMargin = 3;
constexpr int kDivePasses = 4;
constexpr float kDiveReturnSpeed = 6;
constexpr float kLoopReturnSpeed = 5;
constexpr float kPhaseEndReturnSpeed = 10;
} // namespace

void DarkValiantBehavior::Start() {
    MobBehavior::Start();
    // The dive reaches 2 units beyond the visible area.
    maxX = Static::MaxX() + 2;
    maxY = Static::MaxY() + 2;
    // The hover points were laid out for one screen shape: a wider screen spreads them out.
    const engine::Camera* camera = engine::Camera::main();
    // An aspect of 0.75 against the default 0.5625 gives 1.33, so a hover point at x -1.6 moves to
    // -2.13 while its y stays. The points are scaled in place, so a second run would stretch them
    // again.
    const float stretch = camera ? camera->aspect() / defaultScreenRatio : 1;
    for (auto* points : {&randomPointsLeft, &randomPointsRight})
        for (engine::Vector3& point : *points)
            point.x *= stretch;
}

void DarkValiantBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (animator)
        animator->setEnabled(true);
}

void DarkValiantBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    baseEnemy->Bob(true, true);
}

engine::Routine DarkValiantBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

// The order matters: the routines stop first, so none of them moves the boss or raises a flag
// again, and the old tweens go before the flight home starts its own.
void DarkValiantBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    engine::Tweens::Kill(transform());
    // A dive cut short flies home first; the stun and the death wait for it.
    if (diving)
        BackToPosition(kPhaseEndReturnSpeed);
    else
        baseEnemy->Bob(false, false);
    // The stopped routines can no longer lower their flags. A `mainGunShooting` left up would hold
    // the next phase's hover loop for good, since Attack1 lowers it and only that loop calls
    // Attack1. `diving` is left alone because the flight home lowers it on landing.
    missileShooting = mainGunShooting = turretShooting = changingPosition = false;
}

engine::Routine DarkValiantBehavior::DeadAnimation() {
    BossSequences::BossDeathSettings settings;
    // A lambda and not a value: the flag has to be read at the time of asking, when the flight
    // home may have landed.
    settings.waitFirst = [this] { return !diving; };
    return BossSequences::BossDeath(*this, std::move(settings));
}

// The loops are started, not awaited, so this action ends while they run on until PhaseEnd stops
// them.
engine::Routine DarkValiantBehavior::Phase1Action() {
    StartPhase();
    StartRoutine(ChangePosition());
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack2(2.5f));
}

engine::Routine DarkValiantBehavior::Phase2Action() {
    co_await Stunned(0);
    StartPhase();
    StartRoutine(ChangePosition());
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack2(2.5f));
    StartRoutine(Attack3(4));
}

engine::Routine DarkValiantBehavior::Phase3Action() {
    co_await Stunned(1);
    StartPhase();
    StartRoutine(ChangePosition());
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack2(2.5f));
    StartRoutine(Attack3(4));
    // Attack4 sits out its cool-down first, so the earliest dive comes 1 + 6 = 7 seconds after
    // StartPhase.
    StartRoutine(Attack4(6));
}

engine::Routine DarkValiantBehavior::Stunned(int stunAnimIndex) {
    // The phase before may have ended in mid-dive; turning the boss upright while the flight home
    // still drives it would set two tweens on one body.
    co_await engine::WaitWhile([this] { return diving; });
    engine::Tweens::Rotate(transform(), 0, 0.2f);
    for (const std::string& name : currentPhase->hitBoxNames)
        ActiveInvulnerableHitBox(name);
    baseEnemy->PlayAnimationState(AnimatorState::Stunned, stunAnimIndex, false, false, false);
    PlayEffect(bossExplodePhase, transform()->position());
    // With the template's 1.6 second clip the first pick-up sets out after 0.6 seconds; the second
    // held back matches the 5 × 0.2 seconds over which the five are sent.
    co_await engine::WaitForSeconds(stunAnim.length - 1);
    // The pick-ups of the coming weapon fly in from all round: straight above first, then every 72°.
    const bool overload = stunAnimIndex != 0;
    const float distance = 2 * Static::MaxY();
    const float flight = distance / kItemSpeed;
    engine::Vector2 direction{0, 1};
    for (int i = 0; i < kItems; ++i) {
        const engine::Vector3 from =
            transform()->position() + engine::Vector3{direction.x, direction.y, 0} * distance;
        DrawItemIn(overload ? kItemOverload : kItemMissile, from, flight, overload);
        direction = Static::VectorByRotateAngle(kItemTurn, direction);
        co_await engine::WaitForSeconds(kItemSpacing);
    }
    // The loop has already waited 0.2 seconds after the last pick-up, so only the rest of its
    // flight remains. With MaxY 5 a flight takes 10 / 5 = 2 seconds: the last one leaves at 0.8,
    // the loop ends at 1.0, and 1.8 more brings it to 2.8, when it lands.
    co_await engine::WaitForSeconds(flight - kItemSpacing);
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
}

// The flight is a tween on the pick-up itself and needs no routine of the boss. Its goal is the
// spot where the boss stands now; it does not follow a boss that moves.
void DarkValiantBehavior::DrawItemIn(const char* item, engine::Vector3 from, float time, bool overload) {
    Pooling* pool = Pooling::Instance();
    engine::GameObject* object = pool->SpawnObject(item, from, true, kItemFolder);
    // The pick-up or the boss may be gone by landing time, so the callback holds both as Refs and
    // tests them before use. `item` can be kept as a bare pointer because the caller passes one of
    // the string constants above.
    engine::Ref<engine::GameObject> ref = object;
    engine::Ref<engine::Transform> boss = transform();
    engine::Tweens::Move(object->transform(), transform()->position(), time)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([ref, boss, item, overload] {
            if (!ref)
                return;
            if (HudFace* hud = HudFace::Current(); hud && boss) {
                const LocalizationKey key =
                    overload ? LocalizationKey::txt_overload : LocalizationKey::txt_missile;
                hud->ShowGetItemText(Localization::LocalizationManager::Instance()->GetLocalizedValue(key),
                                     boss->position());
            }
            if (InGameSound* sound = InGameSound::Instance())
                sound->GetItemSound(overload ? "overload" : "missile");
            Pooling::Instance()->ReturnObject(item, ref.get(), 0);
        });
}

// The hover loop: hop, fire, rest, repeat. `changingPosition` is up for the whole hop, so Attack4
// does not start a dive from halfway between two points; the rest at the end, with both flags
// down, gives it its chance.
engine::Routine DarkValiantBehavior::ChangePosition() {
    for (;;) {
        co_await engine::WaitWhile([this] { return mainGunShooting; });
        co_await engine::WaitWhile([this] { return diving; });
        changingPosition = true;
        int index = positionIndex;
        // Both halves share the index, so the mirror image of the last point is ruled out too. The
        // redraw can end only while there are at least two points to choose from.
        while (index == positionIndex)
            index = engine::Random::Range(0, static_cast<int>(randomPointsLeft.size()));
        positionIndex = index;
        // The boss crosses to the other half at every hop.
        engine::Transform* body = transform();
        engine::Vector3 point = body->position().x <= 0 ? randomPointsRight[static_cast<size_t>(index)]
                                                        : randomPointsLeft[static_cast<size_t>(index)];
        // Up to 0.8 units of scatter on each axis, in steps of a tenth.
        point.x += static_cast<float>(engine::Random::Range(-8, 8)) / 10;
        point.y += static_cast<float>(engine::Random::Range(-8, 8)) / 10;
        const engine::Vector3 at = body->position();
        const float time = Static::DurationFromSpeed({at.x, at.y}, {point.x, point.y}, kMoveSpeed);
        engine::Tweens::Move(body, point, time).SetEase(engine::Ease::OutQuad);
        co_await engine::WaitForSeconds(time);
        changingPosition = false;
        co_await Attack1(0.08f);
        co_await engine::WaitForSeconds(kHoverCoolDown);
    }
}

engine::Routine DarkValiantBehavior::Attack1(float shotDelay) {
    co_await engine::WaitWhile([this] { return changingPosition; });
    // A dive may have begun since the hop ended; turning now would fight it for the boss's
    // rotation.
    co_await engine::WaitWhile([this] { return diving; });
    mainGunShooting = true;
    // The aim is taken once, as the turn begins: both volleys go that way even if the ship has
    // moved on.
    co_await TurnDownTowards(Heading(transform()->position(), ShipPosition()), kMainGunTurn);
    for (int volley = 0; volley < 2; ++volley) {
        for (engine::Transform* point : mainGunShootPoints)
            FireAlong(kMainBullet, point, mainGunSpeed);
        co_await engine::WaitForSeconds(shotDelay);
    }
    mainGunShooting = false;
}

engine::Routine DarkValiantBehavior::TurnDownTowards(engine::Vector3 direction, float degreesPerSecond) {
    engine::Transform* body = transform();
    const engine::Vector3 up = body->up();
    const engine::Vector2 down{-up.x, -up.y};
    const engine::Vector2 towards{direction.x, direction.y};
    // Angle gives only the size of the turn, 0 to 180, so AngleDir has to supply the side.
    // Example: an upright boss has its down axis at (0, -1); a ship straight to its left is 90°
    // clockwise, so z becomes -90 and the turn takes 90 / 360 = 0.25 seconds at the main guns'
    // rate.
    const float angle = engine::Vector2::Angle(down, towards);
    // A target clockwise of the down axis is a negative turn.
    const float z = body->rotationZ() + (Static::AngleDir(down, towards) > 0 ? -angle : angle);
    const float time = angle / degreesPerSecond;
    if (time > 0) {
        engine::Tweens::Rotate(body, z, time);
        co_await engine::WaitForSeconds(time);
    }
    // Lands on the exact angle even if the tween still has a last step to go when the wait ends.
    body->setRotationZ(z);
}

// The course is the muzzle's up axis in the world, so the muzzle's own rotation and the boss's
// turn together decide it.
void DarkValiantBehavior::FireAlong(const char* bullet, engine::Transform* point, float speed) const {
    auto* shot = Pooling::Instance()->SpawnBullet<DarkValiantBullet>(bullet);
    const engine::Vector3 at = point->position();
    const engine::Vector3 up = point->up();
    shot->transform()->setPosition(at);
    Static::LookAtDirection2DMinus90(shot->transform(), at + up);
    shot->Setup({up.x, up.y}, speed, kDamage);
}

engine::Routine DarkValiantBehavior::Attack2(float coolDown) {
    for (;;) {
        co_await engine::WaitWhile([this] { return diving; });
        co_await engine::WaitWhile([this] { return missileShooting; });
        // 72 shots at 14.4° sweep 1036.8°, nearly three turns, in 72 × 0.025 = 1.8 seconds. This
        // loop waits for the missiles and Attack3 waits for the turret, so the two weapons take
        // turns.
        co_await ShootTurret(72, 0.025f, 0);
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine DarkValiantBehavior::ShootTurret(int shotCount, float shotDelay, float delay) {
    // Raised before the delay, so a burst that is still pending already holds off Attack3 and
    // keeps Dive from starting another.
    turretShooting = true;
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    float angle = 0;
    for (int i = 0; i < shotCount; ++i) {
        // The rotation is local, so the pattern turns with the boss; at angle 0 the shot leaves
        // along the boss's down axis.
        turretPredestal->setLocalRotationZ(angle);
        FireAlong(kTurretBullet, turretShootPoint, turretGunSpeed);
        angle += kTurretStep;
        co_await engine::WaitForSeconds(shotDelay);
    }
    turretShooting = false;
}

engine::Routine DarkValiantBehavior::Attack3(float coolDown) {
    for (;;) {
        co_await engine::WaitWhile([this] { return diving; });
        co_await engine::WaitWhile([this] { return turretShooting; });
        co_await ShootMissile(5, 0.2f, 0);
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine DarkValiantBehavior::ShootMissile(int missileCount, float shotDelay, float delay) {
    missileShooting = true;
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    size_t launcher = 0;
    // A dive that begins ends the burst before its next missile.
    for (int fired = 0; fired < missileCount && !diving; ++fired) {
        engine::Transform* point = missileSpawnPoints[launcher];
        engine::GameObject* object =
            Pooling::Instance()->SpawnObject(kDarkValiantMissile, point->position(), true, kBulletFolder);
        if (auto* missile = object->GetComponent<DarkValiantMissile>())
            missile->Shoot(Ship(), point->up(), 0, false);
        // The launchers alternate: five missiles leave left, right, left, right, left.
        launcher = (launcher + 1) % missileSpawnPoints.size();
        co_await engine::WaitForSeconds(shotDelay);
    }
    missileShooting = false;
}

engine::Routine DarkValiantBehavior::Attack4(float coolDown) {
    for (;;) {
        co_await engine::WaitForSeconds(coolDown);
        // Both flags are tested together, so they are down at the same moment, and `diving` goes
        // up with no wait in between. The hover loop checks it before its next hop and stays put.
        co_await engine::WaitWhile([this] { return mainGunShooting || changingPosition; });
        diving = true;
        baseEnemy->Bob(false, true);
        // Taken before the dive moves the boss: BackToPosition flies here, also when PhaseEnd cuts
        // the dive short.
        lastPosition = transform()->position();
        co_await Dive();
        // Dive has just started a return of its own at speed 6. This one replaces it a frame later
        // at speed 5, and its time is the one to wait for.
        const float back = BackToPosition(kLoopReturnSpeed);
        co_await engine::WaitForSeconds(back);
        baseEnemy->Bob(true, true);
        diving = false;
    }
}

// The first pass starts from the hover point with a visible turn towards the ship; the later ones
// start from a re-entry point, already facing it. Flight is stepped by hand every frame, and the
// fourth exit ends the dive.
engine::Routine DarkValiantBehavior::Dive() {
    const float rangeX = maxX + kReentryMargin, rangeY = maxY + kReentryMargin;
    // With maxX 4 and maxY 7 the exit bounds are 7 and 10, so `crossing` is 2 × √149 / 14, about
    // 1.74 seconds.
    const float exitX = maxX + kExitMargin, exitY = maxY + kExitMargin;
    // The longest straight course inside the exit bounds: a pass that lasts longer has lost its way.
    const float crossing = 2 * std::sqrt(exitX * exitX + exitY * exitY) / diveSpeed;
    engine::Transform* body = transform();
    divePasses = 0;
    engine::Vector3 heading = Heading(body->position(), ShipPosition());
    co_await TurnDownTowards(heading, kDiveTurn);
    co_await Warning(heading);
    // A spray left running by Attack2 carries on into the dive. Two at once would both turn the
    // pedestal, and the first to finish would lower the flag for both. The 25 shots here make one
    // full turn.
    if (!turretShooting)
        StartRoutine(ShootTurret(25, 0.05f, 0));
    float passTime = 0;
    for (;;) {
        const float dt = engine::Time::deltaTime();
        const engine::Vector3 at = body->position() + heading * (diveSpeed * dt);
        body->setPosition(at);
        passTime += dt;
        const bool out =
            at.x < -exitX || at.x > exitX || at.y > exitY || at.y < -exitY || passTime > crossing;
        if (out) {
            ++divePasses;
            passTime = 0;
            if (divePasses == kDivePasses) {
                // After the last pass the boss is put 2 units above the visible area and comes
                // home from the top.
                JumpTo({0, maxY, 0});
                BackToPosition(kDiveReturnSpeed);
                co_await engine::NextFrame{};
                co_return;
            }
            // Back in from the side it left by, at the ship where it is now.
            const engine::Vector3 ship = ShipPosition();
            const float y = engine::Random::Range(-rangeY, rangeY);
            JumpTo(ReentryPoint(at.x > 0, y, maxX, maxY, rangeX));
            // Heading, facing and warning line share one reading of the ship's place. The pass
            // then flies that line even if the ship moves during the warning, which is what lets
            // the player dodge.
            heading = Heading(body->position(), ship);
            Static::LookAtDirection2DPlus90(body, ship);
            co_await Warning(heading);
            if (!turretShooting)
                StartRoutine(ShootTurret(5, 0.05f, 0.2f));
        }
        co_await engine::NextFrame{};
    }
}

// Example with maxX 4, maxY 7 and rangeX 6: leaving on the right, y 3 gives (4, 3), while y 8 lies
// above the field and draws x from 0 to 6. Leaving on the left mirrors x.
engine::Vector3 DarkValiantBehavior::ReentryPoint(bool leftOnRight, float y, float maxX, float maxY,
                                                  float rangeX) {
    const float x = -maxY < y && y < maxY ? maxX : engine::Random::Range(0.f, rangeX);
    return {leftOnRight ? x : -x, y, 0};
}

// From (0, 4) to (3, 0) the difference (3, -4) has length 5 and gives (0.6, -0.8). The test for
// zero length keeps the division from being 0 / 0.
engine::Vector3 DarkValiantBehavior::Heading(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector2 d{to.x - from.x, to.y - from.y};
    const float length = d.magnitude();
    if (length <= 0)
        return {0, -1, 0};
    return {d.x / length, d.y / length, 0};
}

// Without a line it returns at once, and the pass starts with no pause.
engine::Routine DarkValiantBehavior::Warning(engine::Vector3 direction) {
    if (!warningLine)
        co_return;
    const engine::Vector3 at = transform()->position();
    warningLine->SetPosition(0, at);
    warningLine->SetPosition(1, at + direction * (3 * Static::MaxY()));
    for (float width = kWarningWidth; width > 0; width -= kWarningFall * engine::Time::deltaTime()) {
        warningLine->setWidth(width);
        co_await engine::NextFrame{};
    }
    ClearWarning();
}

void DarkValiantBehavior::ClearWarning() {
    if (!warningLine)
        return;
    // With both ends on one point there is no length left to draw.
    warningLine->SetPosition(0, {});
    warningLine->SetPosition(1, {});
}

void DarkValiantBehavior::JumpTo(engine::Vector3 position) {
    // The trail would draw a streak across the screen: it is emptied at the new place.
    engine::GameObject* trail = shadow ? shadow->gameObject() : nullptr;
    if (trail)
        trail->SetActive(false);
    transform()->setPosition(position);
    if (trail) {
        shadow->Clear();
        trail->SetActive(true);
    }
}

float DarkValiantBehavior::BackToPosition(float speed) {
    // PhaseEnd may have stopped Warning halfway, before it could clear its own line.
    ClearWarning();
    engine::Transform* body = transform();
    // The return that comes later drives the boss alone: the earlier one would free the hover loop
    // while this one still moves the boss.
    engine::Tweens::Kill(body);
    const engine::Vector3 at = body->position();
    const float time = Static::DurationFromSpeed({at.x, at.y}, {lastPosition.x, lastPosition.y}, speed);
    // Lowering the flag on landing is what frees the stun and the death, since PhaseEnd has by
    // then stopped the Attack4 that would otherwise do it.
    engine::Tweens::Move(body, lastPosition, time).SetEase(engine::Ease::OutQuad).OnComplete([this] {
        diving = false;
    });
    engine::Tweens::Rotate(body, 0, 0.1f);
    return time;
}

engine::Transform* DarkValiantBehavior::Ship() const {
    const MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}

// Without a ship the aim falls on the bottom middle of the screen, so turns, shots and dives still
// have a direction.
engine::Vector3 DarkValiantBehavior::ShipPosition() const {
    const engine::Transform* ship = Ship();
    return ship ? ship->position() : engine::Vector3{0, Static::MinY(), 0};
}
