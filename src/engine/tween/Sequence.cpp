/*
 * Builds a sequence's timeline in its TweenPool slot, which the handle looks up by itself being
 * passed to Find. The slot's duration is the time at which the next appended part starts, and
 * lastAppendAt the time at which a joined one does. Negative times and intervals count as 0.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenPool.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    auto& pool = TweenPool::Get();
    if (auto* s = pool.Find(*this))
        pool.AddPart(*this, tween, s->duration, true);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto& pool = TweenPool::Get();
    if (auto* s = pool.Find(*this))
        pool.AddPart(*this, tween, s->lastAppendAt, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenPool::Get().AddPart(*this, tween, std::max(0.f, atSeconds), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto& pool = TweenPool::Get();
    // lastAppendAt stays as it is, so a Join after the interval still starts with the last
    // appended tween.
    if (auto* s = pool.Find(*this); s && !s->started)
        s->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto& pool = TweenPool::Get();
    auto* s = pool.Find(*this);
    if (!s || s->started)
        return *this;
    seconds = std::max(0.f, seconds);
    // Parts and both markers shift together, so later Append and Join calls still line up: with
    // 0.5 seconds prepended, a part at 1 moves to 1.5.
    for (auto& part : s->parts)
        part.at += seconds;
    s->duration += seconds;
    s->lastAppendAt += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCall call) {
    auto& pool = TweenPool::Get();
    if (auto* s = pool.Find(*this))
        pool.AddPart(*this, pool.NewCall(0, std::move(call)), s->duration, false);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCall call) {
    auto& pool = TweenPool::Get();
    // Checked first so that no call is created for a sequence that has ended.
    if (pool.Find(*this))
        pool.AddPart(*this, pool.NewCall(0, std::move(call)), std::max(0.f, atSeconds), false);
    return *this;
}

} // namespace engine
