/*
 * Sways an elite between the side walls while it sinks, and makes it jump once it has taken enough
 * damage. Update starts the beams once after each enable, then calls Move while `canMove` is set.
 * TakeDamage and Move talk through shared fields: the first adds up `sumDameLed` and raises
 * `moveTopBottom`, the second carries out the rise and clears both when its time is up.
 */
#include "enemies/elites/Umpire.h"

#include "enemies/LaserBeamUmpire.h"

#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

using engine::Vector3;

void Umpire::OnEnable() {
    Elite::OnEnable();
    ResetForUse();
}

void Umpire::ResetForUse() {
    canMove = false;
    moveLeftRight = true;
    moveTopBottom = false;
    countTimeMoveTop = 0;
    sumDameLed = 0;
    ResetSpeedAccelSpeed();
    SetDameUmpire(0);
    beamsPending = true;
}

void Umpire::StartBeams() {
    beamsPending = false;
    for (LaserBeamUmpire* beam : {leftLazer.get(), rightLazer.get()})
        if (beam)
            beam->ShootLaser(
                -1, true, kBeamWarning, [] {},
                [] {
                    if (InGameSound* sound = Sound())
                        sound->MiniBossLaser(false);
                });
}

void Umpire::Update() {
    if (beamsPending)
        StartBeams();
    if (canMove)
        Move(engine::Time::deltaTime());
}

void Umpire::Move(float dt) {
    // From speed 1 with acceleration 2 the cap of 3 is reached after one second and then held.
    speed = std::clamp(speed + accelSpeed * dt, static_cast<float>(MIN_SPEED), static_cast<float>(MAX_SPEED));
    Vector3 step = Vector3{moveLeftRight ? -1.0f : 1.0f, 0, 0} * (speed * dt);
    const Vector3 p = mytransform->position();
    if (moveTopBottom) {
        // The rise comes on top of the sway at twice its speed. As the jump restarts from speed 1,
        // 0.75 s lifts it about 2.6 units (2 x (0.75 + 0.5625)), less if the top margin is
        // reached; the timer runs on even then.
        if (p.y < Static::MaxY() - kTopMargin)
            step = step + Vector3{0, 1, 0} * (speed * dt * 2);
        countTimeMoveTop += dt;
        if (countTimeMoveTop > kJumpTime) {
            // TakeDamage keeps adding during the jump, so damage taken in the air is dropped here
            // and the next count starts from zero.
            sumDameLed = 0;
            moveTopBottom = false;
            SetDameUmpire(0);
        }
    } else {
        countTimeMoveTop = 0;
        if (p.y > kBottomMargin - Static::MaxY())
            step = step + Vector3{0, -1, 0} * (speed * dt / 2);
    }
    // The side is set outright, not flipped, so an Umpire still beyond the margin on the next
    // frame keeps heading back in. The new side takes effect with the next step, as this one is
    // already computed.
    if (p.x < kWallMargin - Static::MaxX())
        moveLeftRight = false;
    else if (p.x > Static::MaxX() - kWallMargin)
        moveLeftRight = true;
    mytransform->setPosition(p + step);
}

void Umpire::OnBecameVisible() {
    if (animator)
        animator->setEnabled(true);
    inScreen = true;
}

void Umpire::StartSelfBehavior() {
    Elite::StartSelfBehavior();
    canMove = true;
    ResetSpeedAccelSpeed();
    moveLeftRight = true;
    moveTopBottom = false;
    mytransform->SetParent(nullptr, true);
}

void Umpire::TakeDamage(float damage) {
    Elite::TakeDamage(damage);
    if (InGameSound* sound = Sound())
        sound->EliteGetHit();
    sumDameLed += damage;
    // For example, a sum of 650 lights two lamps; the third is lit only by the hit that starts a
    // jump.
    const int lamps = sumDameLed >= kTwoLampDamage ? 2 : sumDameLed >= kOneLampDamage ? 1 : 0;
    if (sumDameLed >= kJumpDamage && !moveTopBottom) {
        SetDameUmpire(3);
        ResetSpeedAccelSpeed();
        moveTopBottom = true;
        countTimeMoveTop = 0;
        if (fxMoveUp)
            fxMoveUp->Play();
    } else {
        // A hit during a jump also ends here with two lamps, and the third stays lit because
        // SetDameUmpire puts none out for a count above zero.
        SetDameUmpire(lamps);
    }
}

void Umpire::Die(bool killed) {
    Elite::Die(killed);
    StopAllRoutines();
    if (InGameSound* sound = Sound()) {
        sound->EliteStopDive();
        sound->EliteStopCharge();
    }
}

// Zero puts out the three lamps; any higher count lights the first `d` and leaves the rest as they
// are.
void Umpire::SetDameUmpire(int d) {
    ledDame = d;
    engine::GameObject* lamps[] = {led1.get(), led2.get(), led3.get()};
    for (int i = 0; i < 3; ++i)
        if (lamps[i] && (d == 0 || i < d))
            lamps[i]->SetActive(d != 0);
}

void Umpire::ResetSpeedAccelSpeed() {
    accelSpeed = 2;
    speed = 1;
}
