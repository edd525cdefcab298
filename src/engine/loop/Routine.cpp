/*
 * Runs coroutines as tasks that sleep until a pass of the frame loop finds their wait over, and
 * runs delayed calls by name. Start takes a task from the free list and resumes it at once; when
 * the routine waits, Park records the kind and the start of the wait, and RunPass later resumes
 * the tasks that are due. A nested routine shares its parent's task and hands control back when it
 * ends. Tasks are also linked into a list on their owner, so that StopAllOf can end them together.
 * The state is shared and unlocked, so calls belong on one thread.
 */
#include "engine/loop/Routine.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/Component.h"
#include "engine/object/LiveSet.h"

#include <memory>
#include <vector>

namespace engine {

namespace detail {

struct Task {
    Routine routine;
    // The innermost routine, the one to resume; routine above is the outermost and owns the whole
    // task.
    std::coroutine_handle<> leaf;
    ObjectId ownerId;
    Component* owner = nullptr; // valid while the task is linked; the owner unlinks on death
    Task* prevOfOwner = nullptr;
    Task* nextOfOwner = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;
    detail::Condition condition;
    // The frame and the pass in which the wait began, so that a wait does not end in the one that
    // started it.
    int64_t beganFrame = 0;
    uint64_t beganPass = 0;
    uint64_t serial = 0; // 0: free slot
    size_t place = 0;    // in the scheduler's list of tasks
    bool running = false;
    bool stopped = false;
};

} // namespace detail

using detail::Task;

namespace {

struct InvokeEntry {
    ObjectId owner;
    std::string name;
    double at = 0;
    float repeatRate = 0;
    std::function<void()> call;
    bool cancelled = false;
};

// A match keeps a few hundred routines alive at its busiest; tasks for them are made up front, so that
// starting one in the middle of play does not allocate.
constexpr size_t kPreparedTasks = 1024;
constexpr size_t kPreparedInvokes = 64;

// The passes that end waits: the frame pass ends the waits for a frame, for time and for a condition.
enum Pass { kFramePass, kEndOfFramePass, kFixedPass, kPassCount };

Pass PassOf(WaitKind kind) {
    switch (kind) {
    case WaitKind::EndOfFrame:
        return kEndOfFramePass;
    case WaitKind::FixedUpdate:
        return kFixedPass;
    default:
        return kFramePass;
    }
}

struct Scheduler {
    Scheduler() {
        tasks.reserve(kPreparedTasks);
        freeTasks.reserve(kPreparedTasks);
        for (size_t i = 0; i < kPreparedTasks; ++i)
            freeTasks.push_back(NewTask());
        for (LiveSet& pass : waiting)
            pass.Grow(kPreparedTasks);
        invokes.reserve(kPreparedInvokes);
    }
    Task* NewTask() {
        Task* t = tasks.emplace_back(std::make_unique<Task>()).get();
        // The place is the index in tasks and the key in the waiting sets. It stays valid because
        // tasks are never removed, just reused.
        t->place = tasks.size() - 1;
        return t;
    }
    // The task waits for nothing now (Unwait) or for the given wait (Wait).
    void Unwait(Task* t) {
        // The old kind selects the set to clear, so the bit must go before the kind is
        // overwritten.
        if (t->wait != WaitKind::None)
            waiting[PassOf(t->wait)].Reset(t->place);
        t->wait = WaitKind::None;
    }
    void Wait(Task* t, WaitKind kind) {
        Unwait(t);
        t->wait = kind;
        waiting[PassOf(kind)].Set(t->place);
    }
    std::vector<std::unique_ptr<Task>> tasks;
    std::vector<Task*> freeTasks;
    // Which tasks wait for each pass, so that a pass visits only those, in the order of the list.
    LiveSet waiting[kPassCount];
    std::vector<InvokeEntry> invokes;
    uint64_t nextSerial = 1;
    uint64_t passSerial = 1;
    size_t live = 0;
    bool hasStopped = false;
};

Scheduler& TheScheduler() {
    static Scheduler s;
    return s;
}

void Link(Task* t, Component* owner) {
    t->owner = owner;
    t->ownerId = owner ? owner->id() : ObjectId{};
    if (!owner)
        return;
    // The head pointer lives in the component. New tasks go in front, and the links both ways let
    // Unlink take one out without a search.
    Task*& head = RoutineScheduler::RoutineListOf(owner);
    t->nextOfOwner = head;
    if (head)
        head->prevOfOwner = t;
    head = t;
}

void Unlink(Task* t) {
    if (!t->owner)
        return;
    if (t->prevOfOwner)
        t->prevOfOwner->nextOfOwner = t->nextOfOwner;
    else
        RoutineScheduler::RoutineListOf(t->owner) = t->nextOfOwner;
    if (t->nextOfOwner)
        t->nextOfOwner->prevOfOwner = t->prevOfOwner;
    t->prevOfOwner = t->nextOfOwner = nullptr;
    t->owner = nullptr;
}

void Release(Task* t) {
    Unlink(t);
    // Destroys the coroutine's frame and its locals, so the task must not be in the middle of a
    // resume.
    t->routine = Routine();
    t->condition = {};
    t->leaf = {};
    TheScheduler().Unwait(t);
    // Zero makes handles to this task report that it is no longer running.
    t->serial = 0;
    t->stopped = false;
    TheScheduler().freeTasks.push_back(t);
    --TheScheduler().live;
}

void LogError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

// Resumes a task's innermost routine and cleans up when the routine has ended or was stopped meanwhile.
void Resume(Task* t) {
    // The old wait is cleared before resuming, because the routine may park itself again during
    // the call and clearing afterwards would erase the new wait.
    TheScheduler().Unwait(t);
    t->condition = {};
    // While this is set, Stop and StopAllOf just mark the task, as destroying a frame that is
    // executing would be fatal; the release then happens below.
    t->running = true;
    t->leaf.resume();
    t->running = false;
    auto& promise = t->routine.handle().promise();
    if (t->routine.done() && promise.error)
        LogError(promise.error);
    if (t->stopped || t->routine.done())
        Release(t);
}

// The clocks as a pass reads them: they stand still while it runs.
struct RoutineNow {
    int64_t frame;
    double time, unscaledTime;
    static RoutineNow Read() {
        return {Time::frameCount(), Time::timeAsDouble(), Time::unscaledTimeAsDouble()};
    }
};

bool Due(const Task* t, WaitKind phase, uint64_t pass, const RoutineNow& now) {
    switch (t->wait) {
    case WaitKind::NextFrame:
        return phase == WaitKind::NextFrame && t->beganFrame < now.frame;
    case WaitKind::GameSeconds:
        // A wait of 0.5 s begun at time 10 ends in the first later frame whose time reaches 10.5,
        // less the tolerance for rounding. Even a wait of zero seconds lasts until the next frame.
        return phase == WaitKind::NextFrame && t->beganFrame < now.frame && now.time + 1e-6 >= t->until;
    case WaitKind::RealSeconds:
        return phase == WaitKind::NextFrame && t->beganFrame < now.frame &&
               now.unscaledTime + 1e-6 >= t->until;
    case WaitKind::Condition:
        return phase == WaitKind::NextFrame && t->beganFrame < now.frame && t->condition();
    case WaitKind::EndOfFrame:
        // A task that parks during pass 7 is stamped 7 and is passed over until a later pass of
        // its kind, so a loop that waits here runs once a pass.
        return phase == WaitKind::EndOfFrame && t->beganPass < pass;
    case WaitKind::FixedUpdate:
        return phase == WaitKind::FixedUpdate && t->beganPass < pass;
    case WaitKind::None:
        return false;
    }
    return false;
}

void RunPass(WaitKind phase) {
    auto& s = TheScheduler();
    // Raised before any task is resumed, so that waits begun during this pass carry its number.
    uint64_t pass = ++s.passSerial;
    const RoutineNow now = RoutineNow::Read();
    // Tasks appended during the pass lie beyond this count. The list may grow meanwhile, but the
    // tasks themselves do not move.
    size_t count = s.tasks.size();
    const LiveSet& waiting = s.waiting[PassOf(phase)];
    waiting.ForEach(count, [&](size_t i) {
        Task* t = s.tasks[i].get();
        if (t->serial == 0 || t->running || t->stopped)
            return;
        if (Due(t, phase, pass, now))
            Resume(t);
    });
}

} // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation)
        return next;
    // An outermost routine has nobody to continue, so control returns to the resume call in
    // Resume.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        // The source is left empty, so the frame has one owner and is destroyed once.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    if (child.promise().task)
        child.promise().task->leaf = child;
    // Returning the child starts it at once in the parent's place, and its end brings the parent
    // back through continuation.
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    // An error climbs one level at a time until a parent catches it; one that leaves the outermost
    // routine is logged by Resume.
    if (child && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

bool RoutineHandle::running() const {
    // Tasks are reused, so the pointer alone proves nothing: a handle with serial 5 is stale once
    // the same task has been started again as 9.
    return task_ && task_->serial == serial_ && !task_->stopped;
}

void detail::Park(Routine::Handle h, WaitKind kind, double duration, Condition condition) {
    Task* t = h.promise().task;
    if (!t)
        return;
    // After a child has ended, leaf still names that child, so the routine that waits now must put
    // itself here.
    t->leaf = h;
    TheScheduler().Wait(t, kind);
    t->beganFrame = Time::frameCount();
    t->beganPass = TheScheduler().passSerial;
    if (kind == WaitKind::GameSeconds)
        t->until = Time::timeAsDouble() + duration;
    if (kind == WaitKind::RealSeconds)
        t->until = Time::unscaledTimeAsDouble() + duration;
    t->condition = condition;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid() || routine.done())
        return {};
    auto& s = TheScheduler();
    Task* t;
    if (!s.freeTasks.empty()) {
        t = s.freeTasks.back();
        s.freeTasks.pop_back();
    } else {
        t = s.NewTask();
    }
    ++s.live;
    t->serial = s.nextSerial++;
    t->routine = std::move(routine);
    // Set before the first resume, since Park and nested routines find their task through the
    // promise.
    t->routine.handle().promise().task = t;
    t->leaf = t->routine.handle_;
    Link(t, owner);
    // Made before the resume, because a routine that ends without waiting is released there and
    // its serial is then 0. The caller then gets a handle that is not running.
    RoutineHandle handle(t, t->serial);
    Resume(t);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
    if (!handle.running())
        return;
    Task* t = handle.task_;
    // Emptied before the release, which destroys the routine's frame, in case the handle itself
    // lives in that frame.
    handle = {};
    if (t->running)
        t->stopped = true; // it ends at its next wait
    else
        Release(t);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    // Both branches take the head off the list, which is what ends this loop.
    while (Task* t = RoutineScheduler::RoutineListOf(owner)) {
        if (t->running) {
            // A routine that stops its own owner's routines ends at its next wait.
            t->stopped = true;
            Unlink(t);
        } else {
            Release(t);
        }
    }
}

void RoutineScheduler::Invoke(Component* owner, std::string name, float delay, float repeatRate,
                              std::function<void()> call) {
    TheScheduler().invokes.push_back(
        {owner->id(), std::move(name), Time::timeAsDouble() + delay, repeatRate, std::move(call), false});
}

void RoutineScheduler::CancelInvoke(Component* owner, std::string_view name) {
    // Entries are just marked, because this may be called from inside a delayed call while
    // RunFramePass walks the list; that pass erases them at its end. An empty name matches all of
    // the owner's entries.
    for (auto& e : TheScheduler().invokes)
        if (e.owner == owner->id() && (name.empty() || e.name == name))
            e.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) {
    for (auto& e : TheScheduler().invokes)
        if (!e.cancelled && e.owner == owner->id() && (name.empty() || e.name == name))
            return true;
    return false;
}

void RoutineScheduler::RunFramePass() {
    RunPass(WaitKind::NextFrame);
    auto& invokes = TheScheduler().invokes;
    // The size is read on each turn, so an invoke added by a call with no delay runs in this same
    // pass.
    for (size_t i = 0; i < invokes.size(); ++i) {
        if (invokes[i].cancelled || Time::timeAsDouble() + 1e-6 < invokes[i].at)
            continue;
        if (!Object::Resolve(invokes[i].owner)) {
            invokes[i].cancelled = true;
            continue;
        }
        // The call may add invokes and move the vector, so it runs from outside it; entries are only
        // added meanwhile, so a repeating one goes back to the same place.
        std::function<void()> call = std::move(invokes[i].call);
        const bool repeats = invokes[i].repeatRate > 0;
        if (repeats)
            invokes[i].at += invokes[i].repeatRate;
        else
            invokes[i].cancelled = true;
        call();
        // The call may have cleared the list, hence the check of the index.
        if (repeats && i < invokes.size())
            invokes[i].call = std::move(call);
    }
    std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void RoutineScheduler::RunEndOfFramePass() {
    RunPass(WaitKind::EndOfFrame);
}
void RoutineScheduler::RunFixedPass() {
    RunPass(WaitKind::FixedUpdate);
}
size_t RoutineScheduler::RunningCount() {
    return TheScheduler().live;
}
detail::Task*& RoutineScheduler::RoutineListOf(Component* owner) {
    return owner->routines_;
}

void RoutineScheduler::Clear() {
    auto& s = TheScheduler();
    // Released tasks stay in the list for reuse. A running one is left alone, since its frame is
    // still executing.
    for (auto& t : s.tasks)
        if (t->serial != 0 && !t->running)
            Release(t.get());
    s.invokes.clear();
}

} // namespace engine
