/*
 * Builds the ready-made tweens for transforms, sprites and interface elements, and passes control
 * by target on to TweenPool. An animation function pairs a way to read a property with a way to
 * write it; the pool reads the start value when the tween begins moving and writes a new one at
 * each step. The lambdas here capture nothing, so they convert to the pool's plain function
 * pointers and get their object as an argument.
 */
#include "engine/tween/Tweens.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// The cast is unchecked: it relies on the pool passing back the object the tween was made for,
// which in these helpers is a Transform.
Transform* AsTransform(Object* o) {
    return static_cast<Transform*>(o);
}

// One channel of a position; the others are left as they are at every step.
template <bool World, int Axis> Tween MoveAxis(Transform* t, float to, float duration) {
    return TweenPool::Get().NewValue(
        t, 1,
        [](Object* o) {
            Vector3 p = World ? AsTransform(o)->position() : AsTransform(o)->localPosition();
            return TweenValue::Of(Axis == 0 ? p.x : p.y);
        },
        [](Object* o, const TweenValue& v) {
            // Read again at each step, so an x tween and a y tween can run together on one
            // transform without undoing each other.
            Vector3 p = World ? AsTransform(o)->position() : AsTransform(o)->localPosition();
            (Axis == 0 ? p.x : p.y) = v.c[0];
            World ? AsTransform(o)->setPosition(p) : AsTransform(o)->setLocalPosition(p);
        },
        TweenValue::Of(to), duration);
}

template <bool World>
Tween PathOf(Transform* t, std::span<const Vector3> points, float duration, PathType type, int resolution) {
    // A path needs a point beyond its start, so an empty one becomes a call with nothing to run,
    // which still gives the caller a handle.
    if (points.empty())
        return Tweens::DelayedCall(0, nullptr);
    // The pool copies the points into its slot, so the span need only stay valid during this call.
    return TweenPool::Get().NewPath(
        t,
        [](Object* o) {
            return TweenValue::Of(World ? AsTransform(o)->position() : AsTransform(o)->localPosition());
        },
        [](Object* o, const TweenValue& v) {
            World ? AsTransform(o)->setPosition(v.As<Vector3>())
                  : AsTransform(o)->setLocalPosition(v.As<Vector3>());
        },
        points.data(), points.size(), duration, type, resolution);
}
} // namespace

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    return Property<&Transform::position, &Transform::setPosition>(t, to, duration);
}
Tween Tweens::MoveX(Transform* t, float x, float duration) {
    return MoveAxis<true, 0>(t, x, duration);
}
Tween Tweens::MoveY(Transform* t, float y, float duration) {
    return MoveAxis<true, 1>(t, y, duration);
}
Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    return Property<&Transform::localPosition, &Transform::setLocalPosition>(t, to, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float x, float duration) {
    return MoveAxis<false, 0>(t, x, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float y, float duration) {
    return MoveAxis<false, 1>(t, y, duration);
}

Tween Tweens::Path(Transform* t, std::span<const Vector3> points, float duration, PathType type,
                   int resolution) {
    return PathOf<true>(t, points, duration, type, resolution);
}
void Tweens::MakePathRoomAhead(size_t paths, size_t pointCount, int resolution) {
    TweenPool::Get().MakePathRoomAhead(paths, pointCount, resolution);
}
Tween Tweens::LocalPath(Transform* t, std::span<const Vector3> points, float duration, PathType type,
                        int resolution) {
    return PathOf<false>(t, points, duration, type, resolution);
}

Tween Tweens::Rotate(Transform* t, float z, float duration, RotateMode mode) {
    Tween tween = Property<&Transform::rotationZ, &Transform::setRotationZ>(t, z, duration);
    // Must come before the tween starts, when the end angle is settled. From 350 to 10, Fast turns
    // 20 degrees forward and FastBeyond360 turns 340 back.
    TweenPool::Get().MakeAngle(tween, mode);
    return tween;
}
Tween Tweens::LocalRotate(Transform* t, float z, float duration, RotateMode mode) {
    Tween tween = Property<&Transform::localRotationZ, &Transform::setLocalRotationZ>(t, z, duration);
    TweenPool::Get().MakeAngle(tween, mode);
    return tween;
}
Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    return Property<&Transform::localScale, &Transform::setLocalScale>(t, to, duration);
}

Tween Tweens::Size(RectTransform* rect, Vector2 sizeDelta, float duration) {
    return Property<&RectTransform::sizeDelta, &RectTransform::setSizeDelta>(rect, sizeDelta, duration);
}
Tween Tweens::AnchorPos(RectTransform* rect, Vector2 anchoredPosition, float duration) {
    return Property<&RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition>(
        rect, anchoredPosition, duration);
}

Tween Tweens::Fade(SpriteRenderer* sprite, float alpha, float duration) {
    // Writes alpha alone, so changes made to red, green and blue during the fade are kept.
    return TweenPool::Get().NewValue(
        sprite, 1, [](Object* o) { return TweenValue::Of(static_cast<SpriteRenderer*>(o)->color.a); },
        [](Object* o, const TweenValue& v) { static_cast<SpriteRenderer*>(o)->color.a = v.c[0]; },
        TweenValue::Of(alpha), duration);
}
Tween Tweens::ColorTo(SpriteRenderer* sprite, Color to, float duration) {
    return FieldOf<&SpriteRenderer::color>(sprite, to, duration);
}
Tween Tweens::Fade(Graphic* graphic, float alpha, float duration) {
    return Property<&Graphic::alpha, &Graphic::setAlpha>(graphic, alpha, duration);
}
Tween Tweens::ColorTo(Graphic* graphic, Color to, float duration) {
    return FieldOf<&Graphic::color>(graphic, to, duration);
}
Tween Tweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return FieldOf<&CanvasGroup::alpha>(group, alpha, duration);
}

// The call is made without a target, so killing by target does not reach it, while KillAll does.
// With realTime the delay runs on unscaled time.
Tween Tweens::DelayedCall(float delay, TweenCall call, bool realTime) {
    return TweenPool::Get().NewCall(delay, std::move(call)).SetRealTime(realTime);
}

// With complete, the tweens jump to their end values and run their completions; without it they
// stop where they are.
int Tweens::Kill(const Object* target, bool complete) {
    return target ? TweenPool::Get().KillTarget(target->id(), complete) : 0;
}
// A paused tween gathers no elapsed time, so Play resumes it from the same point.
int Tweens::Pause(const Object* target) {
    return target ? TweenPool::Get().PauseTarget(target->id(), true) : 0;
}
int Tweens::Play(const Object* target) {
    return target ? TweenPool::Get().PauseTarget(target->id(), false) : 0;
}
// With playingOnly, a target whose tweens are all paused gives false.
bool Tweens::IsTweening(const Object* target, bool playingOnly) {
    return target && TweenPool::Get().IsTweening(target->id(), playingOnly);
}
void Tweens::KillAll(bool complete) {
    TweenPool::Get().KillAll(complete);
}
// A sequence counts as one, however many parts it has, and paused tweens are included.
int Tweens::ActiveCount() {
    return TweenPool::Get().ActiveCount();
}

} // namespace engine
