#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define STARLANE_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STARLANE_ARENA_OFF 1
#endif
#endif

namespace engine {

// Where game objects, components and routine frames live. Places of one size share blocks and are
// handed out one after another, so the bullets, colliders and movers that a scene makes in a row lie
// side by side and a pass over them reads memory front to back, the way a cache reads best; a freed
// place goes to the next request of that size, so a steady frame allocates nothing once the lists hold
// the most that were ever alive at once. Blocks are kept for the program's life. Sizes past the
// largest class, and everything under the address sanitizer (which must see each place on its own, so
// that a use after the end is still caught), come from the heap.
class ObjectArena {
public:
    static void* Allocate(size_t size);
    static void Free(void* p, size_t size) noexcept;
    // Whether places are shared at all (false under the address sanitizer).
#ifdef STARLANE_ARENA_OFF
    static constexpr bool kShared = false;
#else
    static constexpr bool kShared = true;
#endif
};

} // namespace engine
