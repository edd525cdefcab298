#pragma once

#include "engine/loop/RoutineFrames.h"
#include "engine/object/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Component;

// Step routines: C++20 coroutines that the frame loop resumes.
//
//   engine::Routine Ship::Blink() {
//       co_await engine::WaitForSeconds(0.5f);
//       co_await engine::WaitUntil([this] { return landed; });
//       co_await OtherRoutine();          // runs another routine to its end
//   }
//   auto handle = StartRoutine(Blink()); // the first segment runs at once, inside this call
//
// Timing rule: a wait that begins in frame N is first checked in frame N+1 (so a routine never spins
// inside one frame), and ends in the routine pass of the first frame whose clock has advanced by at
// least the wait's duration since the wait began. Game-time waits (WaitForSeconds) stand still at time
// scale 0; WaitForSecondsRealtime counts unscaled time. WaitUntil's condition is checked once per
// frame. WaitForEndOfFrame ends after drawing in the frame it began; WaitForFixedUpdate after the next
// fixed step. A routine belongs to the component that started it and ends when that component's
// object is disabled or destroyed.

namespace detail {
struct Task;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::Task* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames are recycled: short routines started every frame make no heap allocation.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Free(frame, size);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine inside another runs it as a child: the parent goes on when the child ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

private:
    friend struct detail::Task;
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A handle to a started routine, for StopRoutine. Reads as not running once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class RoutineScheduler;
    RoutineHandle(detail::Task* task, uint64_t serial) : task_(task), serial_(serial) {}
    detail::Task* task_ = nullptr;
    uint64_t serial_ = 0;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Condition, EndOfFrame, FixedUpdate };

namespace detail {
// A waiting routine's condition: the predicate lives in the awaiter, which stays in the routine's frame
// for as long as the routine waits, so the task holds a pointer to it and nothing is copied or allocated.
struct Condition {
    bool (*holds)(void* predicate) = nullptr;
    void* predicate = nullptr;
    bool operator()() const { return holds(predicate); }
};
// Parks the routine at `h` on its task with the given wait.
void Park(Routine::Handle h, WaitKind kind, double duration, Condition condition = {});
} // namespace detail

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitAwaiterBase {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle h) { detail::Park(h, WaitKind::GameSeconds, seconds); }
    float seconds;
};

struct WaitForSecondsRealtime : WaitAwaiterBase {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle h) { detail::Park(h, WaitKind::RealSeconds, seconds); }
    float seconds;
};

// Waits until the predicate holds (Until) or while it holds (While).
template <typename Predicate, bool Until> struct WaitOnCondition : WaitAwaiterBase {
    explicit WaitOnCondition(Predicate predicate) : predicate(std::move(predicate)) {}
    void await_suspend(Routine::Handle h) { detail::Park(h, WaitKind::Condition, 0, {&Holds, &predicate}); }
    static bool Holds(void* p) { return static_cast<bool>((*static_cast<Predicate*>(p))()) == Until; }
    Predicate predicate;
};
template <typename Predicate> struct WaitUntil : WaitOnCondition<Predicate, true> {
    explicit WaitUntil(Predicate predicate) : WaitOnCondition<Predicate, true>(std::move(predicate)) {}
};
template <typename Predicate> struct WaitWhile : WaitOnCondition<Predicate, false> {
    explicit WaitWhile(Predicate predicate) : WaitOnCondition<Predicate, false>(std::move(predicate)) {}
};

struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) { detail::Park(h, WaitKind::NextFrame, 0); }
};

struct WaitForEndOfFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) { detail::Park(h, WaitKind::EndOfFrame, 0); }
};

struct WaitForFixedUpdate : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) { detail::Park(h, WaitKind::FixedUpdate, 0); }
};

// Runs and resumes every routine, and the delayed calls of Component::Invoke.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle& handle);
    static void StopAllOf(Component* owner);

    static void Invoke(Component* owner, std::string name, float delay, float repeatRate,
                       std::function<void()> call);
    static void CancelInvoke(Component* owner, std::string_view name); // empty name: all of the owner
    static bool IsInvoking(const Component* owner, std::string_view name);

    // Called by the frame loop.
    static void RunFramePass();
    static void RunEndOfFramePass();
    static void RunFixedPass();

    static size_t RunningCount();
    // The head of a component's list of routines (kept by the scheduler).
    static detail::Task*& RoutineListOf(Component* owner);
    // Stops everything (used when the application shuts down and between tests).
    static void Clear();
};

} // namespace engine
