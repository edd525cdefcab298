#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCall.h"
#include "engine/tween/TweenValue.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine {

enum class PathType { Linear, CatmullRom };
enum class RotateMode {
    Fast,          // the shortest way round, never more than half a turn
    FastBeyond360, // exactly the difference between the angles, whole turns included
};

// The store of every tween. Slots are reused, and their vectors keep their capacity, so once the pool
// has grown to a game's usual load no frame allocates. Slots live in a deque: a callback that starts a
// tween never moves the slot whose callback is running.
class TweenPool {
public:
    using Getter = TweenValue (*)(Object* target);
    using Setter = void (*)(Object* target, const TweenValue& value);

    enum class Kind : uint8_t { Value, Path, Sequence, Call };
    enum class State : uint8_t { Free, Active, Dead };

    struct Part {
        uint32_t index;
        uint32_t generation;
        float at;
    };

    struct Slot {
        uint32_t generation = 1;
        State state = State::Free;
        Kind kind = Kind::Value;
        ObjectId target;  // what kill, pause and play by target look for
        ObjectId applyTo; // the object the value is read from and written to; its death ends the tween
        int32_t parent = -1;

        float delay = 0, duration = 0, elapsed = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = kDefaultEase;
        float overshoot = kDefaultOvershoot, period = kDefaultPeriod;
        bool realTime = false, speedBased = false, relative = false, paused = false;
        bool started = false, finished = false;
        int loopIndex = 0;

        int channels = 1;
        bool angle = false;
        RotateMode rotateMode = RotateMode::Fast;
        TweenValue start, end;
        Getter get = nullptr;
        Setter set = nullptr;
        std::function<TweenValue()> customGet;
        std::function<void(const TweenValue&)> customSet;

        PathType pathType = PathType::Linear;
        int resolution = 10;
        std::vector<Vector3> points;
        std::vector<float> lengths; // arc length at each sample, resolution samples per segment
        void MakePathRoom(size_t pointCount, size_t resolution) {
            points.reserve(pointCount);
            lengths.reserve((pointCount - 1) * resolution + 1);
        }

        std::vector<Part> parts;
        float lastAppendAt = 0;

        TweenCall onComplete, onUpdate;
    };

    static TweenPool& Get();

    Tween NewValue(const Object* target, int channels, Getter get, Setter set, TweenValue end,
                   float duration);
    Tween NewCustom(const Object* target, int channels, std::function<TweenValue()> get,
                    std::function<void(const TweenValue&)> set, TweenValue end, float duration);
    Tween NewPath(Object* target, Getter get, Setter set, const Vector3* points, size_t count, float duration,
                  PathType type, int resolution);
    Sequence NewSequence();
    Tween NewCall(float delay, TweenCall call);
    // Free slots with room for `paths` paths of `pointCount` points sampled `resolution` times a
    // segment, longer than a slot's usual room: a kind of shot that flies such paths asks for them as
    // it is made ahead, so that its flights allocate nothing. Slots that already have the room count.
    void MakePathRoomAhead(size_t paths, size_t pointCount, int resolution);
    void MakeAngle(Tween tween, RotateMode mode);

    // The slot behind a live handle, or null.
    Slot* Find(const Tween& tween);
    uint32_t IndexOf(const Tween& tween) const { return tween.index_; }
    void AddPart(const Tween& sequence, const Tween& part, float at, bool append);
    void Kill(uint32_t index, bool complete);

    // Runs every top-level tween by one frame.
    void Update(float deltaTime, float unscaledDeltaTime);

    // By target; the counts are of the tweens affected.
    int KillTarget(ObjectId target, bool complete);
    int PauseTarget(ObjectId target, bool paused);
    bool IsTweening(ObjectId target, bool playingOnly) const;
    void KillAll(bool complete);
    int ActiveCount() const;

private:
    enum class Outcome { Running, Finished, TargetGone };

    // A free slot; a path of `pathPoints` points (0: not a path) takes one that has room for it when
    // there is one.
    uint32_t Acquire(Kind kind, float duration, size_t pathPoints = 0, size_t resolution = 1);
    uint32_t MakeSlot(size_t pathPoints, size_t resolution);
    static bool HasPathRoom(const Slot& slot, size_t pathPoints, size_t resolution) {
        return slot.points.capacity() >= pathPoints &&
               slot.lengths.capacity() >= (pathPoints - 1) * resolution + 1;
    }
    // Puts the tween at `time` seconds after it began (its delay included).
    Outcome Goto(uint32_t index, float time, bool forceEnd);
    Outcome RunParts(uint32_t index, float position, bool forceEnd);
    bool Start(Slot& slot);
    bool Apply(Slot& slot, float eased, int loop);
    static float FullDuration(const Slot& slot);
    // Calls the completion; a top-level tween (or one being killed) then ends.
    void Finish(uint32_t index, bool end);
    void KillQuietly(uint32_t index);
    void Sweep();
    void EnsureHooked();

    std::deque<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roomyFree_; // free slots with room for longer paths than the usual
    std::vector<uint32_t> active_;    // top-level tweens in start order
    std::vector<uint32_t> dying_;
    bool updating_ = false;
    bool hooked_ = false;
};

} // namespace engine
