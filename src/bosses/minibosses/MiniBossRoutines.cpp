/*
 * Supplies steps that a mini-boss behaviour combines into its fight: moving the body, watching its
 * health for a stage change, choosing target points, dropping bombs, showing a warning and dying.
 * Nothing is remembered here between calls. The routines keep references to the mini-boss or line
 * they were given, so these must outlive them.
 */
#include "bosses/minibosses/MiniBossRoutines.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossSequences.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/MinibossBehavior.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"
#include "enemies/elites/ToxicZone.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace MiniBossRoutines {

namespace {
constexpr const char* kFlightPath = "MinibossFlightPath";
constexpr float kRingStep = 71.565f; // the arctangent of 3, in degrees
constexpr int kRingPoints = 5;
} // namespace

void PatrolLap(MinibossBehavior& miniBoss, std::span<const engine::Vector3> path,
               std::function<void()> onLap) {
    miniBoss.MoveObject(miniBoss.transform(), path, kLapTime, engine::PathType::CatmullRom,
                        engine::Ease::Linear, std::move(onLap), kLapResolution);
}

engine::Routine PatrolLaps(MinibossBehavior& miniBoss) {
    // Taken once, so later laps repeat the same points instead of being measured from where the
    // last lap ended.
    const std::vector<engine::Vector3> path =
        miniBoss.PathFromOriginalPath(kFlightPath, miniBoss.transform());
    // Shared with the lap's tween, which may end after this routine was stopped. The wait reads it
    // through a plain pointer: the routine's own handle keeps it alive while it waits.
    auto lapDone = std::make_shared<bool>(false);
    const bool* done = lapDone.get();
    // The flag is cleared before each lap starts; left set from the lap before, it would end the
    // new wait at once.
    while (true) {
        *lapDone = false;
        PatrolLap(miniBoss, path, [lapDone] { *lapDone = true; });
        co_await engine::WaitUntil([done] { return *done; });
    }
}

// Measured against the body's maximum, not the hit box's own: with a body of 1000 and a hit box
// armed with 500, the share starts at 0.5, already under the default threshold of 0.6. A missing
// hit box or a zero maximum gives 0, which PollStage takes as time to switch. currentPhase must be
// set.
float StageShare(const MinibossBehavior& miniBoss) {
    const auto& names = miniBoss.currentPhase->hitBoxNames;
    const MiniBossHitBox* first = names.empty() ? nullptr : miniBoss.HitBox(names.front());
    const float max = miniBoss.baseEnemy->health.MaxHealth();
    return first && max > 0 ? first->health.CurrentHealth() / max : 0;
}

engine::Routine PollStage(MinibossBehavior& miniBoss, StagePoll poll, std::function<void()> onSwitch) {
    if (poll.firstDelay > 0)
        co_await engine::WaitForSeconds(poll.firstDelay);
    // Health is looked at only between waits, so with the default interval the switch can come up
    // to 2 s after the share has dropped. A share that is low at the first look switches without
    // this wait.
    while (StageShare(miniBoss) > poll.threshold)
        co_await engine::WaitForSeconds(poll.every);
    onSwitch();
    if (poll.afterSwitch > 0)
        co_await engine::WaitForSeconds(poll.afterSwitch);
}

std::vector<engine::Vector3> TargetRing(engine::Vector3 centre, float r, float z) {
    std::vector<engine::Vector3> ring;
    ring.reserve(kRingPoints);
    for (int k = 0; k < kRingPoints; ++k) {
        // The angles run from 0 to 286.26 degrees, which leaves a gap of 73.74 back to the first
        // point. With r = 10 the second point lies about (3.16, 9.49) from the centre.
        const float angle = static_cast<float>(k) * kRingStep * std::numbers::pi_v<float> / 180;
        ring.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle), z});
    }
    return ring;
}

void RingBomb(engine::Vector3 destination, float delay) {
    engine::GameObject* bomb = Pooling::Instance()->SpawnObject("SuperShooterBulletRing", "Bullets/");
    auto* zone = bomb ? bomb->GetComponent<ToxicZone>() : nullptr;
    // Without the component there is nothing to set off, so neither blast nor sound follows.
    if (!zone)
        return;
    bomb->transform()->setPosition(destination);
    zone->StartFloating({0, -1}, 0, true, delay, kRingBombLinger);
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossTargetBomb();
}

std::vector<engine::Vector3> ShipPoint() {
    MatchFace* match = MatchFace::Current();
    engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    // With no match or no ship the list still holds one default point, so callers need not handle
    // an empty one.
    return {ship ? ship->position() : engine::Vector3{}};
}

engine::Routine WarningLine(engine::LineRenderer& line, engine::Vector3 endPoint, bool follow) {
    engine::GameObject* object = line.gameObject();
    auto setPoints = [&] {
        line.setPositionCount(2);
        line.SetPosition(0, object->transform()->position());
        line.SetPosition(1, endPoint);
    };
    object->SetActive(true);
    setPoints();
    line.setWidth(kWarningWidth);
    while (true) {
        if (follow)
            setPoints();
        // The width doubles as the timer: at 60 frames a second each frame takes off 0.005, so
        // 0.15 lasts about 30 frames. It is read back from the line, which is why overlapping
        // warnings add up their fading.
        line.setWidth(line.startWidth - engine::Time::deltaTime() * kWarningFade);
        co_await engine::NextFrame{};
        if (line.startWidth <= 0) {
            object->SetActive(false);
            co_return;
        }
    }
}

void Die(MinibossBehavior& miniBoss, std::function<void()> beforeRemove) {
    // Has to come first: the death sequence runs on the same behaviour and would be stopped with
    // the rest.
    miniBoss.StopAllRoutines();
    BossSequences::MiniBossDeathSettings death;
    death.stopMoving = false;
    death.firstShake = 0;
    death.beforeRemove = std::move(beforeRemove);
    miniBoss.StartRoutine(BossSequences::MiniBossDeath(miniBoss, std::move(death)));
    EventDispatcher::Publish(MiniBossKilled{});
}

void HitSound() {
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossGetHit();
}

} // namespace MiniBossRoutines
