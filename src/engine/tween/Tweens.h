#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenPool.h"

#include <functional>
#include <span>
#include <type_traits>

namespace engine {

class Transform;
class SpriteRenderer;
class RectTransform;
class CanvasGroup;
class Graphic;

// Making tweens and finding them by target. Tweens run after Update and the routines, in game time
// unless set to real time. A tween whose object is destroyed ends quietly: no more writes, no
// completion call.
class Tweens {
public:
    // The generic core: tweens a float, Vector2, Vector3 or Color property of an object through its
    // getter and setter member functions, so every typed tween below is one line:
    //   Tweens::Property<&Transform::localScale, &Transform::setLocalScale>(t, {2, 2, 1}, 0.3f);
    template <auto Getter, auto Setter, typename T, typename V>
    static Tween Property(T* target, V end, float duration) {
        using Value = std::decay_t<decltype((std::declval<T*>()->*Getter)())>;
        return TweenPool::Get().NewValue(
            target, TweenValue::Channels<Value>(),
            [](Object* o) { return TweenValue::Of((static_cast<T*>(o)->*Getter)()); },
            [](Object* o, const TweenValue& v) { (static_cast<T*>(o)->*Setter)(v.As<Value>()); },
            TweenValue::Of(static_cast<Value>(end)), duration);
    }
    // The same for a public field (a renderer's colour).
    template <auto Field, typename T, typename V> static Tween FieldOf(T* target, V end, float duration) {
        using Value = std::decay_t<decltype(std::declval<T*>()->*Field)>;
        return TweenPool::Get().NewValue(
            target, TweenValue::Channels<Value>(),
            [](Object* o) { return TweenValue::Of(static_cast<T*>(o)->*Field); },
            [](Object* o, const TweenValue& v) { static_cast<T*>(o)->*Field = v.As<Value>(); },
            TweenValue::Of(static_cast<Value>(end)), duration);
    }
    // Any value through functions; with a target the tween can be found by it and ends when it dies.
    template <typename V>
    static Tween To(std::function<V()> get, std::function<void(V)> set, V end, float duration,
                    const Object* target = nullptr) {
        return TweenPool::Get().NewCustom(
            target, TweenValue::Channels<V>(), [get = std::move(get)] { return TweenValue::Of(get()); },
            [set = std::move(set)](const TweenValue& v) { set(v.As<V>()); }, TweenValue::Of(end), duration);
    }

    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween MoveX(Transform* t, float x, float duration);
    static Tween MoveY(Transform* t, float y, float duration);
    static Tween LocalMove(Transform* t, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* t, float x, float duration);
    static Tween LocalMoveY(Transform* t, float y, float duration);
    // Through the points, starting from where the object is; constant speed along the curve.
    // resolution is the number of samples per segment used to measure a Catmull-Rom curve.
    static Tween Path(Transform* t, std::span<const Vector3> points, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
    static Tween LocalPath(Transform* t, std::span<const Vector3> points, float duration,
                           PathType type = PathType::Linear, int resolution = 10);
    // Room for `paths` paths of `pointCount` points at once, made now: see TweenPool::MakePathRoomAhead.
    static void MakePathRoomAhead(size_t paths, size_t pointCount, int resolution);
    static Tween Rotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration) {
        return Scale(t, Vector3{to, to, to}, duration);
    }

    static Tween Size(RectTransform* rect, Vector2 sizeDelta, float duration);
    static Tween AnchorPos(RectTransform* rect, Vector2 anchoredPosition, float duration);

    static Tween Fade(SpriteRenderer* sprite, float alpha, float duration);
    static Tween ColorTo(SpriteRenderer* sprite, Color to, float duration);
    // Images and texts.
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween ColorTo(Graphic* graphic, Color to, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);

    // A call after a delay (a tween with nothing to animate).
    static Tween DelayedCall(float delay, TweenCall call, bool realTime = false);
    static Sequence NewSequence() { return TweenPool::Get().NewSequence(); }

    // Every tween made for the target (or given it with SetTarget), parts of sequences included;
    // the counts are of the tweens affected.
    static int Kill(const Object* target, bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target, bool playingOnly = false);
    static void KillAll(bool complete = false);
    static int ActiveCount();
};

} // namespace engine
