#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A tween's callback (its completion or its update), kept in the tween's own slot: a call whose
// captures fit in kInline bytes (a few handles, a short name and a flag) is stored there, so starting
// a tween with a completion allocates nothing, where a std::function keeps anything larger than two
// pointers on the heap. A larger call is kept on the heap. An empty std::function or a null function
// pointer makes an empty call, as it was one.
class TweenCall {
public:
    static constexpr size_t kInline = 48;

    TweenCall() = default;
    TweenCall(std::nullptr_t) {}
    template <typename F, typename Fn = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<Fn, TweenCall> && std::is_invocable_v<Fn&>>>
    TweenCall(F&& call) {
        if constexpr (std::is_constructible_v<bool, const Fn&>)
            if (!static_cast<bool>(call))
                return;
        if constexpr (sizeof(Fn) <= kInline && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            new (buffer_) Fn(std::forward<F>(call));
            ops_ = &kInlineOps<Fn>;
        } else {
            *reinterpret_cast<Fn**>(buffer_) = new Fn(std::forward<F>(call));
            ops_ = &kHeapOps<Fn>;
        }
    }
    TweenCall(TweenCall&& other) noexcept { Take(other); }
    TweenCall& operator=(TweenCall&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    TweenCall(const TweenCall&) = delete;
    TweenCall& operator=(const TweenCall&) = delete;
    ~TweenCall() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(buffer_); }

private:
    struct Ops {
        void (*call)(void* buffer);
        void (*move)(void* from, void* to);
        void (*destroy)(void* buffer);
    };
    template <typename Fn>
    static constexpr Ops kInlineOps = {[](void* buffer) { (*static_cast<Fn*>(buffer))(); },
                                       [](void* from, void* to) {
                                           new (to) Fn(std::move(*static_cast<Fn*>(from)));
                                           static_cast<Fn*>(from)->~Fn();
                                       },
                                       [](void* buffer) { static_cast<Fn*>(buffer)->~Fn(); }};
    template <typename Fn>
    static constexpr Ops kHeapOps = {
        [](void* buffer) { (**static_cast<Fn**>(buffer))(); },
        [](void* from, void* to) { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
        [](void* buffer) { delete *static_cast<Fn**>(buffer); }};

    void Take(TweenCall& other) {
        ops_ = other.ops_;
        if (ops_)
            ops_->move(other.buffer_, buffer_);
        other.ops_ = nullptr;
    }
    void Reset() {
        if (ops_)
            ops_->destroy(buffer_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buffer_[kInline];
    const Ops* ops_ = nullptr;
};

} // namespace engine
