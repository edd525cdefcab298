/*
 * Runs two endless attack routines that take turns through a pair of flags: SwarnAttack holds
 * `isAttackSwarn` during its passes, TripleBat holds `isAttackTripleBat` while it fires, and each
 * waits for the other's flag to drop. StartSelfBehavior starts both, with the flags set so that
 * the bats go first. The sweeps move the Vampire itself by tweens and pace themselves with waits
 * of the same length, while the bats are pooled bullets sent along tweened curves.
 */
#include "enemies/elites/Vampire.h"

#include "enemies/Curve.h"

#include "arena/Bullet.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"

#include <cmath>

using engine::Vector3;

void Vampire::MakeShotsAhead() const {
    Elite::MakeShotsAhead();
    Pooling::Instance()->Prefill("Bullets/", kBatName, kShotsAhead);
    // A bat's curve is longer than a tween's usual room, and a path also holds its start point.
    engine::Tweens::MakePathRoomAhead(kShotsAhead, static_cast<size_t>(Curve::PointCount(1)) + 1,
                                      kBatPathResolution);
}

void Vampire::Start() {
    Elite::Start();
    inScreen = true;
    if (animator)
        animator->setEnabled(true);
}

void Vampire::OnEnable() {
    Elite::OnEnable();
    if (animator)
        animator->setEnabled(true);
}

void Vampire::StartSelfBehavior() {
    Elite::StartSelfBehavior();
    // Set before either routine starts, so the first sweep waits until TripleBat has fired and
    // cleared it.
    isAttackTripleBat = true;
    isAttackSwarn = false;
    StartRoutine(SwarnAttack(kSweepCoolDown));
    StartRoutine(TripleBat(kBatCoolDown));
}

void Vampire::TakeDamage(float damage) {
    Elite::TakeDamage(damage);
    if (InGameSound* sound = Sound())
        sound->EliteTankGetHit();
}

void Vampire::Die(bool killed) {
    Elite::Die(killed);
    StopAllRoutines();
}

engine::Routine Vampire::SwarnAttack(float coolDown) {
    // Home is read once, when the routine starts; the rows and the return are measured from it in
    // every round, so they do not creep.
    const Vector3 p = mytransform->position();
    // Its x, not its y: the lines are spaced by where it stands across the screen.
    const float dy = (std::fabs(Static::MinY()) + p.x) / 3;
    // The passes begin and end this far outside the side edges, so that the Vampire goes off
    // screen before it jumps to the next row.
    const float r = kSweepRadius;
    co_await engine::WaitWhile([this] { return isAttackTripleBat; });
    while (true) {
        isAttackSwarn = true;
        engine::Tweens::MoveX(mytransform, Static::MaxX() + r, kCrossTime);
        co_await engine::WaitForSeconds(kCrossTime);
        for (int i = 1; i <= 3; ++i) {
            // With the bottom edge at -6 and home x at 1.5, `dy` is 7.5 / 3 = 2.5, which puts the
            // rows 2.5, 5 and 7.5 units below home.
            const float y = p.y - dy * static_cast<float>(i);
            mytransform->setPosition({Static::MinX() - r, y, 0});
            // Awaited, so the pass starts only after the warning line has faded. Without a warning
            // line the pass follows at once.
            co_await ShowWarning({Static::MinX() - r, y, 0}, {Static::MaxX() + r, y, 0});
            engine::Tweens::MoveX(mytransform, Static::MaxX() + r, kCrossTime);
            co_await engine::WaitForSeconds(kCrossTime);
        }
        // The height is restored while it is still outside the left edge, so only x needs a tween
        // on the way home.
        mytransform->setPosition({Static::MinX() - r, p.y, p.z});
        engine::Tweens::MoveX(mytransform, p.x, kCrossTime);
        // Dropped as the slide home begins, so a volley that has been waiting may be fired during
        // that slide.
        isAttackSwarn = false;
        co_await engine::WaitForSeconds(coolDown);
        co_await engine::WaitWhile([this] { return isAttackTripleBat; });
    }
}

engine::Routine Vampire::ShowWarning(Vector3 startPoint, Vector3 endPoint) {
    if (!aoeWarning)
        co_return;
    engine::LineRenderer* line = aoeWarning;
    line->gameObject()->SetActive(true);
    line->setPositionCount(2);
    line->SetPosition(0, startPoint);
    line->SetPosition(1, endPoint);
    // Thinning from 0.15 by 0.3 per second, the line shows for about half a second.
    for (float width = kWarningWidth; width > 0; width -= engine::Time::deltaTime() * kWarningFade) {
        line->setWidth(width);
        // From here on the near end follows the line object's own position instead of
        // `startPoint`.
        line->SetPosition(0, line->transform()->position());
        line->SetPosition(1, endPoint);
        co_await engine::NextFrame{};
    }
    line->gameObject()->SetActive(false);
}

engine::Routine Vampire::TripleBat(float coolDown) {
    while (true) {
        co_await engine::WaitWhile([this] { return isAttackSwarn; });
        isAttackTripleBat = true;
        const Vector3 p = mytransform->position();
        // Drop of the curves: with the bottom edge at -6 and x at 0 it is 6, so a side bat bends
        // around a point 4.8 units below the Vampire and ends 9 below it, one unit outside its
        // wall.
        const float d = std::fabs(Static::MinY()) + p.x;
        Pooling* pool = Pooling::Instance();
        for (float wallX : {Static::MinX() - 1, Static::MaxX() + 1}) {
            Bullet* bat = pool->SpawnBullet<Bullet>(kBatName);
            // A bat parked early may still carry the rest of its last flight.
            engine::Tweens::Kill(bat->transform());
            bat->transform()->setPosition(p);
            Curve::GetQuadraticBezierCurve(1, p, {p.x, p.y - 0.8f * d, p.z}, {wallX, p.y - 1.5f * d, p.z},
                                           batPath);
            engine::Tweens::Path(bat->transform(), batPath, kBatTime, engine::PathType::CatmullRom,
                                 kBatPathResolution);
        }
        Bullet* middle = pool->SpawnBullet<Bullet>(kBatName);
        engine::Tweens::Kill(middle->transform());
        middle->transform()->setPosition(p);
        middle->Setup(-engine::Vector2(middle->transform()->up()), 10, 10);
        // Nothing is awaited between setting and clearing this flag, so a volley leaves within a
        // single resume of the routine.
        isAttackTripleBat = false;
        co_await engine::WaitForSeconds(coolDown);
    }
}
