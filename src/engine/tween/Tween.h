#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCall.h"

#include <cstdint>
#include <functional>

namespace engine {

class Object;

enum class LoopType {
    Restart,     // every loop starts again from the start value
    Yoyo,        // every other loop runs backwards
    Incremental, // every loop carries on from where the last one ended
};

// A handle to a running tween or sequence. It reads as inactive once the tween has ended or was
// killed, so keeping one around after the fact is harmless; every call on an inactive handle does
// nothing. The settings are read when the tween starts (after its delay), so they can be chained
// right after creation in the same frame.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
    // A delay before the first loop, in the tween's own time (game or real).
    Tween& SetDelay(float seconds);
    // loops < 0 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real-time tweens run on unscaled time and go on while the game's time scale is 0.
    Tween& SetRealTime(bool realTime = true);
    // The duration given at creation becomes a speed in units (or degrees) per second; the duration is
    // worked out from the distance when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // The object that kill, pause and play by target find this tween under.
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(TweenCall call);
    Tween& OnUpdate(TweenCall call);

    // Ends the tween; with complete, it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    // One loop's duration, without the delay (known for speed-based tweens once they started).
    float Duration() const;
    // Seconds run since the start of the first loop, without the delay.
    float Elapsed() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenPool;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0; // 0 never names a live tween
};

} // namespace engine
