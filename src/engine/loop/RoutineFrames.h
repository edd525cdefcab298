#pragma once

#include <cstddef>

namespace engine {

// Where routine frames live. A match starts and ends many short routines every second (delayed pool
// returns, blinks, waits): their frames come from free lists by size, so a steady frame allocates
// nothing once the lists hold the most frames that were ever alive at once. Blocks are kept for the
// program's life. Sanitizer builds use the plain heap, so that a use after the end is still caught.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

} // namespace engine
