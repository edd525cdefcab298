#include "engine/loop/RoutineFrames.h"

#include "engine/object/ObjectArena.h"

namespace engine {

// The same free lists by size as objects use.
void* RoutineFrames::Allocate(std::size_t size) {
    return ObjectArena::Allocate(size);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    ObjectArena::Free(frame, size);
}

} // namespace engine
