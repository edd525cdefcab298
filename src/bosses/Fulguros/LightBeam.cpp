/*
 * Runs a strike as one routine that passes through warning, damage and fade, and ends in
 * ResetBeam, which hides the lines and clears striking. Strike sets that flag and starts the
 * routine; Cancel cuts it short and leaves the same resting state. The warning and the fade
 * advance with drawn frames, the damage with physics steps. Both end points are held as
 * references, so a strike ends early if one of them disappears.
 */
#include "bosses/Fulguros/LightBeam.h"

#include "arena/ShipFace.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace {
constexpr float kStartWidth = 0.1f;
// The hit box is a little narrower than the drawn beam.
constexpr float kHitWidth = 0.8f;
// The test covers every layer.
constexpr int kAllLayers = ~0;

void SetPoints(engine::LineRenderer* line, engine::Vector3 from, engine::Vector3 to) {
    line->SetPosition(0, from);
    line->SetPosition(1, to);
}

void SetAlpha(engine::LineRenderer* line, float alpha) {
    engine::Color color = line->startColor;
    color.a = alpha;
    line->setColor(color);
}
} // namespace

// Up (0, 1) gives 0, right (1, 0) gives -90 and left (-1, 0) gives 90. This suits a box whose long
// side is its height.
float LightBeam::BoxAngle(engine::Vector2 d) {
    return std::atan2(-d.x, d.y) * engine::Mathf::Rad2Deg;
}

void LightBeam::Strike(engine::Transform* source, engine::Transform* destination, bool hasWarning) {
    // Set before the routine starts, so a caller that polls the flag sees the strike at once. A
    // strike already under way is not ended here, and both would drive the same lines.
    striking = true;
    StartRoutine(StrikeFromTo(source, destination, hasWarning));
}

void LightBeam::Cancel() {
    // The routine has to stop first, or it could switch the lines on again after the reset.
    StopAllRoutines();
    ResetBeam();
}

void LightBeam::ResetBeam() {
    for (engine::LineRenderer* line : {warning.get(), beam.get(), lightning.get()})
        line->setEnabled(false);
    // A fade leaves the alpha at or below zero, so full colour is restored for the next strike.
    beam->setColor(engine::Color::white());
    lightning->setColor(engine::Color::white());
    striking = false;
}

void LightBeam::Follow(const engine::Transform* source, const engine::Transform* destination) {
    SetPoints(beam.get(), source->position(), destination->position());
    SetPoints(lightning.get(), source->position(), destination->position());
}

engine::Routine LightBeam::StrikeFromTo(engine::Ref<engine::Transform> source,
                                        engine::Ref<engine::Transform> destination, bool hasWarning) {
    // Both end points must exist at this moment; later steps test them again after each wait that
    // could have lost them.
    lightning->setEnabled(true);
    SetPoints(lightning.get(), source->position(), destination->position());
    lightning->setWidth(kStartWidth);
    if (hasWarning) {
        warning->setEnabled(true);
        SetPoints(warning.get(), source->position(), destination->position());
        const float rate = (warningWidth - kStartWidth) / warningTime;
        // Widening from 0.1 to 0.45 in 0.5 seconds gives a rate of 0.7 per second. A warningWidth
        // of 0.1 or less skips the loop, and with it the warning.
        for (float w = kStartWidth; w < warningWidth; w += rate * engine::Time::deltaTime()) {
            warning->setWidth(w);
            co_await engine::NextFrame{};
        }
        warning->setEnabled(false);
    }
    lightning->setWidth(lightningWidth);
    beam->setEnabled(true);
    beam->setWidth(beamWidth);
    // Always one test, however short the strike.
    float timeLeft = strikeTime;
    do {
        co_await engine::WaitForFixedUpdate{};
        // Either end may have been destroyed during the wait. Leaving here also skips the fade,
        // whose condition asks for both, and goes straight to the reset.
        if (!source || !destination)
            break;
        Follow(source.get(), destination.get());
        DetectHit(source.get(), destination.get());
        timeLeft -= engine::Time::fixedDeltaTime();
    } while (timeLeft > 0);
    float beamAlpha = beam->startColor.a;
    float lightAlpha = lightning->startColor.a;
    // Ends with the faster of the two fades.
    while (beamAlpha > 0 && lightAlpha > 0 && source && destination) {
        // The fade still follows the two points but tests no hits, so the beam stops hurting as
        // soon as it begins to fade. With 0.3 and 0.45 seconds the beam is gone while the
        // lightning still has about a third of its alpha.
        Follow(source.get(), destination.get());
        beamAlpha -= engine::Time::deltaTime() / beamFadeTime;
        lightAlpha -= engine::Time::deltaTime() / lightFadeTime;
        SetAlpha(beam.get(), beamAlpha);
        SetAlpha(lightning.get(), lightAlpha);
        co_await engine::NextFrame{};
    }
    ResetBeam();
}

void LightBeam::DetectHit(engine::Transform* source, engine::Transform* destination) {
    const engine::Vector2 from(source->position());
    const engine::Vector2 to(destination->position());
    // The box is centred between the points and beamLength long, whatever their distance. A
    // beamWidth of 0.5 makes it 0.4 wide.
    engine::Physics2D::OverlapBoxAll((from + to) * 0.5f, {kHitWidth * beamWidth, beamLength},
                                     BoxAngle(to - from), hits_, kAllLayers);
    for (engine::Collider2D* collider : hits_) {
        if (collider->CompareTag("Ship")) {
            if (auto* ship = collider->GetComponent<ShipFace>())
                ship->ShipGetHit();
        } else if (collider->CompareTag("Enemy")) {
            // A strike from the body to a shard runs through the boss itself.
            if (ownBody && collider->transform()->IsChildOf(ownBody.get()))
                continue;
            // The full damage lands at each physics step the enemy is covered, not once per
            // strike, so a longer strikeTime also means more damage.
            if (auto* enemy = collider->GetComponent<BaseEnemy>())
                enemy->TakeDamage(damage);
        }
    }
}
