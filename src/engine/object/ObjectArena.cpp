#include "engine/object/ObjectArena.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

#ifndef STARLANE_ARENA_OFF
namespace {
constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kClasses = 128; // up to 2 KiB
// 256 places a block (fewer for the largest sizes): a busy scene's thousands of one kind take few
// blocks, and the cache sees few separate streams.
constexpr size_t kPlacesPerBlock = 256;
constexpr size_t kMostBlockBytes = 256 * 1024;

struct FreePlace {
    FreePlace* next;
};

struct SizeClass {
    FreePlace* free = nullptr;
    std::byte* next = nullptr; // the unused rest of the newest block
    std::byte* end = nullptr;
};

// Blocks start on a cache line, so that an object of a size in whole lines takes no more than it needs.
constexpr std::align_val_t kBlockAlignment{64};

// Never torn down: objects may still be freed by static destructors at exit, and the blocks go
// with the process.
std::array<SizeClass, kClasses>& Classes() {
    static auto* classes = new std::array<SizeClass, kClasses>();
    return *classes;
}

size_t ClassOf(size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}
} // namespace
#endif

void* ObjectArena::Allocate(size_t size) {
#ifndef STARLANE_ARENA_OFF
    if (size_t k = ClassOf(size); size > 0 && k < kClasses) {
        SizeClass& c = Classes()[k];
        if (FreePlace* place = c.free) {
            c.free = place->next;
            return place;
        }
        size_t bytes = (k + 1) * kGrain;
        if (c.next == c.end) {
            size_t block = bytes * std::min(kPlacesPerBlock, kMostBlockBytes / bytes);
            c.next = static_cast<std::byte*>(::operator new(block, kBlockAlignment));
            c.end = c.next + block;
        }
        void* p = c.next;
        c.next += bytes;
        return p;
    }
#endif
    return ::operator new(size);
}

void ObjectArena::Free(void* p, [[maybe_unused]] size_t size) noexcept {
    if (!p)
        return;
#ifndef STARLANE_ARENA_OFF
    if (size_t k = ClassOf(size); size > 0 && k < kClasses) {
        SizeClass& c = Classes()[k];
        c.free = new (p) FreePlace{c.free};
        return;
    }
#endif
    ::operator delete(p);
}

} // namespace engine
