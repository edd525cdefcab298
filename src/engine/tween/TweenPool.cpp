/*
 * Keeps tweens in reusable slots and advances them once a frame. Each New function takes a slot
 * through Acquire and returns a handle of index and generation, which Find accepts while that
 * tween lives. Update passes each running top-level tween's elapsed time to Goto, which works out
 * the loop and the position in it, then writes a value through Apply or drives a sequence's parts
 * through RunParts. Killing only marks a slot dead and queues it; Sweep, held back while Update
 * runs, resets it for reuse, so callbacks may start and kill tweens in mid-pass.
 */
#include "engine/tween/TweenPool.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// The room every slot keeps for a path (points, and samples per segment), so that a path handed a
// slot allocates nothing unless it is longer than usual.
constexpr size_t kPathRoom = 16, kPathResolution = 10;

// u counts segments: 1.25 is a quarter of the way from p[1] to p[2]. At least two points are
// needed.
Vector3 PathPoint(const std::vector<Vector3>& p, PathType type, float u) {
    int last = static_cast<int>(p.size()) - 1;
    // At the very end u equals last, so the clamp keeps the final segment with f at 1: for four
    // points, u = 3 gives segment 2.
    int seg = std::clamp(static_cast<int>(u), 0, last - 1);
    float f = u - static_cast<float>(seg);
    const Vector3& a = p[seg];
    const Vector3& b = p[seg + 1];
    if (type == PathType::Linear)
        return Vector3::Lerp(a, b, f);
    // The ends repeat their own point as the outer control point, so the curve stops on them.
    const Vector3& before = seg > 0 ? p[seg - 1] : a;
    const Vector3& after = seg + 2 <= last ? p[seg + 2] : b;
    float f2 = f * f, f3 = f2 * f;
    // A Catmull-Rom cubic: the bracket is a * 2 at f = 0 and b * 2 at f = 1, so after halving the
    // curve passes through both points.
    return ((a * 2) + (b - before) * f + (before * 2 - a * 5 + b * 4 - after) * f2 +
            (a * 3 - before - b * 3 + after) * f3) *
           0.5f;
}
} // namespace

TweenPool& TweenPool::Get() {
    static TweenPool pool;
    return pool;
}

// Hooks only once, as a second hook would advance the tweens twice a frame.
void TweenPool::EnsureHooked() {
    if (hooked_)
        return;
    hooked_ = true;
    Application::AddHook(FramePhase::AfterUpdate,
                         [] { Get().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// The new slot is in no list yet; the caller puts it in active_ or roomyFree_. pathPoints must be
// at least 1, since the room for lengths is worked out from pathPoints - 1.
uint32_t TweenPool::MakeSlot(size_t pathPoints, size_t resolution) {
    auto index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back().MakePathRoom(pathPoints, resolution);
    // A slot stands at most once in each list, so they grow with the slots and never on their own:
    // a tween that starts or dies later, without a new slot, allocates nothing.
    for (std::vector<uint32_t>* list : {&active_, &dying_, &free_, &roomyFree_})
        if (list->capacity() < slots_.size())
            list->reserve(2 * slots_.size());
    return index;
}

uint32_t TweenPool::Acquire(Kind kind, float duration, size_t pathPoints, size_t resolution) {
    EnsureHooked();
    uint32_t index;
    // Only the last roomy slot is looked at. If it is too small, an ordinary slot is taken and
    // NewPath grows its vectors.
    if (pathPoints > kPathRoom && !roomyFree_.empty() &&
        HasPathRoom(slots_[roomyFree_.back()], pathPoints, resolution)) {
        index = roomyFree_.back();
        roomyFree_.pop_back();
    } else if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = MakeSlot(kPathRoom, kPathResolution);
    }
    Slot& s = slots_[index];
    s.state = State::Active;
    s.kind = kind;
    s.duration = std::max(0.f, duration);
    active_.push_back(index);
    return index;
}

Tween TweenPool::NewValue(const Object* target, int channels, Getter get, Setter set, TweenValue end,
                          float duration) {
    uint32_t i = Acquire(Kind::Value, duration);
    Slot& s = slots_[i];
    s.target = s.applyTo = target ? target->id() : ObjectId{};
    s.channels = channels;
    s.get = get;
    s.set = set;
    s.end = end;
    return {i, s.generation};
}

Tween TweenPool::NewCustom(const Object* target, int channels, std::function<TweenValue()> get,
                           std::function<void(const TweenValue&)> set, TweenValue end, float duration) {
    uint32_t i = Acquire(Kind::Value, duration);
    Slot& s = slots_[i];
    s.target = s.applyTo = target ? target->id() : ObjectId{};
    s.channels = channels;
    // get and set stay null, which is how Start and Apply know to use the custom functions.
    s.customGet = std::move(get);
    s.customSet = std::move(set);
    s.end = end;
    return {i, s.generation};
}

Tween TweenPool::NewPath(Object* target, Getter get, Setter set, const Vector3* points, size_t count,
                         float duration, PathType type, int resolution) {
    // A straight segment is measured by its end alone; a curve needs several short chords.
    const int samples = type == PathType::Linear ? 1 : std::max(1, resolution);
    // One more for the start point, added when the tween starts, and the arc lengths it samples then.
    uint32_t i = Acquire(Kind::Path, duration, count + 1, static_cast<size_t>(samples));
    Slot& s = slots_[i];
    s.target = s.applyTo = target ? target->id() : ObjectId{};
    s.get = get;
    s.set = set;
    s.channels = 3;
    s.pathType = type;
    s.resolution = samples;
    // A slot from free_ may have less room than this. Reserving now also lets Start insert the
    // start point without reallocating: 3 points at resolution 10 need room for 4 points and 31
    // lengths.
    s.MakePathRoom(count + 1, static_cast<size_t>(s.resolution));
    s.points.assign(points, points + count);
    return {i, s.generation};
}

void TweenPool::MakePathRoomAhead(size_t paths, size_t pointCount, int resolution) {
    const auto samples = static_cast<size_t>(std::max(1, resolution));
    size_t ready = static_cast<size_t>(std::count_if(roomyFree_.begin(), roomyFree_.end(), [&](uint32_t i) {
        return HasPathRoom(slots_[i], pointCount, samples);
    }));
    // With 5 paths asked for and 2 fitting slots already free, 3 are made.
    for (; ready < paths; ++ready)
        roomyFree_.push_back(MakeSlot(pointCount, samples));
}

Sequence TweenPool::NewSequence() {
    uint32_t i = Acquire(Kind::Sequence, 0);
    Slot& s = slots_[i];
    // Goto eases a sequence's position as a whole, so another ease would bend the clock of its
    // parts.
    s.ease = Ease::Linear;
    return {i, s.generation};
}

// A call is a tween of no length: Goto holds it until the delay is over, then reports it finished,
// and Finish runs the call as its completion.
Tween TweenPool::NewCall(float delay, TweenCall call) {
    uint32_t i = Acquire(Kind::Call, 0);
    Slot& s = slots_[i];
    s.delay = std::max(0.f, delay);
    s.onComplete = std::move(call);
    return {i, s.generation};
}

// Start reads these fields, so they must be set before the tween first moves.
void TweenPool::MakeAngle(Tween tween, RotateMode mode) {
    if (Slot* s = Find(tween)) {
        s->angle = true;
        s->rotateMode = mode;
    }
}

// The index alone proves nothing, since the slot may have been given to another tween; the
// generation tells them apart. Generation 0 is a handle to no tween.
TweenPool::Slot* TweenPool::Find(const Tween& tween) {
    if (tween.generation_ == 0 || tween.index_ >= slots_.size())
        return nullptr;
    Slot& s = slots_[tween.index_];
    return s.generation == tween.generation_ && s.state == State::Active ? &s : nullptr;
}

// Loops of 0 count as one, and the delay is waited once, not per loop: delay 0.5, duration 2 and 3
// loops make 6.5 seconds.
float TweenPool::FullDuration(const Slot& s) {
    if (s.loops < 0)
        return std::numeric_limits<float>::infinity();
    return s.delay + s.duration * static_cast<float>(std::max(1, s.loops));
}

void TweenPool::AddPart(const Tween& sequence, const Tween& part, float at, bool append) {
    Slot* seq = Find(sequence);
    Slot* p = Find(part);
    // Refused once the sequence has started, as Start sorts the parts only once, and for a part
    // that is dead, has a parent or is the sequence itself. A part handle of generation 0 passes,
    // as a gap.
    if (!seq || seq->started || (part.generation_ != 0 && (!p || p->parent >= 0 || p == seq)))
        return;
    if (append)
        seq->lastAppendAt = at;
    if (!p) {
        // A gap only stretches the sequence: a length of 2 with a gap ending at 3 becomes 3.
        seq->duration = std::max(seq->duration, at);
        return;
    }
    // From here the sequence drives the part: Update skips slots with a parent, and Sweep drops
    // them from active_.
    p->parent = static_cast<int32_t>(sequence.index_);
    seq->parts.push_back({part.index_, part.generation_, at});
    seq->duration = std::max(seq->duration, at + FullDuration(*p));
}

// Runs on the first step past the delay, so the start value is the one the object has then, not
// when the tween was made. False means that the object is gone.
bool TweenPool::Start(Slot& s) {
    Object* o = nullptr;
    if (s.applyTo.generation != 0 && !(o = Object::Resolve(s.applyTo)))
        return false;
    s.started = true;
    switch (s.kind) {
    case Kind::Value: {
        s.start = s.get ? s.get(o) : s.customGet();
        // The order matters: the end is made absolute, then turned the short way, and only then
        // measured for speed. From 350 to 10, Fast makes the end 370.
        if (s.relative)
            for (int c = 0; c < s.channels; ++c)
                s.end.c[c] += s.start.c[c];
        if (s.angle && s.rotateMode == RotateMode::Fast)
            s.end.c[0] = s.start.c[0] + Mathf::DeltaAngle(s.start.c[0], s.end.c[0]);
        if (s.speedBased) {
            float d2 = 0;
            for (int c = 0; c < s.channels; ++c)
                d2 += (s.end.c[c] - s.start.c[c]) * (s.end.c[c] - s.start.c[c]);
            // Until now a speed-based tween's duration held its speed: a distance of 5 at 2.5 a
            // second becomes 2 seconds.
            s.duration = s.duration > 0 ? std::sqrt(d2) / s.duration : 0;
        }
        break;
    }
    case Kind::Path: {
        s.points.insert(s.points.begin(), s.get(o).As<Vector3>());
        if (s.relative)
            for (size_t k = 1; k < s.points.size(); ++k)
                s.points[k] += s.points[0];
        s.lengths.clear();
        s.lengths.push_back(0);
        Vector3 previous = s.points[0];
        // Three points at resolution 10 give 20 samples and, with the leading 0, 21 lengths.
        size_t samples = (s.points.size() - 1) * static_cast<size_t>(s.resolution);
        for (size_t k = 1; k <= samples; ++k) {
            Vector3 here = PathPoint(s.points, s.pathType, static_cast<float>(k) / s.resolution);
            s.lengths.push_back(s.lengths.back() + Vector3::Distance(previous, here));
            previous = here;
        }
        if (s.speedBased)
            s.duration = s.duration > 0 ? s.lengths.back() / s.duration : 0;
        break;
    }
    case Kind::Sequence:
        // Parts run in the order of their ends, so completions fire in time order and a part that
        // follows another on the same property starts from where that one ended.
        for (size_t a = 1; a < s.parts.size(); ++a) {
            // An insertion sort in place; parts that end together keep the order they were added
            // in.
            Part key = s.parts[a];
            float keyEnd = key.at + FullDuration(slots_[key.index]);
            size_t b = a;
            for (; b > 0 && s.parts[b - 1].at + FullDuration(slots_[s.parts[b - 1].index]) > keyEnd; --b)
                s.parts[b] = s.parts[b - 1];
            s.parts[b] = key;
        }
        break;
    case Kind::Call:
        break;
    }
    return true;
}

// The object is resolved at every step, since it may have been destroyed after the last one.
bool TweenPool::Apply(Slot& s, float eased, int loop) {
    Object* o = nullptr;
    if (s.applyTo.generation != 0 && !(o = Object::Resolve(s.applyTo)))
        return false;
    if (s.kind == Kind::Path) {
        // The end is hit exactly, whatever the rounding of the arc lengths.
        if (eased >= 1) {
            s.set(o, TweenValue::Of(s.points.back()));
            return true;
        }
        float total = s.lengths.back();
        float want = Mathf::Clamp01(eased) * total;
        // Turns distance into a sample, for an even speed along the path. With lengths 0, 2, 6 at
        // resolution 1, a want of 3 gives k = 1, f = 0.25 and u = 1.25.
        auto it = std::upper_bound(s.lengths.begin(), s.lengths.end(), want);
        size_t above = static_cast<size_t>(it - s.lengths.begin());
        // When no length is greater than want, the cap keeps k + 1 in range. A path of no length
        // thus ends up on its last point, through f = 1.
        size_t k = std::min(above > 0 ? above - 1 : 0, s.lengths.size() - 2);
        float span = s.lengths[k + 1] - s.lengths[k];
        float f = span > 0 ? Mathf::Clamp01((want - s.lengths[k]) / span) : 1.f;
        float u = (static_cast<float>(k) + f) / static_cast<float>(s.resolution);
        s.set(o, TweenValue::Of(PathPoint(s.points, s.pathType, u)));
        return true;
    }
    // Incremental loops go on from where the last one ended: from 0 to 10, halfway through loop 2,
    // progress is 2.5 and the value 25.
    float progress = eased + (s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f);
    TweenValue v;
    for (int c = 0; c < s.channels; ++c)
        v.c[c] = s.start.c[c] + (s.end.c[c] - s.start.c[c]) * progress;
    if (s.set)
        s.set(o, v);
    else
        s.customSet(v);
    return true;
}

TweenPool::Outcome TweenPool::Goto(uint32_t index, float time, bool forceEnd) {
    Slot& s = slots_[index];
    // A part's time is negative until its sequence reaches it, so this test holds it back too.
    if (!forceEnd && time < s.delay)
        return Outcome::Running;
    if (!s.started && !Start(s))
        return Outcome::TargetGone;
    float t = std::max(0.f, time - s.delay);
    // Read after Start, which may have turned a speed into a duration.
    float d = s.duration;
    bool forever = s.loops < 0;
    int loops = std::max(1, s.loops);
    int loop = 0;
    float local = 1;
    bool finished = true;
    if (forceEnd) {
        // An endless tween is taken to the end of the loop it is in.
        loop = forever ? s.loopIndex : loops - 1;
    } else if (d > 0) {
        // With duration 2 and 3 loops, t = 5 is loop 2 at 0.5, while t = 6 finishes at the end of
        // loop 2. With no duration this is skipped, so nothing is divided by 0 and finished stays
        // true.
        loop = static_cast<int>(std::floor(t / d));
        finished = !forever && loop >= loops;
        if (finished)
            loop = loops - 1;
        else
            local = t / d - static_cast<float>(loop);
    } else if (!forever) {
        loop = loops - 1;
    }
    // Odd loops run backwards, so a yoyo of two loops finishes on its start value.
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1)
        local = 1 - local;

    switch (s.kind) {
    case Kind::Value:
    case Kind::Path:
        if (!Apply(s, EaseValue(s.ease, local, s.overshoot, s.period), loop))
            return Outcome::TargetGone;
        break;
    case Kind::Sequence: {
        if (loop != s.loopIndex) {
            // Whatever the last loop still owed (completions, calls) happens before the restart.
            if (RunParts(index, s.duration, false) == Outcome::TargetGone)
                return Outcome::TargetGone;
            // A callback may have killed the sequence; Running makes the caller leave the dead
            // slot alone.
            if (s.state != State::Active)
                return Outcome::Running;
            // Only finished is cleared. started stays set, so parts replay between the start and
            // end values of their first run.
            for (Part& part : s.parts)
                slots_[part.index].finished = false;
            s.loopIndex = loop;
        }
        float position = EaseValue(s.ease, local, s.overshoot, s.period) * d;
        if (RunParts(index, position, forceEnd) == Outcome::TargetGone)
            return Outcome::TargetGone;
        break;
    }
    case Kind::Call:
        break;
    }
    s.loopIndex = loop;
    if (s.onUpdate && s.state == State::Active)
        s.onUpdate();
    return finished ? Outcome::Finished : Outcome::Running;
}

TweenPool::Outcome TweenPool::RunParts(uint32_t index, float position, bool forceEnd) {
    for (size_t k = 0; k < slots_[index].parts.size(); ++k) {
        Part part = slots_[index].parts[k];
        Slot& c = slots_[part.index];
        // Skips a part that was killed on its own, and one whose completion has already run in
        // this loop.
        if (c.generation != part.generation || c.state != State::Active || c.finished)
            continue;
        Outcome o = Goto(part.index, position - part.at, forceEnd);
        if (o == Outcome::TargetGone)
            return o;
        if (o == Outcome::Finished && c.state == State::Active)
            Finish(part.index, false);
        if (slots_[index].state != State::Active)
            break;
    }
    return Outcome::Running;
}

void TweenPool::Finish(uint32_t index, bool end) {
    Slot& s = slots_[index];
    // A finished part keeps its slot and its completion, because the sequence's next loop plays it
    // again.
    if (s.parent >= 0 && !end) {
        s.finished = true;
        if (s.onComplete)
            s.onComplete();
        return;
    }
    // Ended first, so a completion that starts a new tween on the same target is not killed with it.
    TweenCall call = std::move(s.onComplete);
    KillQuietly(index);
    if (call)
        call();
}

void TweenPool::KillQuietly(uint32_t index) {
    Slot& s = slots_[index];
    if (s.state != State::Active)
        return;
    s.state = State::Dead;
    // Makes the tween's handles stale at once, skipping 0, which stands for no tween.
    ++s.generation;
    if (s.generation == 0)
        s.generation = 1;
    // Only queued, as the slot may own the callback that is running now.
    dying_.push_back(index);
    for (const Part& part : s.parts)
        if (slots_[part.index].generation == part.generation)
            KillQuietly(part.index);
}

void TweenPool::Kill(uint32_t index, bool complete) {
    Slot& s = slots_[index];
    if (s.state != State::Active)
        return;
    if (!complete) {
        KillQuietly(index);
        return;
    }
    // Sets the end values before the completion runs. If the target is gone, the tween ends
    // without its completion.
    if (Goto(index, FullDuration(s), true) == Outcome::TargetGone) {
        KillQuietly(index);
        return;
    }
    if (slots_[index].state == State::Active)
        Finish(index, true);
}

void TweenPool::Update(float deltaTime, float unscaledDeltaTime) {
    Sweep();
    updating_ = true;
    // Tweens started by callbacks during this pass begin next frame.
    size_t count = active_.size();
    // By index, as callbacks may append to active_ and move its storage. Slots killed in this pass
    // are not reused before the last Sweep, so i still means the same tween.
    for (size_t k = 0; k < count; ++k) {
        uint32_t i = active_[k];
        Slot& s = slots_[i];
        if (s.state != State::Active || s.parent >= 0 || s.paused)
            continue;
        s.elapsed += s.realTime ? unscaledDeltaTime : deltaTime;
        Outcome o = Goto(i, s.elapsed, false);
        if (o == Outcome::TargetGone)
            KillQuietly(i);
        else if (o == Outcome::Finished && s.state == State::Active)
            Finish(i, true);
    }
    updating_ = false;
    Sweep();
}

void TweenPool::Sweep() {
    if (updating_)
        return;
    for (uint32_t i : dying_) {
        Slot& s = slots_[i];
        uint32_t generation = s.generation;
        // The vectors are taken out and put back empty, so their capacity survives the reset that
        // releases the callbacks.
        std::vector<Vector3> points = std::move(s.points);
        std::vector<float> lengths = std::move(s.lengths);
        std::vector<Part> parts = std::move(s.parts);
        points.clear();
        lengths.clear();
        parts.clear();
        s = Slot{};
        s.generation = generation;
        s.points = std::move(points);
        s.lengths = std::move(lengths);
        s.parts = std::move(parts);
        (s.points.capacity() > kPathRoom ? roomyFree_ : free_).push_back(i);
    }
    dying_.clear();
    // Done in the same sweep as the freeing, so a slot is out of active_ before Acquire can hand
    // it out again.
    std::erase_if(active_, [this](uint32_t i) {
        const Slot& s = slots_[i];
        return s.state != State::Active || s.parent >= 0;
    });
}

// Parts are matched too: one killed alone leaves its sequence running, and RunParts skips it.
int TweenPool::KillTarget(ObjectId target, bool complete) {
    int count = 0;
    size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i)
        if (slots_[i].state == State::Active && slots_[i].target == target && target.generation != 0) {
            Kill(static_cast<uint32_t>(i), complete);
            ++count;
        }
    return count;
}

// Tweens already in the asked state are counted as well.
int TweenPool::PauseTarget(ObjectId target, bool paused) {
    int count = 0;
    for (Slot& s : slots_)
        if (s.state == State::Active && s.target == target && target.generation != 0) {
            s.paused = paused;
            ++count;
        }
    return count;
}

bool TweenPool::IsTweening(ObjectId target, bool playingOnly) const {
    if (target.generation == 0)
        return false;
    for (const Slot& s : slots_)
        if (s.state == State::Active && s.target == target && (!playingOnly || !s.paused))
            return true;
    return false;
}

void TweenPool::KillAll(bool complete) {
    size_t n = slots_.size();
    // Parts are left to their sequence, which kills them with itself.
    for (size_t i = 0; i < n; ++i)
        if (slots_[i].state == State::Active && slots_[i].parent < 0)
            Kill(static_cast<uint32_t>(i), complete);
    Sweep();
}

int TweenPool::ActiveCount() const {
    // Until the next Sweep, active_ may still hold dead tweens and newly joined parts, so both are
    // filtered out here.
    int count = 0;
    for (uint32_t i : active_)
        if (slots_[i].state == State::Active && slots_[i].parent < 0)
            ++count;
    return count;
}

} // namespace engine
