#include "engine/loop/RoutineFrames.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STARLANE_PLAIN_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STARLANE_PLAIN_FRAMES 1
#endif
#endif

namespace engine {

namespace {
// Frames are sized in steps of 64 bytes up to 2 KiB; a larger one (a routine with big locals) takes
// the heap each time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

#ifndef STARLANE_PLAIN_FRAMES
std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}
#endif
} // namespace

void* RoutineFrames::Allocate(std::size_t size) {
#ifndef STARLANE_PLAIN_FRAMES
    if (std::size_t c = ClassOf(size); c < kClasses) {
        FreeBlock*& head = FreeLists()[c];
        if (FreeBlock* block = head) {
            head = block->next;
            return block;
        }
        return ::operator new((c + 1) * kStep);
    }
#endif
    return ::operator new(size);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
#ifndef STARLANE_PLAIN_FRAMES
    if (std::size_t c = ClassOf(size); c < kClasses) {
        FreeBlock*& head = FreeLists()[c];
        head = new (frame) FreeBlock{head};
        return;
    }
#endif
    ::operator delete(frame);
}

} // namespace engine
