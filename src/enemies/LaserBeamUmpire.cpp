#include "enemies/LaserBeamUmpire.h"

#include "enemies/BaseEnemy.h"

#include "core/InGameSound.h"
#include "core/Static.h"
#include "ships/ShipController.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr int kBeamSortingOrder = 12;
constexpr float kWarningWidth = 0.5f;

void Enable(engine::LineRenderer* line, bool on) {
    if (line)
        line->setEnabled(on);
}

void Stretch(engine::LineRenderer* line, engine::Vector2 start, engine::Vector2 end) {
    line->setPositionCount(2);
    line->SetPosition(0, {start.x, start.y, 0});
    line->SetPosition(1, {end.x, end.y, 0});
}

void Sound(const LaserBeamUmpire::Action& action, bool on) {
    if (action)
        action();
    else if (InGameSound* sound = InGameSound::Instance())
        sound->LaserLaser(on);
}
} // namespace

void LaserBeamUmpire::Awake() {
    mytransform = transform();
    if (!lineRenderer)
        lineRenderer = GetComponent<engine::LineRenderer>();
    if (lineRenderer)
        lineRenderer->sortingOrder = kBeamSortingOrder;
    laserLength = 2 * Static::MaxY();
    laserBoxSize = {laserWidth, 5};
    Enable(lineRenderer, false);
    Enable(laserWarningRenderer, false);
}

void LaserBeamUmpire::Update() {
    if (endEffect && parent) {
        const engine::Vector3 p = parent->position();
        endEffect->setPosition({isLeft ? -Static::MaxX() : Static::MaxX(), p.y, p.z});
    }
}

void LaserBeamUmpire::ShootLaser(float damage, float duration, bool hasWarning, float warningTime,
                                 Action playLaserSound, Action stopLaserSound) {
    damagePerSecond = damage;
    ShootLaser(duration, hasWarning, warningTime, std::move(playLaserSound), std::move(stopLaserSound));
}

void LaserBeamUmpire::ShootLaser(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                                 Action stopLaserSound) {
    StopLaserSoundAction = stopLaserSound;
    shooting = true;
    StartRoutine(
        Laser(duration, hasWarning, warningTime, std::move(playLaserSound), std::move(stopLaserSound)));
}

void LaserBeamUmpire::ShowEnds(bool show) {
    for (engine::Transform* end : {startEffect.get(), endEffect.get()})
        if (end)
            end->gameObject()->SetActive(show);
}

void LaserBeamUmpire::CancelLaser() {
    StopAllRoutines();
    shooting = false;
    Enable(laserWarningRenderer, false);
    Enable(lineRenderer, false);
    ShowEnds(false);
    Sound(StopLaserSoundAction, false);
}

engine::Routine LaserBeamUmpire::Laser(float duration, bool hasWarning, float warningTime,
                                       Action playLaserSound, Action stopLaserSound) {
    const bool limited = duration != -1;
    ShowEnds(true);
    auto start = [this] {
        return engine::Vector2(startEffect ? startEffect->position() : mytransform->position());
    };
    auto end = [this] {
        return engine::Vector2(endEffect ? endEffect->position() : mytransform->position());
    };
    if (hasWarning && laserWarningRenderer) {
        engine::LineRenderer* warning = laserWarningRenderer;
        warning->setEnabled(true);
        for (float width = kWarningWidth; width > 0;
             width -= kWarningWidth / warningTime * engine::Time::deltaTime()) {
            Stretch(warning, start(), end());
            warning->setWidth(width);
            co_await engine::NextFrame{};
        }
        warning->setWidth(kWarningWidth);
        warning->setEnabled(false);
    }
    if (lineRenderer) {
        Stretch(lineRenderer, start(), end());
        lineRenderer->setEnabled(true);
    }
    Sound(playLaserSound, true);
    while (shooting) {
        co_await engine::WaitForEndOfFrame{};
        if (!shooting)
            break;
        const engine::Vector2 s = start();
        engine::Vector2 e = end();
        if (engine::RaycastHit2D hit = engine::Physics2D::Raycast(s, e - s, kHitRange, collideMask))
            LaserHitObject(hit, s, e);
        if (lineRenderer)
            Stretch(lineRenderer, s, e);
        if (limited) {
            duration -= engine::Time::deltaTime();
            if (duration <= 0)
                shooting = false;
        }
        co_await engine::NextFrame{};
    }
    Sound(stopLaserSound, false);
    Enable(lineRenderer, false);
    ShowEnds(false);
}

void LaserBeamUmpire::LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 /*startPoint*/,
                                     engine::Vector2& endPoint) {
    if (endEffect)
        endPoint = endEffect->position();
    engine::GameObject* other = hit.collider->gameObject();
    if (other->CompareTag("Enemy")) {
        if (auto* enemy = other->GetComponent<BaseEnemy>())
            enemy->TakeDamage(damagePerSecond * engine::Time::deltaTime());
    } else if (other->CompareTag("Ship")) {
        if (auto* ship = other->GetComponent<ShipController>())
            ship->ShipGetHit();
    }
}
