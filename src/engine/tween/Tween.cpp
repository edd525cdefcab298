/*
 * Resolves a tween handle, an index and a generation, to its TweenPool slot on every use; a null
 * slot means the tween is no longer live. Setters go through Set, which changes a live slot and
 * returns the handle for chaining either way. Delay, loops, speed-based and relative settings are
 * refused once the tween has started, while ease, callbacks, target and pause can still change.
 */
#include "engine/tween/Tween.h"

#include "engine/object/Object.h"
#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace engine {

namespace {
template <typename F> Tween& Set(Tween& tween, F&& change) {
    if (auto* s = TweenPool::Get().Find(tween))
        change(*s);
    return tween;
}
} // namespace

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    return Set(*this, [&](TweenPool::Slot& s) {
        s.ease = ease;
        s.overshoot = overshoot;
        s.period = period;
    });
}

Tween& Tween::SetDelay(float seconds) {
    return Set(*this, [&](TweenPool::Slot& s) {
        if (!s.started)
            s.delay = std::max(0.f, seconds);
    });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return Set(*this, [&](TweenPool::Slot& s) {
        if (s.started)
            return;
        // Any negative count is stored as -1, and 0 becomes 1.
        s.loops = loops < 0 ? -1 : std::max(1, loops);
        s.loopType = type;
    });
}

Tween& Tween::SetRealTime(bool realTime) {
    return Set(*this, [&](TweenPool::Slot& s) { s.realTime = realTime; });
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    return Set(*this, [&](TweenPool::Slot& s) {
        if (!s.started)
            s.speedBased = speedBased;
    });
}

Tween& Tween::SetRelative(bool relative) {
    return Set(*this, [&](TweenPool::Slot& s) {
        if (!s.started)
            s.relative = relative;
    });
}

Tween& Tween::SetTarget(const Object* target) {
    // Storing the id instead of the pointer leaves nothing to dangle when the target is destroyed;
    // null clears the target.
    return Set(*this, [&](TweenPool::Slot& s) { s.target = target ? target->id() : ObjectId{}; });
}

Tween& Tween::OnComplete(TweenCall call) {
    return Set(*this, [&](TweenPool::Slot& s) { s.onComplete = std::move(call); });
}

Tween& Tween::OnUpdate(TweenCall call) {
    return Set(*this, [&](TweenPool::Slot& s) { s.onUpdate = std::move(call); });
}

void Tween::Kill(bool complete) {
    // The pool's Kill takes a bare index, so the generation has to be checked here, or a stale
    // handle could end another tween in the same slot.
    if (TweenPool::Get().Find(*this))
        TweenPool::Get().Kill(index_, complete);
}

void Tween::Pause() {
    Set(*this, [](TweenPool::Slot& s) { s.paused = true; });
}

void Tween::Play() {
    Set(*this, [](TweenPool::Slot& s) { s.paused = false; });
}

bool Tween::IsActive() const {
    return TweenPool::Get().Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    auto* s = TweenPool::Get().Find(*this);
    // A tween still waiting out its delay counts as playing.
    return s && !s->paused;
}

float Tween::Duration() const {
    auto* s = TweenPool::Get().Find(*this);
    // Until a speed-based tween starts, the slot's duration holds a speed, so 0 is returned
    // instead.
    return s && (s->started || !s->speedBased) ? s->duration : 0.f;
}

float Tween::Elapsed() const {
    auto* s = TweenPool::Get().Find(*this);
    // elapsed includes the delay: 0.3 seconds into a delay of 0.5 the difference is -0.2, reported
    // as 0.
    return s ? std::max(0.f, s->elapsed - s->delay) : 0.f;
}

} // namespace engine
