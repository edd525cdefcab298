#pragma once

#include <cstddef>

// The heap allocations of the steady frames of real play: in a match, the frames in which a wave is
// fought and nothing spawns, dies, drops or changes wave; on the home screen, the frames between two
// server polls that read no reply (a poll sends requests and a reply is read, and so both allocate).
// The caller's program counts allocations (it replaces the global operator new) and hands the count.
namespace testsupport {

struct SteadyTally {
    size_t frames = 0, allocations = 0, framesAllocating = 0;
};
using AllocationCount = size_t (*)();

// Steps `frames` frames of the running match or of the home screen, adding the steady ones to tally.
void PlayMatchFrames(int frames, SteadyTally& tally, AllocationCount count);
void PlayHomeFrames(int frames, SteadyTally& tally, AllocationCount count);

} // namespace testsupport
