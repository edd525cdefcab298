#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and calls. Appended parts follow one another; a joined part starts
// with the last appended one; an inserted part starts at a set time. The parts belong to the
// sequence from then on (they are driven, paused and killed with it). Completions and calls fire in
// the order of their times, ties in the order they were added.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCall call);
    Sequence& InsertCallback(float atSeconds, TweenCall call);

    Sequence& SetEase(Ease ease) { return Same(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Same(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Same(Tween::SetLoops(loops, type));
    }
    Sequence& SetRealTime(bool realTime = true) { return Same(Tween::SetRealTime(realTime)); }
    Sequence& SetTarget(const Object* target) { return Same(Tween::SetTarget(target)); }
    Sequence& OnComplete(TweenCall call) { return Same(Tween::OnComplete(std::move(call))); }
    Sequence& OnUpdate(TweenCall call) { return Same(Tween::OnUpdate(std::move(call))); }

private:
    friend class TweenPool;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
    Sequence& Same(Tween&) { return *this; }
};

} // namespace engine
