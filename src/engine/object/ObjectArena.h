#pragma once

#include <cstddef>

namespace engine {

// Where game objects and components live. Objects of one size share blocks and are handed out one
// after another, so the bullets, colliders and movers that a scene makes in a row lie side by side and
// a pass over them reads memory front to back, the way a cache reads best; a freed place goes to the
// next object of that size. Sizes past the largest class, and every object under the address
// sanitizer (which must see each one on its own), come from the heap.
class ObjectArena {
public:
    static void* Allocate(size_t size);
    static void Free(void* p, size_t size);
};

} // namespace engine
